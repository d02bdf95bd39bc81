#pragma once
// Reading and writing one numbered parameter of the unit as a text, an integer or a real, each through one
// command exchange.
#include "protocol/exchange.h"

#include <QStringList>

namespace zn {

class Device {
  public:
    explicit Device(Exchange& exchange) : m_exchange(exchange) {}

    // Readers return the value, or "[HATA]", 0 or 0.0 when the reply lacks "[OK]" or a usable value.
    QString CihazOkuStr(int parameter);
    qint32 CihazOkuInt(int parameter);
    double CihazOkuFloat(int parameter);

    // Writers return the failure flag: true when the unit did not acknowledge.
    bool CihazYazStr(int parameter, const QString& value);
    bool CihazYazInt(int parameter, qint32 value);
    bool CihazYazFloat(int parameter, double value);

    // The fields of the last read's reply.
    QStringList ReplyFields;

    // Operations since the last reset that failed: no acknowledgement, or no usable value in it. For
    // callers that need to know whether a whole run went through.
    int failures() const { return m_failures; }
    void resetFailures() { m_failures = 0; }

    Exchange& exchange() { return m_exchange; }

  private:
    // The value field of a read's reply, or nothing when the read failed.
    std::optional<QString> read(int parameter);
    bool write(int parameter, const QString& valueText);

    Exchange& m_exchange;
    int m_failures = 0;
};

inline const QString kHataMarker = QStringLiteral("[HATA]");

QString readCommand(int parameter);
QString writeCommand(int parameter, const QString& valueText);

} // namespace zn
