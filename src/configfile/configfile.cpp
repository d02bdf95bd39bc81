#include "configfile/configfile.h"

#include "config/filekeys.h"
#include "config/values.h"
#include "configfile/profile.h"

namespace zn {
namespace {

// The kind of value a file form holds: a lookup is written by its number, so it is given no names.
Kind kindOf(FileForm form) {
    switch (form) {
    case FileForm::Text:
        return Kind::Text;
    case FileForm::Code7:
        return Kind::Code7;
    case FileForm::Whole:
        return Kind::Integer;
    case FileForm::Lookup:
        return Kind::Lookup;
    case FileForm::Real:
        break;
    }
    return Kind::Real;
}

QString formatValue(const QVariant& v, FileForm form, QChar sep) {
    return valueText(v, kindOf(form), {sep});
}

// The value of text in its form, or the error that stops the reading.
std::variant<QVariant, QString> convert(const QString& text, FileForm form) {
    switch (form) {
    case FileForm::Text:
    case FileForm::Code7:
        return QVariant(text);
    case FileForm::Whole:
    case FileForm::Lookup:
        if (const auto n = parseInteger(text)) return QVariant(*n);
        return notAnIntegerText(text);
    case FileForm::Real:
        // A file saved under any regional settings opens under any other.
        if (const auto d = parseReal(text, DecimalSeparator::PointOrComma)) return QVariant(*d);
        return notARealText(text);
    }
    return QString();
}

QByteArray keyFor(QLatin1StringView word, int id) {
    return QByteArray(word.data(), word.size()) + QByteArray::number(id);
}
QByteArray bytes(QLatin1StringView s) {
    return QByteArray(s.data(), s.size());
}

// The state of one reading: where values go, and a copy of the configuration as it stood before the
// first default had to be written back into the file.
struct Reader {
    IniFile& ini;
    Configuration& config;
    const QString& password;
    std::optional<Configuration> beforeFirstDefault;
    ReadReport* report = nullptr;
    bool linesAsRead = false; // reported lines count in the file as it was read, not as ini now stands

    int lineOf(const QByteArray& section, const QByteArray& key) const {
        return linesAsRead ? ini.lineAsRead(section, key) : ini.lineOf(section, key);
    }

