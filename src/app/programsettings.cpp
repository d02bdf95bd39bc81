/*
 * Reads and writes the keys of section [AYAR]. readProgramSettings first checks that the file can
 * be loaded at all, then takes the keys one by one: a value that does not fit is replaced by its
 * default in the result and named in a warning. The write functions store one key each, in a form
 * parseBoolSetting reads back, or as plain text for the port.
 */
#include "app/programsettings.h"

#include "config/defaults.h"
#include "config/values.h"
#include "configfile/profile.h"

namespace zn {
namespace {
const QString kSection = QStringLiteral("AYAR");

bool isSevenDigits(const QString& s) {
    // Only the ASCII digits count, and leading zeros are kept: "0001234" passes, "123456" is too
    // short.
    if (s.size() != 7) return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}
} // namespace

bool isBoolSetting(const QString& text) {
    // Has to accept exactly what parseBoolSetting understands, since the reader takes the value
    // from one and the warning from the other; a new spelling belongs in both.
    return text.compare(u"true", Qt::CaseInsensitive) == 0 ||
           text.compare(u"false", Qt::CaseInsensitive) == 0 || parseInteger(text).has_value();
}

bool parseBoolSetting(const QString& text, bool fallback) {
    if (text.compare(u"true", Qt::CaseInsensitive) == 0) return true;
    if (text.compare(u"false", Qt::CaseInsensitive) == 0) return false;
    if (const auto n = parseInteger(text)) return *n != 0;
    return fallback;
}

ProgramSettings readProgramSettings(const QString& fileName, QString* error) {
    ProgramSettings s;
    const QString path = fileName.isEmpty() ? settingsFilePath() : fileName;
    const QString password = QString(kFactoryDevicePassword);
    // A file that is there but cannot be read is neither read key by key nor written, and without a home
    // there is no file at all: all defaults.
    {
        // Only the error of this load matters; the contents are dropped and the keys are read
        // afresh below.
        IniFile probe;
        const QString err = path.isEmpty() ? noSettingsFolderText() : loadIni(path, probe).error();
        if (!err.isEmpty()) {
            // Only the fields without a usable initial value are set; the others keep those of
            // ProgramSettings, which are the same defaults the warning names.
            s.port = QStringLiteral("COM1");
            s.defaultPassword = password;
            s.warnings << QStringLiteral("%1; [AYAR] port, chv20, cihazsifre ve dogrula yerine varsayılanlar "
                                         "kullanılıyor (COM1, True, %2, kapalı)")
                              .arg(err, password);
            if (error) *error = err;
            return s;
        }
    }
    QString first, err;
    // Called after each ReadINI: keeps the earliest failure for *error and lists a failure that
    // several keys report in the same words only once.
    auto note = [&] {
        if (err.isEmpty()) return;
        if (first.isEmpty()) first = err;
        if (!s.warnings.contains(err)) s.warnings << err;
    };
    // A value that is there but cannot be used names the key and what is used instead.
    auto notUsed = [&](const char* key, const QString& value, const QString& why, const QString& instead) {
        s.warnings << QStringLiteral("%1: [AYAR] %2=\"%3\" %4; yerine %5 kullanılıyor")
                          .arg(path, QLatin1StringView(key), value, why, instead);
    };
    // Looked up before ReadINI, which may write the default into the file. An empty value and
    // "COM1" both count as no choice.
    const QString given = peekINI(kSection, QStringLiteral("port"), fileName);
    s.portChosen = !given.isEmpty() && given != u"COM1";
    s.port = ReadINI(kSection, QStringLiteral("port"), QStringLiteral("COM1"), fileName, &err);
    note();
    const QString chv20 = ReadINI(kSection, QStringLiteral("chv20"), QStringLiteral("True"), fileName, &err);
    note();
    s.tenPhones = parseBoolSetting(chv20, true);
    if (!isBoolSetting(chv20)) notUsed("chv20", chv20, QStringLiteral("anlaşılmadı"), QStringLiteral("True"));
    s.defaultPassword = ReadINI(kSection, QStringLiteral("cihazsifre"), password, fileName, &err);
    note();
    // The factory password replaces a bad one only in the result; the text in the file stays for
    // the user to correct.
    if (!isSevenDigits(s.defaultPassword)) {
        notUsed("cihazsifre", s.defaultPassword, QStringLiteral("yedi rakamlı bir şifre değil"),
                QStringLiteral("fabrika şifresi %1").arg(password));
        s.defaultPassword = password;
    }
    // peekINI does not add the key to the file. A missing or empty value means off without a
    // warning; only a text that is there and not understood gets one.
    const QString verify = peekINI(kSection, QStringLiteral("dogrula"), fileName);
    s.verifyWrites = parseBoolSetting(verify, false);
    if (!verify.isEmpty() && !isBoolSetting(verify))
        notUsed("dogrula", verify, QStringLiteral("anlaşılmadı"), QStringLiteral("kapalı"));
    const QString identify = peekINI(kSection, QStringLiteral("baglantidaoku"), fileName);
    s.identifyOnConnect = parseBoolSetting(identify, true);
    if (!identify.isEmpty() && !isBoolSetting(identify))
        notUsed("baglantidaoku", identify, QStringLiteral("anlaşılmadı"), QStringLiteral("açık"));
    // Holds failures to read or write the file; values that were not understood appear only among
    // the warnings.
    if (error) *error = first;
    return s;
}

Result<> writeTenPhones(bool on, const QString& fileName) {
    return WriteINI(kSection, QStringLiteral("chv20"), on ? QStringLiteral("-1") : QStringLiteral("0"),
                    fileName);
}

Result<> writeVerifyWrites(bool on, const QString& fileName) {
    return WriteINI(kSection, QStringLiteral("dogrula"), on ? QStringLiteral("1") : QStringLiteral("0"),
                    fileName);
}

Result<> writeIdentifyOnConnect(bool on, const QString& fileName) {
    return WriteINI(kSection, QStringLiteral("baglantidaoku"), on ? QStringLiteral("1") : QStringLiteral("0"),
                    fileName);
}

Result<> writePort(const QString& port, const QString& fileName) {
    return WriteINI(kSection, QStringLiteral("port"), port, fileName);
}

} // namespace zn
