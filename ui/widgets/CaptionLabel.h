// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "DisplayText.h"

#include <QLabel>

// A label whose caption may break lines with a lone carriage return, as the
// program's composed messages do; the caption is kept as given. The label
// takes the size of its text whenever its caption or font changes, unless it
// was given a designed size (see setDesignedSize).
class CaptionLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption NOTIFY captionChanged)
public:
    explicit CaptionLabel(const QString &caption, QWidget *parent);

    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);

    // The label keeps this size where its text fits in it; a longer line
    // widens it to the right by what that line needs, up to maxWidth, so that
    // a translated text is read whole.
    void setDesignedSize(const QSize &size, int maxWidth);

signals:
    void captionChanged(const QString &caption);

protected:
    void changeEvent(QEvent *event) override;

private:
    void fitText();

    QString m_caption;
    QSize m_designedSize;
    int m_maxWidth = 0;
};
