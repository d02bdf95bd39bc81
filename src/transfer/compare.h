#pragma once
// The differences between two configurations as a user reads them: where each one stands (page and
// setting, or table, row and field), and the old and new value in the words the window shows. One function
// serves the window's comparison and review, zn580ctl diff and write --base.
#include "config/configuration.h"
#include "config/parammap.h"
#include "transfer/host.h"

#include <QList>
#include <QSet>

namespace zn {

struct Difference {
    TransferItem item; // the parameter that carries the value, and its setting or cell
    QString page;      // the caption of the page the value stands on
    QString place;     // the setting's label, or "No 3 / Alarm Metni" for a cell
    QString oldValue;  // as the user reads it: a lookup's description, a real at 15 digits, a masked password
    QString newValue;
    bool secret = false; // a password: both values are masked, never shown
    bool text = false;   // a text value (shown in quotes where blanks would be lost)
};

struct CompareOptions {
    // The ten-phone option: selects the phone choices' list, and while it is off phones 7 to 10 (which are
    // then never moved) are not compared.
    bool tenPhones = true;
    // Compare as the unit holds the values: a text is taken after the unit's character filter, so one that
    // differs only in what the filter replaces ("ön Kapı" and "on Kapi") is the same. For what is written
    // over what a unit holds (write --base, "Değişenleri Yaz", diff).
    bool asUnitHolds = false;
};

// Every value that differs between before and after, in page order: the pages as the window shows them,
// settings in their rows, table cells row by row and field by field. Texts are compared as held, whole and
// lookup numbers as numbers, reals at the 15 significant digits a file keeps.
QList<Difference> compareConfigurations(const Configuration& before, const Configuration& after,
                                        const CompareOptions& options = {});

// The captions of the schema's pages in the window's order (the hidden lookup page and the terminal are the
// window's own and left out), in the user's language.
QList<QString> pageOrder();

// Whether two values of a kind are the same value: texts as held, whole and lookup numbers as numbers,
// reals at the 15 significant digits a file keeps; a null value is the same as an empty text.
bool sameValue(const QVariant& a, const QVariant& b, Kind kind);

// The parameter that carries a setting, or nullptr for none.
const ScalarParam* scalarParam(Setting s);
// The parameter that carries a table cell (the row by its id), or -1.
int cellParameter(Table t, int rowId, int field);

// True when the setting or cell holds a password: its value is never shown.
bool isSecret(const TransferItem& item);

// Where an item's value stands, as the differences name it: "Cihaz Ayarları / Cihaz İsmi",
// "Giriş Alarmları / No 3 / Alarm Metni"; a parameter with neither, by its number.
QString itemPlace(const TransferItem& item, const Configuration& config);

// The parameter numbers of the differences, for a write of only what changed.
QSet<int> parametersOf(const QList<Difference>& differences);

// One line for a difference: "Cihaz Ayarları / Cihaz İsmi: "A" -> "B"".
QString differenceLine(const Difference& d);

} // namespace zn
