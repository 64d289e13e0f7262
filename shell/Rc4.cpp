#include "Rc4.h"

#include <utility>

Rc4::Rc4(const QByteArray &key)
{
    for (int n = 0; n < 256; ++n)
        m_state[n] = std::uint8_t(n);
    if (key.isEmpty())
        return;
    std::uint8_t j = 0;
    for (int n = 0; n < 256; ++n) {
        j = std::uint8_t(j + m_state[n] + std::uint8_t(key[n % key.size()]));
        std::swap(m_state[n], m_state[j]);
    }
}

void Rc4::apply(char *data, qint64 length)
{
    for (qint64 n = 0; n < length; ++n) {
        m_i = std::uint8_t(m_i + 1);
        m_j = std::uint8_t(m_j + m_state[m_i]);
        std::swap(m_state[m_i], m_state[m_j]);
        data[n] = char(std::uint8_t(data[n]) ^ m_state[std::uint8_t(m_state[m_i] + m_state[m_j])]);
    }
}
