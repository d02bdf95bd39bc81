#pragma once
// Taking replies apart and preparing texts for the unit.
#include "config/values.h" // kSecretMask

#include <QStringList>

namespace zn {

// Removes every "<" and ">", trims blanks and control characters from both ends, then cuts the text at
// every delimiter into list (cleared first). Only the delimiter separates; a field that begins with a
// double quote runs to its closing quote, with doubled quotes inside taken as one.
void Split(QChar delimiter, QString text, QStringList& list);

// The part of text between the first start marker and the stop marker after it; an empty start marker
// stands at the first character. Empty when a marker is missing.
QString str_suz(const QString& text, const QString& start, const QString& stop);

// Turkish letters to plain ones, then only the characters the unit accepts: blank ! * + , - . digits ; ?
// @ A-Z a-z.
QString FilterStr(const QString& text);

// The whole text is a 32-bit integer: decimal with an optional sign, or "$1F", "0x1F", "0X1F".
bool IsInteger(const QString& text);

// The index of the reply field that holds a read's value.
inline constexpr int kValueField = 3;

// The reply with its value field replaced by kSecretMask, for the terminal echo.
QString maskValueField(const QString& reply);

} // namespace zn
