#include "WaveList.h"

#include <QSoundEffect>
#include <QUrl>

WaveList::WaveList(QObject *parent)
    : QObject(parent)
    , m_entries{{QStringLiteral("warning"), 3, QStringLiteral("qrc:/sounds/warning.wav")},
                {QStringLiteral("error"), 4, QStringLiteral("qrc:/sounds/error.wav")},
                {QStringLiteral("ok"), 5, QStringLiteral("qrc:/sounds/ok.wav")}}
{
    setObjectName(QStringLiteral("LMDWaveList"));
}

void WaveList::play(int index)
{
    if (index < 0 || index >= m_entries.size())
        return;
    // Created on first use: an effect opens the audio output.
    if (!m_effect)
        m_effect = new QSoundEffect(this);
    m_effect->stop();
    m_effect->setSource(QUrl(m_entries[index].resource));
    m_effect->play();
}
