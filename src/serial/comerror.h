#pragma once
// The one error the serial component raises: a port that cannot be opened, or a terminator text that
// cannot be parsed. It carries nothing but its message, which the window shows as it is.
#include <QString>
#include <stdexcept>

namespace zn {

class EComError : public std::runtime_error {
  public:
    explicit EComError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const noexcept { return m_message; }

  private:
    QString m_message;
};

} // namespace zn
