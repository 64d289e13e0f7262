#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QSoundEffect;

// The program's list of notice sounds. A sound plays asynchronously from the
// program's resources; where no sound can be played, nothing is heard and
// nothing waits.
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

    const QList<Entry> &entries() const { return m_entries; }
    void play(int index);

private:
    QList<Entry> m_entries;
    QSoundEffect *m_effect = nullptr;
};
