#include "transfer/find.h"

#include <array>

namespace zn {
namespace {

// The first character of c's canonical decomposition, taken again until it has none: the base letter of
// a precomposed one (ệ gives e), c itself for any other.
char32_t baseOf(char32_t c) {
    while (QChar::decompositionTag(c) == QChar::Canonical) {
        const QString d = QChar::decomposition(c);
        const char32_t first = d.isEmpty() ? c : QStringView(d).toUcs4().front();
        if (first == c) break;
        c = first;
    }
    return c;
}

// A character beyond ASCII other than the Turkish letters, decomposed (NFD) with its marks dropped, in
// lower case: its base letter where it has one (â, é). The Latin letters up to U+024F are worked out once;
// decomposing each of them at each call would cost more than the whole search.
QChar otherLetter(QChar c) {
    static const std::array<char16_t, 0x250> table = [] {
        std::array<char16_t, 0x250> t{};
        for (char16_t u = 0; u < t.size(); ++u) {
            const QChar ch(u);
            const QString base = QString(ch).normalized(QString::NormalizationForm_D);
            const QChar first = base.isEmpty() ? ch : base.front();
            t[u] = first.unicode() < 0x80 ? first.toLower().unicode() : ch.toLower().unicode();
        }
        return t;
    }();
    if (c.unicode() < table.size()) return table[c.unicode()];
    const char32_t base = baseOf(c.unicode());
    // A base beyond the 16 bits of a QChar is left as it was: such letters have no case to fold.
    return base > 0xFFFF ? c.toLower() : QChar(char16_t(base)).toLower();
}

} // namespace

QString foldForFind(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            out += (u >= 'A' && u <= 'Z') ? QChar(char16_t(u - 'A' + 'a')) : c;
            continue;
        }
        switch (u) {
        case u'ı':
        case u'İ':
            out += u'i';
            continue;
        case u'ş':
        case u'Ş':
            out += u's';
            continue;
        case u'ğ':
        case u'Ğ':
            out += u'g';
            continue;
        case u'ü':
        case u'Ü':
            out += u'u';
            continue;
        case u'ö':
        case u'Ö':
            out += u'o';
            continue;
        case u'ç':
        case u'Ç':
            out += u'c';
            continue;
        default:
            break;
        }
        // A combining mark is dropped after the Turkish rules, so "İ" typed as "I" with U+0307 (or "i" with
        // it) is "i" as the precomposed "İ" is, and "Gi̇ri̇ş" finds "Giriş".
        if (c.isMark()) continue;
        out += otherLetter(c);
    }
    return out;
}

SettingFinder::SettingFinder(const Configuration& config, const ListingOptions& options) {
    reset(config, options);
}

void SettingFinder::reset(const Configuration& config, const ListingOptions& options) {
    m_values = listConfiguration(config, options);
    m_folded.clear();
    m_folded.reserve(m_values.size());
    for (const ListedValue& v : m_values)
        m_folded.append(
            {foldForFind(v.label), foldForFind(v.rowName), v.secret ? QString() : foldForFind(v.value),
             v.item.parameter >= 0 ? QString::number(v.item.parameter) : QString(), foldForFind(v.page),
             // A cell's place is its first column's caption and the row's number ("No 3").
             v.place.isEmpty() ? QString() : v.place.section(u' ', -1)});
}

QList<ListedValue> SettingFinder::find(QStringView query, int limit) const {
    QList<ListedValue> out;
    const QStringList words = foldForFind(query).split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty()) return out;
    for (qsizetype i = 0; i < m_values.size() && (limit < 0 || out.size() < limit); ++i) {
        const Folded& f = m_folded[i];
        const bool all = std::all_of(words.begin(), words.end(), [&f](const QString& w) {
            return f.label.contains(w) || f.rowName.contains(w) || f.value.contains(w) ||
                   f.page.contains(w) || (!f.parameter.isEmpty() && f.parameter.startsWith(w)) ||
                   (!f.row.isEmpty() && f.row == w);
        });
        if (all) out.append(m_values[i]);
    }
    return out;
}

QList<ListedValue> findSettings(const Configuration& config, QStringView query, const ListingOptions& options,
                                int limit) {
    return SettingFinder(config, options).find(query, limit);
}

} // namespace zn
