#pragma once
// One conversion per value kind, used alike by the editors, the configuration file and the unit's replies,
// so a value is judged the same way wherever it comes from; and one way back from a value to its text, for
// the file, the comparison, the listing and the grids alike.
#include "config/schema.h"

#include <QChar>
#include <QString>
#include <QVariant>
#include <functional>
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

// What a password shows wherever its value would be shown (comparison, listing, report, terminal echo):
// always the same, so not even its length shows.
inline const QString kSecretMask = QStringLiteral("********");

// The name a whole number goes by where it is shown: a lookup item's description, or the name of the row a
// reference points at; nullopt when the number names nothing, and the number itself is shown.
using NumberName = std::function<std::optional<QString>(int)>;

// How valueText writes a value.
struct ValueFormat {
    ValueFormat(QChar separator = u'.', NumberName names = {}, bool mask = false)
        : decimalSeparator(separator), name(std::move(names)), masked(mask) {}
    QChar decimalSeparator; // of a real
    NumberName name;        // of a whole or lookup number; without it the number is written
    bool masked;            // a password: kSecretMask, whatever the value (null included)
};

// A value of a kind as text: a null value as empty, a text as it is, a whole or lookup number in decimal
// (or by its name, where format.name gives one), a real by formatReal. The configuration file writes
// values through it, the comparison, the listing (report, find) and the grids show them through it.
QString valueText(const QVariant& value, Kind kind, const ValueFormat& format = {});

// The names of a lookup list's numbers, its items' descriptions; Lookup::Phone is the list the ten-phone
// option selects.
NumberName lookupNames(Lookup list, bool tenPhones);

} // namespace zn
