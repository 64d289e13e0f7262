// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "Rc4.h"

#include <bit>
#include <cstring>
#include <utility>

Rc4::Rc4(const QByteArray &key)
{
    for (std::uint32_t n = 0; n < 256; ++n)
        m_state[n] = n;
    if (key.isEmpty())
        return;
    std::uint32_t j = 0;
    for (int n = 0; n < 256; ++n) {
        j = (j + m_state[n] + std::uint8_t(key[n % key.size()])) & 0xFF;
        std::swap(m_state[n], m_state[j]);
    }
}

void Rc4::apply(char *data, qint64 length)
{
    // Locals, not members: the state's stores could otherwise alias them.
    std::uint32_t *state = m_state.data();
    std::uint32_t i = m_i;
    std::uint32_t j = m_j;
    const auto nextKeyByte = [&] {
        i = (i + 1) & 0xFF;
        const std::uint32_t si = state[i];
        j = (j + si) & 0xFF;
        const std::uint32_t sj = state[j];
        state[i] = sj;
        state[j] = si;
        return std::uint64_t(state[(si + sj) & 0xFF]);
    };
    // Eight key bytes are combined with eight data bytes in one word.
    qint64 n = 0;
    for (; n + 8 <= length; n += 8) {
        std::uint64_t stream = 0;
#pragma GCC unroll 8
        for (int k = 0; k < 8; ++k)
            stream |= nextKeyByte() << (std::endian::native == std::endian::little ? 8 * k : 56 - 8 * k);
        std::uint64_t word;
        std::memcpy(&word, data + n, 8);
        word ^= stream;
        std::memcpy(data + n, &word, 8);
    }
    for (; n < length; ++n)
        data[n] = char(std::uint8_t(data[n]) ^ nextKeyByte());
    m_i = i;
    m_j = j;
}
