// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "WaveList.h"

#include "LogCategories.h"
#include "ProgramModule.h"
#include "SoundModule.h"

#include <QUrl>

WaveList::WaveList(QObject *parent)
    : QObject(parent)
    , m_entries{{QStringLiteral("warning"), 3, QStringLiteral("qrc:/sounds/warning.wav")},
                {QStringLiteral("error"), 4, QStringLiteral("qrc:/sounds/error.wav")},
                {QStringLiteral("ok"), 5, QStringLiteral("qrc:/sounds/ok.wav")}}
{
    setObjectName(QStringLiteral("LMDWaveList"));
}

WaveList::~WaveList() = default;

void WaveList::play(int index)
{
    if (index < 0 || index >= m_entries.size())
        return;
    // Made on the first notice: the player opens the audio output.
    if (!m_playerTried) {
        m_playerTried = true;
        if (const auto module = ProgramModuleInterface<SoundModule>(QStringLiteral("quillora-sound")))
            m_player = (*module)->createPlayer();
        else
            qCInfo(lcFiles) << "no sounds:" << module.error().english();
    }
    if (m_player)
        m_player->play(QUrl(m_entries[index].resource));
}
