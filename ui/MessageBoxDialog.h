// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QObject>
#include <QStringList>

class QWidget;
class WaveList;

// The main window's configurable message box: buttons Yes, No and OK (their
// titles and hints translatable), a kind that chooses the icon, and a sound
// from a sound list played as the box opens.
class MessageBoxDialog : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList ButtonTitles READ ButtonTitles WRITE setButtonTitles)
    Q_PROPERTY(QStringList Hints READ Hints WRITE setHints)
public:
    enum Button { Yes = 1, No = 2, Ok = 4 };
    enum Kind { Information, Warning, Error, Confirmation };

    MessageBoxDialog(WaveList *sounds, QObject *parent);

    QStringList ButtonTitles() const { return m_titles; }
    void setButtonTitles(const QStringList &titles) { m_titles = titles; }
    QStringList Hints() const { return m_hints; }
    void setHints(const QStringList &hints) { m_hints = hints; }

    void setButtons(int buttons) { m_buttons = buttons; }
    void setKind(Kind kind) { m_kind = kind; }
    void setSoundIndex(int index) { m_sound = index; }

    // Shows the box modally, centred on the screen; returns the pressed button
    // (0 when it was closed otherwise). A lone "\r" in text breaks the line.
    int Execute(const QString &title, const QString &text, QWidget *parent = nullptr);

private:
    WaveList *m_sounds;
    QStringList m_titles;
    QStringList m_hints;
    int m_buttons = Yes | No | Ok;
    Kind m_kind = Information;
    int m_sound = 0;
};
