#pragma once
// The mark of a configuration that does not hold the whole unit: a file saved from a read in which some
// parameters failed or that broke off. It stands in comment lines at the top of the file, before any
// section, where no INI reader looks for keys:
//
//   ; zn580 eksik okuma: 1234 / 1301 parametre okundu
//   ; zn580 okunamayan: 11 822 1000-1066
//
// the first line names how many of the read's parameters gave a value, the next ones (as many as the list
// needs) the parameters that did not, single numbers and ranges. The file carries the mark as long as the
// configuration it holds is that read: a save writes the document's mark, a save of a whole configuration
// removes it. Every other comment line stays where it is.
#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace zn {

struct IncompleteMark {
    int read = 0;      // parameters that gave a value
    int total = 0;     // parameters the read walks
    QList<int> unread; // the others, ascending
    bool operator==(const IncompleteMark&) const = default;
};

// The mark at the top of a file's bytes (with or without a byte-order mark, in any of the file encodings
// IniFile reads); nothing when the file has none or only its first line is damaged beyond reading.
std::optional<IncompleteMark> incompleteMarkOf(const QByteArray& fileBytes);

// fileBytes with its mark replaced by mark (removed when mark is empty), every other byte kept.
QByteArray withIncompleteMark(const QByteArray& fileBytes, const std::optional<IncompleteMark>& mark);

// The comment lines of mark, without line ends.
QStringList incompleteMarkLines(const IncompleteMark& mark);

// "EKSİK OKUMA: 1.234 / 1.301 parametre okundu", the line every report and message opens with.
QString incompleteHeadline(const IncompleteMark& mark);

} // namespace zn
