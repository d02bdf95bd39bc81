// The configuration file reader on arbitrary bytes never fails other than by its error text. Where the
// reading goes through, reading the same file again gives the same configuration and changes nothing, and
// saving the configuration (over that file, or into a new one) and reading the result gives it back, up
// to what the INI form itself cannot carry: blanks at a value's ends and one pair of enclosing quotes go
// on reading (an empty result takes the key's default), and reals keep 15 significant digits. What
// zn580ctl prints of the file (the reading's error and notes, the differences from "Yeni") holds no raw
// control character.
#include "config/defaults.h"
#include "config/filekeys.h"
#include "config/values.h"
#include "configfile/configfile.h"
#include "ctl/transferjobs.h"
#include "fuzzcheck.h"
#include "roundtrip.h"
#include "transfer/compare.h"

#include <QTextStream>
#include <cstdint>

namespace {

using fuzz::fresh;
using fuzz::kPassword;

// What reading gives for a text once it has been written as a key's value.
QString textAfterFile(const QString& text, const zn::FileDefault& def, int rowId) {
    zn::IniFile probe;
    probe.setText("s", "k", text);
    const QString back = zn::IniFile(probe.toBytes()).text("s", "k");
    return back.isEmpty() ? zn::defaultText(def, rowId, kPassword) : back;
}

// Every key of the file compared between the configuration that was saved and the one read back.
void checkRoundTrip(const zn::Configuration& saved, const zn::Configuration& read, const char* how) {
    fuzz::checkRoundTrip(saved, read, how, fuzz::Whole::SameValue, textAfterFile);
}

// Saves config into ini, then reads what a file of the resulting bytes gives.
zn::Configuration saveAndRead(const zn::Configuration& config, zn::IniFile& ini, QChar separator) {
    FUZZ_CHECK(zn::writeConfiguration(config, ini, separator), {});
    zn::IniFile file(ini.toBytes());
    zn::Configuration back = fresh();
    const QString error = zn::readConfiguration(file, back, kPassword).error();
    FUZZ_CHECK(error.isEmpty(), error.toUtf8());
    return back;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zn::IniFile ini(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    zn::Configuration config = fresh();
    zn::ReadReport report;
    const QString error = zn::readConfiguration(ini, config, kPassword, &report).error();
    // The reading's notes begin with what the bytes themselves lost; each further one names a value cut.
    const QStringList notes =
        zn::readingNotes(zn::IniFile(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))));
    FUZZ_CHECK(report.notes.mid(0, notes.size()) == notes, report.notes.join(u'|').toUtf8());
    for (const QString& note : report.notes.mid(notes.size()))
        FUZZ_CHECK(note.endsWith(QStringLiteral("değeri 2.047 karakterde kesildi")), note.toUtf8());
    QString printed;
    {
        QTextStream out(&printed);
        if (error.isEmpty())
            zn::ctl::printNotes(out, report, QStringLiteral("f.ini"));
        else
            zn::ctl::printReadError(out, error, report, QStringLiteral("f.ini"));
    }
    QStringList lines = printed.split(u'\n');
    if (error.isEmpty())
        lines += zn::ctl::differenceLines(zn::compareConfigurations(fresh(), config, {true}));
    for (const QString& line : lines)
        FUZZ_CHECK(fuzz::printable(line), fuzz::shown(line));
    if (!error.isEmpty()) return 0;

    // The first reading wrote every missing key: a second one finds them all and writes nothing.
    const QByteArray opened = ini.toBytes();
    zn::Configuration again = fresh();
    FUZZ_CHECK(zn::readConfiguration(ini, again, kPassword).error().isEmpty(), {});
    FUZZ_CHECK(again == config, {});
    FUZZ_CHECK(ini.toBytes() == opened, {});

    // Saved over the file just read (which keeps whatever else it holds) or into a new file, under either
    // regional setting: one of the four per input, each a whole reading long.
    const uint8_t choice = size > 0 ? data[0] : 0;
    const QChar separator = choice & 1 ? u',' : u'.';
    zn::IniFile newFile;
    zn::IniFile& target = choice & 2 ? newFile : ini;
    checkRoundTrip(config, saveAndRead(config, target, separator), choice & 2 ? "new file:" : "saved over:");
    return 0;
}
