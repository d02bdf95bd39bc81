#include "configfile/sitetemplate.h"

#include "config/defaults.h"
#include "config/filekeys.h"
#include "config/values.h"
#include "configfile/configfile.h"
#include "configfile/profile.h"
#include "text/cp1254.h"
#include "text/namefirst.h"
#include "text/printable.h"

#include <QFileInfo>

namespace zn {
namespace {

QByteArray bytes(QLatin1StringView s) {
    return QByteArray(s.data(), s.size());
}

// ASCII folding only, as the file's reader matches names.
QByteArray folded(QByteArrayView name) {
    QByteArray out = name.toByteArray();
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

// A value quoted in a reason: a long one is cut, so that one refused key stays one short line.
QString quoted(const QString& text) {
    constexpr qsizetype kShown = 60;
    return u'"' + (text.size() > kShown ? text.left(kShown) + u'…' : text) + u'"';
}

// What a value must be to be held: the checks of one setting or table field.
struct Target {
    FileForm form;
    Kind kind;
    int maxLength = 0;     // text kinds; 0 for no limit beyond the value's own
    int min = 0, max = -1; // whole numbers; min > max for no range beyond the type's
    Lookup lookup = Lookup::None;
    bool int16 = false;
    int referencedRows = -1; // a field that holds the id of another table's row
};

Target targetOf(const ScalarKey& k) {
    const SettingDef& d = setting(k.setting);
    return {k.form, d.kind, d.kind == Kind::Text ? d.maxLength : 0, d.min, d.max, d.lookup};
}

Target targetOf(const TableKey& k, const TableDef& t) {
    const FieldDef& f = t.fields[k.field];
    Target target{k.form, f.kind, f.type == FieldType::Text16 ? kTableTextLength : 0, f.min, f.max, f.lookup};
    target.int16 = f.type == FieldType::Int16;
    if (f.referencesTable) {
        target.referencedRows = table(f.references).rows;
        target.min = 1;
        target.max = 0;
    }
    return target;
}

// The value of text for target, or why the setting cannot hold it.
std::variant<QVariant, QString> judge(const QString& text, const Target& t, bool tenPhones) {
    if (t.form == FileForm::Text || t.form == FileForm::Code7) {
        if (!Configuration::acceptsText(text))
            return QStringLiteral("Windows-1254 ile yazılamayan bir karakter");
        if (t.form == FileForm::Code7) {
            const bool digits = std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
            if (text.size() != 7 || !digits) return QStringLiteral("%1 yedi rakam değil").arg(quoted(text));
        }
        if (t.maxLength > 0 && text.size() > t.maxLength)
            return QStringLiteral("%1 karakter, en çok %2 olabilir").arg(text.size()).arg(t.maxLength);
        return QVariant(text);
    }
    if (text.isEmpty()) return QStringLiteral("boş değer");
    if (t.form == FileForm::Real) {
        if (const auto d = parseReal(text, DecimalSeparator::PointOrComma)) return QVariant(*d);
        return QStringLiteral("%1 bir sayı değil").arg(quoted(text));
    }
    const auto n = parseInteger(text);
    if (!n) return QStringLiteral("%1 bir tam sayı değil").arg(quoted(text));
    if (t.kind == Kind::Lookup) {
        if (!findItem(t.lookup, *n, tenPhones)) return QStringLiteral("%1 seçeneklerden biri değil").arg(*n);
        return QVariant(*n);
    }
    if (t.referencedRows >= 0) {
        // 0 names no row, as a file's reader default does.
        if (*n < 0 || *n > t.referencedRows)
            return QStringLiteral("%1 aralık dışında (0 ile %2 arası)").arg(*n).arg(t.referencedRows);
        return QVariant(*n);
    }
    int lo = t.min, hi = t.max;
    if (lo > hi) {
        lo = t.int16 ? kInt16Min : std::numeric_limits<qint32>::min();
        hi = t.int16 ? kInt16Max : std::numeric_limits<qint32>::max();
    }
    if (*n < lo || *n > hi)
        return QStringLiteral("%1 aralık dışında (%2 ile %3 arası)").arg(*n).arg(lo).arg(hi);
    return QVariant(*n);
}

// The row index of "word<id>" in a table of rows rows, or -1.
int rowOfKey(QByteArrayView key, QLatin1StringView word, int rows) {
    if (!key.startsWith(bytes(word))) return -1;
    const QByteArrayView digits = key.sliced(word.size());
    bool ok = false;
    const int id = digits.toByteArray().toInt(&ok);
    // Only the key the file writes: "durum3", never "durum03" or "durum+3".
    if (!ok || id < 1 || id > rows || QByteArray::number(id) != digits) return -1;
    return id - 1;
}

} // namespace

namespace {
SiteTemplate parseTemplate(const IniFile& ini, const TemplateOptions& options) {
    SiteTemplate out;
    // The keys of one section share its decoded name: a refused template of hundreds of thousands of keys
    // holds one copy of it, not one a key.
    QByteArray lastSection;
    QString section;
    for (const IniFile::Entry& e : ini.entries()) {
        if (section.isNull() || e.section != lastSection) {
            lastSection = e.section;
            section = cp1254::decode(e.section);
        }
        const QString key = cp1254::decode(e.key);
        auto refuse = [&](const QString& reason) { out.problems.append({section, key, e.line, reason}); };
        if (e.section.isEmpty()) {
            refuse(QStringLiteral("bir bölümün dışında"));
            continue;
        }
        const QByteArray s = folded(e.section), k = folded(e.key);
        const QString text = ini.text(e.section, e.key);
        bool known = false;
        for (const ScalarSection& sec : scalarSections()) {
            if (s != bytes(sec.name)) continue;
            for (const ScalarKey& sk : sec.keys) {
                if (k != bytes(sk.key)) continue;
                known = true;
                const auto v = judge(text, targetOf(sk), options.tenPhones);
                // A phone 7-10 with a number cannot reach a six-phone unit; an empty one (every template
                // cut from a file has them) asks for nothing.
                if (tenPhonesOnly(sk.setting) && !options.tenPhones && !text.isEmpty())
                    refuse(QStringLiteral("telefon 7-10 yalnız on telefon seçeneği açıkken taşınır"));
                else if (const QString* why = std::get_if<QString>(&v))
                    refuse(*why);
                else
                    out.values.append(
                        {section, key, e.line, sk.setting, Table::Count, -1, -1, std::get<QVariant>(v)});
            }
        }
        for (const TableSection& sec : tableSections()) {
            if (s != bytes(sec.name)) continue;
            const TableDef& t = table(sec.table);
            for (const TableKey& tk : sec.keys) {
                const int row = rowOfKey(k, tk.word, t.rows);
                if (row < 0) continue;
                known = true;
                const auto v = judge(text, targetOf(tk, t), options.tenPhones);
                if (const QString* why = std::get_if<QString>(&v))
                    refuse(*why);
                else
                    out.values.append({section, key, e.line, Setting::None, sec.table, row, tk.field,
                                       std::get<QVariant>(v)});
            }
        }
        if (!known) refuse(QStringLiteral("bilinmeyen anahtar"));
    }
    // The keys of a repeated section would be left out without a word: the template is refused instead.
    for (const IniFile::Entry& e : ini.repeatedSections())
        out.problems.append({cp1254::decode(e.section), QString(), e.line,
                             QStringLiteral("bölüm ikinci kez: anahtarları okunmaz")});
    std::stable_sort(out.problems.begin(), out.problems.end(),
                     [](const TemplateProblem& a, const TemplateProblem& b) { return a.line < b.line; });
    return out;
}

} // namespace

SiteTemplate parseTemplate(const QByteArray& bytes, const TemplateOptions& options) {
    return parseTemplate(IniFile(bytes), options);
}

QString readTemplateFile(const QString& path, SiteTemplate& t, const TemplateOptions& options) {
    if (!QFileInfo::exists(path)) return QStringLiteral("Dosya yok: %1").arg(path);
    IniFile ini;
    if (const Result<> loaded = loadIni(path, ini); !loaded) return loaded.error();
    t = parseTemplate(ini, options); // the file as loaded, not parsed a second time
    return {};
}

void applyTemplate(const SiteTemplate& t, Configuration& config) {
    for (const TemplateValue& v : t.values) {
        if (v.setting != Setting::None) {
            if (v.value.typeId() == QMetaType::QString)
                config.setText(v.setting, v.value.toString());
            else
                config.setInteger(v.setting, v.value.toInt());
        } else if (v.row < config.rowCount(v.table)) {
            (void)config.setCell(v.table, v.row, v.field, v.value); // judged when the template was read
        }
    }
}

QString problemLine(const TemplateProblem& p) {
    const QString where = p.section.isEmpty() ? p.key
                          : p.key.isEmpty()   ? QStringLiteral("[%1]").arg(p.section)
                                              : QStringLiteral("[%1] %2").arg(p.section, p.key);
    return escapedControls(QStringLiteral("%1, satır %2: %3").arg(where).arg(p.line).arg(p.reason));
}

QStringList problemLines(const SiteTemplate& t) {
    return nameFirstCountRest(t.problems, problemLine, [](qsizetype rest) {
        return QStringLiteral("… ve %1 anahtar daha").arg(rest);
    });
}

QStringList templateSections() {
    QStringList out;
    for (const ScalarSection& s : scalarSections())
        out << QString(s.name);
    for (const TableSection& s : tableSections())
        out << QString(s.name);
    return out;
}

namespace {
// The section of the configuration file that name names, or an empty text.
QString knownSection(const QString& name) {
    // Latin-1 only, so that toLatin1() cannot turn another letter into "?" and the ASCII folding sees
    // the name as it is.
    const bool latin1 = std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x100; });
    if (!latin1) return {};
    const QString lower = QString::fromLatin1(folded(name.toLatin1()));
    return templateSections().contains(lower) ? lower : QString();
}
} // namespace

QStringList unknownTemplateSections(const QStringList& sections) {
    QStringList unknown;
    for (const QString& name : sections)
        if (knownSection(name).isEmpty()) unknown << name;
    return unknown;
}

std::optional<QByteArray> cutTemplate(const Configuration& config, const QStringList& sections,
                                      QStringList* unknown) {
    QStringList chosen, bad;
    for (const QString& name : sections) {
        if (const QString known = knownSection(name); !known.isEmpty())
            chosen << known;
        else
            bad << name;
    }
    if (unknown) *unknown = bad;
    if (!bad.isEmpty()) return std::nullopt;
    IniFile ini;
    if (!writeSections(config, ini, regionalDecimalSeparator(), chosen)) return std::nullopt;
    return ini.toBytes();
}

} // namespace zn
