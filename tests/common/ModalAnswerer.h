// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QTimer>

// Answers every modal message box as a user would, pressing the given button
// (or the box's default, or its first button), and remembers "title|text" of
// each box it answered.
class ModalAnswerer : public QObject
{
    Q_OBJECT
public:
    explicit ModalAnswerer(QMessageBox::StandardButton answer = QMessageBox::NoButton);
    QStringList seen;

private:
    QMessageBox::StandardButton m_answer;
    QTimer m_timer;
};
