// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QObject>
#include <QString>

// The title of a part of a control, with its caption as the translation
// tables name it: "<part>.Title.Caption".
class PartTitle : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption NOTIFY captionChanged)
public:
    PartTitle(const QString &caption, QObject *parent);

    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);

signals:
    void captionChanged(const QString &caption);

private:
    QString m_caption;
};

// A part of a control that carries a title: a grid column, a chart axis.
// Its Title property lets the translator reach the caption by its path, as
// in "JvDBGrid.Columns[0].Title.Caption" or "DBChart.LeftAxis.Title.Caption".
class TitledPart : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject *Title READ Title CONSTANT)
public:
    TitledPart(const QString &caption, QObject *parent);

    QObject *Title() const { return m_title; }
    PartTitle *title() const { return m_title; }
    QString caption() const { return m_title->Caption(); }

private:
    PartTitle *m_title;
};
