#pragma once
// Windows-1254 (Turkish), the one code page of the unit's wire, the configuration files and the editors.
// Every byte 0x00-0xFF decodes to one character and encodes back to the same byte; the seven bytes the code
// page leaves undefined map to the C1 control characters of the same number, as Windows itself does.
#include <QByteArray>
#include <QString>
#include <optional>

namespace cp1254 {

QString decode(QByteArrayView bytes);

// The bytes of text, or nothing when a character has no byte in the code page.
std::optional<QByteArray> encode(QStringView text);

bool canEncode(QChar c);
bool canEncode(QStringView text);

// The first character of text that has no byte in the code page, or -1.
qsizetype firstUnencodable(QStringView text);

} // namespace cp1254