    // The value of the key, or its default written back into the file. A key that takes a value it did not
    // hold (missing, or empty with a default that is not) is reported as filled.
    QString take(const QByteArray& section, const QByteArray& key, const QString& def) {
        bool cut = false;
        QString text = ini.text(section, key, &cut);
        if (cut && report)
            report->notes.append(QStringLiteral("%1. satırda [%2] %3 değeri 2.047 karakterde kesildi")
                                     .arg(lineOf(section, key))
                                     .arg(QString::fromLatin1(section), QString::fromLatin1(key)));
        if (!text.isEmpty()) return text;
        if (!beforeFirstDefault) beforeFirstDefault = config;
        if (report && (!def.isEmpty() || lineOf(section, key) == 0))
            report->filled.append(where(section, key));
        ini.setText(section, key, def);
        return def;
    }
    // Returns error, noting the key it stopped at.
    QString stop(const QByteArray& section, const QByteArray& key, const QString& error) {
        if (report) report->stoppedAt = where(section, key);
        return error;
    }
    FileKeyRef where(const QByteArray& section, const QByteArray& key) const {
        return {QString::fromLatin1(section), QString::fromLatin1(key), lineOf(section, key)};
    }
};

} // namespace

QStringList readingNotes(const IniFile& ini) {
    const IniFile::ReadingNotes& n = ini.readingNotes();
    QStringList notes;
    for (int line : n.nulLines)
        notes.append(QStringLiteral("%1. satırda NUL karakteri atlandı").arg(line));
    if (n.nulLineCount > n.nulLines.size())
        notes.append(
            QStringLiteral("NUL karakteri olan %1 satır daha").arg(n.nulLineCount - n.nulLines.size()));
    if (n.utf8WithoutMark) notes.append(QStringLiteral("dosya UTF-8 görünüyor ama BOM yok"));
    if (n.crOnly) notes.append(QStringLiteral("satır sonları yalnız CR: dosya boş okundu"));
    return notes;
}

namespace {
bool write(const Configuration& config, IniFile& ini, QChar sep, const QStringList* only) {
    auto wanted = [only](QLatin1StringView name) { return !only || only->contains(name); };
    // A value the file cannot carry fails the whole save: it is never left out in silence.
    bool ok = true;
    for (const ScalarSection& section : scalarSections()) {
        if (!wanted(section.name)) continue;
        for (const ScalarKey& k : section.keys)
            ok = ok && ini.setText(bytes(section.name), bytes(k.key),
                                   formatValue(config.value(k.setting), k.form, sep));
    }
    for (const TableSection& section : tableSections()) {
        if (!wanted(section.name)) continue;
        for (int row = 0; ok && row < config.rowCount(section.table); ++row) {
            const int id = config.rowId(section.table, row);
            for (const TableKey& k : section.keys)
                ok = ok && ini.setText(bytes(section.name), keyFor(k.word, id),
                                       formatValue(config.cell(section.table, row, k.field), k.form, sep));
        }
    }
    return ok;
}
} // namespace

bool writeConfiguration(const Configuration& config, IniFile& ini, QChar sep) {
    return write(config, ini, sep, nullptr);
}

bool writeSections(const Configuration& config, IniFile& ini, QChar sep, const QStringList& sections) {
    return write(config, ini, sep, &sections);
}

namespace {
QString read(Reader& r) {
    if (r.report) {
        r.report->notes = readingNotes(r.ini);
        r.report->incomplete = incompleteMarkOf(r.ini.toBytes());
    }
    for (const ScalarSection& section : scalarSections()) {
        for (const ScalarKey& k : section.keys) {
            const QString text = r.take(bytes(section.name), bytes(k.key), defaultText(k.def, 0, r.password));
            const auto v = convert(text, k.form);
            if (const QString* err = std::get_if<QString>(&v))
                return r.stop(bytes(section.name), bytes(k.key), *err);
            const QVariant& value = std::get<QVariant>(v);
            if (value.typeId() == QMetaType::QString)
                r.config.setText(k.setting, value.toString());
            else
                r.config.setInteger(k.setting, value.toInt());
        }
    }
    for (const TableSection& section : tableSections()) {
        for (int row = 0; row < r.config.rowCount(section.table); ++row) {
            const int id = r.config.rowId(section.table, row);
            for (const TableKey& k : section.keys) {
                const QByteArray key = keyFor(k.word, id);
                const QString text = r.take(bytes(section.name), key, defaultText(k.def, id, r.password));
                const auto v = convert(text, k.form);
                if (const QString* err = std::get_if<QString>(&v))
                    return r.stop(bytes(section.name), key, *err);
                if (QString err = r.config.setCell(section.table, row, k.field, std::get<QVariant>(v));
                    !err.isEmpty())
                    return r.stop(bytes(section.name), key, err);
            }
        }
    }
    return {};
}

// The reading's error text (empty when it read every key) as the public functions give it.
Result<> readResult(const QString& error) {
    if (error.isEmpty()) return {};
    return Failure{error};
}
} // namespace

Result<> readConfiguration(IniFile& ini, Configuration& config, const QString& defaultPassword,
                           ReadReport* report) {
    Reader r{ini, config, defaultPassword, std::nullopt, report};
    return readResult(read(r));
}

Result<> saveConfigurationFile(const QString& path, const Configuration& config,
                               const std::optional<IncompleteMark>& incomplete) {
    IniFile ini;
    if (Result<> loaded = loadIniForSave(path, ini); !loaded) return loaded;
    if (const QByteArray bytes = ini.toBytes(), marked = withIncompleteMark(bytes, incomplete);
        marked != bytes)
        ini.parse(marked);
    if (!writeConfiguration(config, ini, regionalDecimalSeparator())) return Failure{unableToWriteText(path)};
    return saveIni(path, ini);
}

Result<> openConfigurationFile(const QString& path, Configuration& config, const QString& defaultPassword,
                               ReadReport* report) {
    IniFile ini;
    if (Result<> loaded = loadIni(path, ini); !loaded) return loaded;
    return openConfigurationFile(path, ini, config, defaultPassword, report);
}

Result<> openConfigurationFile(const QString& path, IniFile& ini, Configuration& config,
                               const QString& defaultPassword, ReadReport* report) {
    Reader r{ini, config, defaultPassword, std::nullopt, report};
    const Result<> readAll = readResult(read(r));
    if (ini.isModified()) {
        if (Result<> saved = saveIni(path, ini); !saved) {
            // The defaults could not be written back: the reading counts as stopped at the first of them.
            if (r.beforeFirstDefault) config = *r.beforeFirstDefault;
            return saved;
        }
    }
    return readAll;
}

Result<> loadConfigurationFile(const QString& path, Configuration& config, const QString& defaultPassword,
                               ReadReport* report) {
    IniFile ini;
    if (Result<> loaded = loadIni(path, ini); !loaded) return loaded;
    // The defaults go into ini only: lines count in the file as it stays. (No copy of the file is kept
    // for that: the copy of its index would cost as much again as the index.)
    Reader r{ini, config, defaultPassword, std::nullopt, report, true};
    return readResult(read(r));
}

} // namespace zn
