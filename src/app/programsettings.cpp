#include "app/programsettings.h"

#include "config/defaults.h"
#include "config/values.h"
#include "configfile/profile.h"

namespace zn {
namespace {
const QString kSection = QStringLiteral("AYAR");

bool isSevenDigits(const QString& s) {
    if (s.size() != 7) return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}
} // namespace

bool parseBoolSetting(const QString& text, bool fallback) {
    if (text.compare(u"true", Qt::CaseInsensitive) == 0) return true;
    if (text.compare(u"false", Qt::CaseInsensitive) == 0) return false;
    if (const auto n = parseInteger(text)) return *n != 0;
    return fallback;
}

ProgramSettings readProgramSettings(const QString& fileName, QString* error) {
    ProgramSettings s;
    QString first, err;
    auto note = [&] {
        if (first.isEmpty()) first = err;
    };
    s.port = ReadINI(kSection, QStringLiteral("port"), QStringLiteral("COM1"), fileName, &err);
    note();
    s.tenPhones = parseBoolSetting(
        ReadINI(kSection, QStringLiteral("chv20"), QStringLiteral("True"), fileName, &err), true);
    note();
    s.defaultPassword =
        ReadINI(kSection, QStringLiteral("cihazsifre"), kFactoryDevicePassword, fileName, &err);
    note();
    if (!isSevenDigits(s.defaultPassword)) s.defaultPassword = kFactoryDevicePassword;
    s.verifyWrites = parseBoolSetting(peekINI(kSection, QStringLiteral("dogrula"), fileName), false);
    if (error) *error = first;
    return s;
}

bool writeTenPhones(bool on, const QString& fileName, QString* error) {
    return WriteINI(kSection, QStringLiteral("chv20"), on ? QStringLiteral("-1") : QStringLiteral("0"),
                    fileName, error);
}

bool writeVerifyWrites(bool on, const QString& fileName, QString* error) {
    return WriteINI(kSection, QStringLiteral("dogrula"), on ? QStringLiteral("1") : QStringLiteral("0"),
                    fileName, error);
}

bool writePort(const QString& port, const QString& fileName, QString* error) {
    return WriteINI(kSection, QStringLiteral("port"), port, fileName, error);
}

} // namespace zn
