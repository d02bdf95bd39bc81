#pragma once
// What a function that may fail with a reason gives back: its value, or the reason it failed, worded for
// whoever reads it (the status line, a message box, zn580ctl's standard error). The files, the program
// settings and the commands on them say "it failed, and why" this way; CONTRIBUTING.md ("Errors") says
// where exceptions are used instead.
#include <QString>

#include <optional>
#include <utility>

namespace zn {

// Why something failed: never empty. Converts to a Result of any type (return Failure{text};).
struct Failure {
    QString reason;
};

template <typename T = void> class [[nodiscard]] Result {
  public:
    Result(T value) : m_value(std::move(value)) {}
    Result(Failure failure) : m_reason(std::move(failure.reason)) {}

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    // The value: only when ok().
    const T& value() const& { return *m_value; }
    T& value() & { return *m_value; }
    T&& value() && { return std::move(*m_value); }
    // Why it failed; empty when it did not.
    const QString& error() const { return m_reason; }

  private:
    std::optional<T> m_value;
    QString m_reason;
};

// Success without a value, or the reason of the failure.
template <> class [[nodiscard]] Result<void> {
  public:
    Result() = default;
    Result(Failure failure) : m_failed(true), m_reason(std::move(failure.reason)) {}

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    // Why it failed; empty when it did not.
    const QString& error() const { return m_reason; }

  private:
    bool m_failed = false;
    QString m_reason;
};

} // namespace zn
