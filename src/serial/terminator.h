#pragma once
// The end-of-line marker of terminated reception, written as "#" and decimal byte codes ("#13#10").
#include <QByteArray>
#include <QString>

namespace zn {

// "#13#10" for CR LF: each byte as "#" and its code, 0 to 255.
QString formatTerminator(const QByteArray& bytes);

// The bytes a terminator text stands for. The first character is taken to be "#" and skipped; the rest is
// cut at every "#", and each piece must be a whole number, of which the low 8 bits make one byte.
// Throws EComError when a piece is not a number or when no byte results.
QByteArray parseTerminator(const QString& text);

} // namespace zn
