// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "Message.h"

#include <QtGlobal>

#include <type_traits>
#include <utility>
#include <variant>

// Why a step failed: what a function returns through its Result when it
// cannot do its work, as in
//     return Failure(Message("Cannot open file \"%1\". %2.").arg(path).arg(SystemCause(errno)));
class Failure
{
public:
    explicit Failure(Message message)
        : m_message(std::move(message))
    {
    }
    const Message &message() const { return m_message; }

private:
    Message m_message;
};

template <typename T>
class Result;

namespace ResultDetail {
template <typename U>
inline constexpr bool IsResultOrFailure = std::is_same_v<U, Failure>;
template <typename T>
inline constexpr bool IsResultOrFailure<Result<T>> = true;
} // namespace ResultDetail

// What a function that can fail gives back: its value, or the Message that
// says why it failed. Result<> carries no value. Ignoring one is a compile
// error: a failure is reported or handled, never dropped.
template <typename T = void>
class [[nodiscard]] Result
{
public:
    // A value, never another Result or a Failure: a Result<bool> copied from a
    // failed one would otherwise take the failure's explicit bool as its value
    // and become a success.
    template <typename U = T>
        requires(!ResultDetail::IsResultOrFailure<std::remove_cvref_t<U>> && std::is_constructible_v<T, U &&>)
    Result(U &&value)
        : m_state(std::in_place_index<0>, std::forward<U>(value))
    {
    }
    Result(Failure failure)
        : m_state(std::in_place_index<1>, failure.message())
    {
    }

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Only when ok().
    T &value() &
    {
        Q_ASSERT(ok());
        return std::get<0>(m_state);
    }
    const T &value() const &
    {
        Q_ASSERT(ok());
        return std::get<0>(m_state);
    }
    T &&value() &&
    {
        Q_ASSERT(ok());
        return std::get<0>(std::move(m_state));
    }
    T &operator*() & { return value(); }
    const T &operator*() const & { return value(); }
    T *operator->() { return &value(); }
    const T *operator->() const { return &value(); }
    // Only when it failed.
    const Message &error() const
    {
        Q_ASSERT(!ok());
        return std::get<1>(m_state);
    }
    // The value, or fallback where the caller has a sound default for a
    // failure it need not report.
    T valueOr(T fallback) const & { return ok() ? value() : std::move(fallback); }
    // The value; the failure as a MessageFailure, for a step run by a handler
    // that turns what it throws into an error box (ReportFailures).
    T orThrow() &&
    {
        if (!ok())
            throw MessageFailure(error());
        return std::move(*this).value();
    }

private:
    std::variant<T, Message> m_state;
};

template <>
class [[nodiscard]] Result<void>
{
public:
    Result() = default;
    Result(Failure failure)
        : m_failed(true)
        , m_error(failure.message())
    {
    }

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    // Only when it failed.
    const Message &error() const
    {
        Q_ASSERT(m_failed);
        return m_error;
    }
    // The failure as a MessageFailure, for a step run by a handler that turns
    // what it throws into an error box (ReportFailures).
    void orThrow() const
    {
        if (m_failed)
            throw MessageFailure(m_error);
    }

private:
    bool m_failed = false;
    Message m_error;
};
