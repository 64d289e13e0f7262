// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QPushButton>
#include <QRect>

// A push button laid out at a designed place and size. Its caption is shown
// as it is (an "&" is a character). The button keeps its designed size where
// the caption fits; a longer caption widens it to the right by the pixels it
// needs, so that a translated caption is read whole.
class CaptionButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
public:
    CaptionButton(const QString &caption, const QRect &designed, QWidget *parent);

    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);

protected:
    void changeEvent(QEvent *event) override;

private:
    void fitCaption();

    QString m_caption;
    QRect m_designed;
};
