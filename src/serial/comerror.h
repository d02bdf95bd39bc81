#pragma once
// The one error the serial component raises: a port that cannot be opened, or a terminator text that
// cannot be parsed. It carries its message, which the window shows as it is, and for a port that could not be
// opened the system's error number (0 when there is none), from which the window explains what to do.
#include <QString>
#include <stdexcept>

namespace zn {

class EComError : public std::runtime_error {
  public:
    explicit EComError(const QString& message, int code = 0)
        : std::runtime_error(message.toStdString()), m_message(message), m_code(code) {}
    const QString& message() const noexcept { return m_message; }
    int code() const noexcept { return m_code; }

  private:
    QString m_message;
    int m_code = 0;
};

} // namespace zn
