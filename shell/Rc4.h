// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>

// The RC4 stream cipher. One object holds one key stream; successive calls to
// apply() continue it, so a file may be processed block by block.
class Rc4
{
public:
    explicit Rc4(const QByteArray &key);

    void apply(char *data, qint64 length);

private:
    // Held as words: byte loads and stores into one register cost more.
    std::array<std::uint32_t, 256> m_state{};
    std::uint32_t m_i = 0;
    std::uint32_t m_j = 0;
};
