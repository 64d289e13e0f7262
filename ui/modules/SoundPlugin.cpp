// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "SoundModule.h"

#include <QObject>
#include <QSoundEffect>
#include <QUrl>

namespace {

class EffectPlayer : public SoundPlayer
{
public:
    void play(const QUrl &source) override
    {
        m_effect.stop();
        m_effect.setSource(source);
        m_effect.play();
    }

private:
    QSoundEffect m_effect;
};

} // namespace

// The module "quillora-sound": Qt Multimedia and the sound server's library
// are loaded with the first notice that sounds.
class SoundPlugin : public QObject, public SoundModule
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SoundModule_iid)
    Q_INTERFACES(SoundModule)

public:
    std::unique_ptr<SoundPlayer> createPlayer() override { return std::make_unique<EffectPlayer>(); }
};

#include "SoundPlugin.moc"
