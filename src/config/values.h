#pragma once
// One conversion per value kind, used alike by the editors, the configuration file and the unit's replies,
// so a value is judged the same way wherever it comes from.
#include <QChar>
#include <QString>
#include <optional>

namespace zn {

// A signed 32-bit integer: decimal digits with an optional sign, or hexadecimal as "$1F", "0x1F" or "0X1F"
// (a sign may stand before those too). Nothing else: no blanks, no group separators.
std::optional<qint32> parseInteger(QStringView text);

enum class DecimalSeparator { Point, PointOrComma };
// A finite real: optional sign, digits with at most one decimal separator, optional exponent ("E" or "e").
std::optional<double> parseReal(QStringView text, DecimalSeparator sep);

// The general form with at most 15 significant digits: no trailing zeros, no separator for whole values,
// and "E" notation for magnitudes of 1E15 and more or below 0.00001 ("1E15", "1,5E-6").
QString formatReal(double value, QChar decimalSeparator);

// The decimal separator of the user's regional settings when it is ","; "." for every other one.
QChar regionalDecimalSeparator();

// The texts of a value that does not convert, the one wording for the file reader and the table cells alike.
QString notAnIntegerText(const QString& value);
QString notARealText(const QString& value);

} // namespace zn
