// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "DisplayText.h"

#include <QString>

// An action or a menu whose designed caption is kept apart from the text it
// shows, so that the menu bar or a menu can give it an access letter without
// changing the caption. The class made of it (Self) declares the Caption
// property and its captionChanged signal, which moc needs to see there.
template <typename Self, typename Base>
class Captioned : public Base
{
public:
    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption)
    {
        m_caption = caption;
        const QString shown = LiteralCaption(caption);
        if constexpr (requires { this->setTitle(shown); })
            this->setTitle(shown);
        else
            this->setText(shown);
        emit static_cast<Self *>(this)->captionChanged(caption);
    }

protected:
    template <typename Parent>
    explicit Captioned(Parent *parent)
        : Base(parent)
    {
    }

private:
    QString m_caption;
};
