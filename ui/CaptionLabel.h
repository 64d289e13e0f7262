#pragma once

#include "DisplayText.h"

#include <QLabel>

// A label whose caption may break lines with a lone carriage return, as the
// program's composed messages do; the caption is kept as given.
class CaptionLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
public:
    explicit CaptionLabel(const QString &caption, QWidget *parent)
        : QLabel(parent)
    {
        setTextFormat(Qt::PlainText);
        setCaption(caption);
    }

    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption)
    {
        m_caption = caption;
        setText(WithLineBreaks(caption));
    }

private:
    QString m_caption;
};
