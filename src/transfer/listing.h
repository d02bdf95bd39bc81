#pragma once
// Every setting and table cell of a configuration as the window shows it, in the window's order: the pages
// as they follow one another, a page's settings in their rows, a table row by row and field by field. The
// report prints it and the find field searches it, so both say what the window says.
#include "config/configuration.h"
#include "transfer/host.h"

#include <QList>

namespace zn {

struct ListedValue {
    TransferItem item;   // the parameter (-1 for none) and the setting, or the table, row index and field
    QString page;        // the caption of the page it stands on
    QString place;       // a cell's row: "No 3"; empty for a setting
    QString label;       // the setting's label, or the column's caption
    QString rowName;     // the name a cell's row goes by (an input's, or the input or register an alarm
                         // watches); empty for a setting and for rows without one
    QString value;       // as the window shows it: a lookup's description, the name of the row a reference
                         // points at, a real with the decimal separator; a password masked unless shown
    QString unit;        // "sn", "adet"; empty for most
    bool secret = false; // a password
};

struct ListingOptions {
    // Selects the phone choices' list; while it is off phones 7 to 10 (which are then never moved) are
    // left out.
    bool tenPhones = true;
    QChar decimalSeparator = u'.';
    bool showPasswords = false;
};

QList<ListedValue> listConfiguration(const Configuration& config, const ListingOptions& options = {});

// One setting or cell as the listing shows it.
ListedValue listedSetting(const Configuration& config, Setting s, const ListingOptions& options = {});
ListedValue listedCell(const Configuration& config, Table t, int row, int field,
                       const ListingOptions& options = {});

// The name a table row goes by: an input's or register's own name, the name of the input or register an
// alarm watches; empty for the scenario steps.
QString rowName(const Configuration& config, Table t, int row);

// Whether a setting is listed under the options (phones 7 to 10 need the ten-phone option).
bool isListed(Setting s, const ListingOptions& options);

} // namespace zn
