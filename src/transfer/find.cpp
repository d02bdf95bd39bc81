#include "transfer/find.h"

namespace zn {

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
        // Any other letter: its base letter where it has one (â, é), lower case.
        const QString base = QString(c).normalized(QString::NormalizationForm_D);
        const QChar first = base.isEmpty() ? c : base.front();
        out += first.unicode() < 0x80 ? QChar(first.toLower()) : c.toLower();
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
        m_folded.append({foldForFind(v.label), foldForFind(v.rowName), v.secret ? QString() : foldForFind(v.value),
                         v.item.parameter >= 0 ? QString::number(v.item.parameter) : QString()});
}

QList<ListedValue> SettingFinder::find(QStringView query, int limit) const {
    QList<ListedValue> out;
    const QStringList words = foldForFind(query).split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty()) return out;
    for (qsizetype i = 0; i < m_values.size() && (limit < 0 || out.size() < limit); ++i) {
        const Folded& f = m_folded[i];
        const bool all = std::all_of(words.begin(), words.end(), [&f](const QString& w) {
            return f.label.contains(w) || f.rowName.contains(w) || f.value.contains(w) ||
                   (!f.parameter.isEmpty() && f.parameter.startsWith(w));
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
