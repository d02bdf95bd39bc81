#pragma once
// Finding a setting among the 1,300 by what a user remembers of it: a setting's label, a column's caption
// with the name of its row (an input's name finds the alarms that watch it), a parameter number, or a
// value the configuration holds. Turkish-aware and blind to case: "kapi" finds "Kapı", "KAPI" finds
// "kapı".
#include "transfer/listing.h"

#include <QList>
#include <QString>

namespace zn {

// Lower case with the Turkish letters folded to their ASCII base (ı, İ, I and i all give "i"; ş "s",
// ğ "g", ü "u", ö "o", ç "c"), then decomposed (NFD) with the combining marks dropped, so other accents go
// and a letter typed as a base and a mark ("I" and U+0307) is the precomposed one: the form both the query
// and the texts are compared in.
QString foldForFind(QStringView text);

// The query's words, each of which must be found: in the label, the row's name, the page's caption or the
// value (anywhere in them), at the start of the parameter number, or, a number, as the row's number ("giriş
// 3" finds row 3 of the input names by their page's caption, as "duman 3" finds the row of the input "Duman
// 3"). A password's value is never searched.
class SettingFinder {
  public:
    SettingFinder() = default;
    explicit SettingFinder(const Configuration& config, const ListingOptions& options = {});

    // Takes the configuration again (after an edit, a read or an "Aç").
    void reset(const Configuration& config, const ListingOptions& options = {});

    // The matches in the window's order, at most limit of them (all for a negative limit); none for a
    // query without words.
    QList<ListedValue> find(QStringView query, int limit = -1) const;

    const QList<ListedValue>& values() const { return m_values; }

  private:
    struct Folded {
        QString label, rowName, value, parameter, page, row;
    };
    QList<ListedValue> m_values;
    QList<Folded> m_folded;
};

// The same in one call, for a single search.
QList<ListedValue> findSettings(const Configuration& config, QStringView query,
                                const ListingOptions& options = {}, int limit = -1);

} // namespace zn
