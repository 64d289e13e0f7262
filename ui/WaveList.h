// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class SoundPlayer;

// The program's list of notice sounds. A sound plays asynchronously from the
// program's resources; where no sound can be played (no sound module, no
// sound device), nothing is heard and nothing waits.
class WaveList : public QObject
{
    Q_OBJECT
public:
    struct Entry
    {
        QString description;
        int ident;
        QString resource;
    };

    explicit WaveList(QObject *parent);
    ~WaveList() override;

    const QList<Entry> &entries() const { return m_entries; }
    void play(int index);

private:
    QList<Entry> m_entries;
    std::unique_ptr<SoundPlayer> m_player;
    bool m_playerTried = false;
};
