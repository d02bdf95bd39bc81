// IniFile on arbitrary bytes: parsing and writing back gives the very same bytes; then a few writes and
// reads, derived from the input, keep the private-profile rules: a value written without line breaks,
// surrounding blanks or quotes reads back as written (at most 2,047 bytes), a write changes no other key,
// and the written bytes parse again to the same values, in the encoding the file's byte-order mark gave.
#include "configfile/inifile.h"
#include "fuzzcheck.h"
#include "transfer/backup.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QList>

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' || c == 0x1A;
}

QByteArray trimmed(QByteArray v) {
    while (!v.isEmpty() && isBlank(v.front()))
        v.remove(0, 1);
    while (!v.isEmpty() && isBlank(v.back()))
        v.chop(1);
    return v;
}

// How names match: blanks at the ends do not count, ASCII letters match in either case.
QByteArray folded(const QByteArray& name) {
    QByteArray out = trimmed(name);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

struct Pair {
    QByteArray section, key;
    bool sameAs(const Pair& o) const {
        return folded(section) == folded(o.section) && folded(key) == folded(o.key);
    }
};

// Names that stand in the input, so writes hit existing sections and keys as well as new ones. A rough
// scan is enough: these are only names to ask for.
QList<Pair> namesIn(const QByteArray& bytes) {
    QList<Pair> pairs;
    QByteArray section;
    for (const QByteArray& line : bytes.split('\n')) {
        const QByteArray t = trimmed(line);
        if (t.startsWith('[') && t.lastIndexOf(']') > 0)
            section = t.mid(1, t.lastIndexOf(']') - 1);
        else if (const qsizetype eq = line.indexOf('='); eq >= 0)
            pairs.append({section, line.left(eq)});
        if (pairs.size() == 64) break;
    }
    return pairs;
}

// A name that stays one name on its own line: no line break, and a key without "=" that does not look
// like a section header.
QByteArray lineSafe(QByteArray name, bool isKey) {
    name.replace('\n', ' ');
    if (isKey) {
        name.replace('=', ' ');
        if (trimmed(name).startsWith('[')) name.prepend('k');
    }
    return name;
}

// A value the reading gives back unchanged: no line break, no blanks at its ends, no enclosing quotes.
bool readsBackAsWritten(const QByteArray& v) {
    if (v.contains('\n') || v.contains('\r')) return false;
    if (!v.isEmpty() && (isBlank(v.front()) || isBlank(v.back()))) return false;
    return !(v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front());
}

QByteArray makeValue(FuzzedDataProvider& in) {
    if (in.ConsumeBool()) {
        // Long runs reach the 2,047-byte limit with little input.
        const auto n = in.ConsumeIntegralInRange<int>(0, 2100);
        const char c = char(in.ConsumeIntegral<uint8_t>());
        return QByteArray(n, c == '\n' ? ' ' : c); // a line break would start new lines of the file
    }
    QByteArray v = QByteArray::fromStdString(in.ConsumeRandomLengthString(64));
    v.replace('\n', ' '); // a line break in a value would start a new line of the file
    return v;
}

} // namespace

// What the reading says it changed agrees with the bytes: the lines named hold a NUL, in order, the first
// few of all those that do; CR alone only where no line feed is; UTF-8 without a mark only without one.
void checkReadingNotes(const zn::IniFile& ini, const QByteArray& bytes) {
    const zn::IniFile::ReadingNotes& n = ini.readingNotes();
    const bool marked = ini.encoding() != zn::IniFile::Encoding::Windows1254;
    int nulLines = 0;
    QList<int> first;
    if (!marked) {
        const QByteArrayList lines = bytes.split('\n');
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines[i].contains('\0') && nulLines++ < zn::IniFile::ReadingNotes::kNulLinesKept)
                first.append(int(i + 1));
        FUZZ_CHECK(n.nulLineCount == nulLines, "NUL lines of " + fuzz::shown(bytes));
        FUZZ_CHECK(n.nulLines == first, "NUL lines named for " + fuzz::shown(bytes));
    }
    FUZZ_CHECK(!n.crOnly || (!marked && !bytes.contains('\n') && bytes.contains('\r')), fuzz::shown(bytes));
    FUZZ_CHECK(!n.utf8WithoutMark || (!marked && QByteArrayView(bytes).isValidUtf8()), fuzz::shown(bytes));
    // The mark of a backup is told by its first bytes alone.
    const zn::BackupKind kind = zn::backupKindOf(bytes);
    FUZZ_CHECK((kind == zn::BackupKind::Marked) == bytes.startsWith(zn::kBackupMark), fuzz::shown(bytes));
    FUZZ_CHECK(kind != zn::BackupKind::Legacy || bytes.startsWith("[cihaz]\r\nisim="), fuzz::shown(bytes));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    zn::IniFile ini(bytes);
    FUZZ_CHECK(ini.toBytes() == bytes, fuzz::shown(bytes));
    FUZZ_CHECK(!ini.isModified(), {});
    checkReadingNotes(ini, bytes);

    const QList<Pair> known = namesIn(bytes);
    QList<QByteArray> knownBefore;
    for (const Pair& p : known)
        knownBefore.append(ini.value(p.section, p.key));

    FuzzedDataProvider in(data, size);
    QList<Pair> written;
    const int writes = in.ConsumeIntegralInRange(0, 6);
    for (int i = 0; i < writes; ++i) {
        Pair p;
        if (!known.isEmpty() && in.ConsumeBool())
            p = known[in.ConsumeIntegralInRange<qsizetype>(0, known.size() - 1)];
        else
            p = {QByteArray::fromStdString(in.ConsumeRandomLengthString(12)),
                 QByteArray::fromStdString(in.ConsumeRandomLengthString(12))};
        p = {lineSafe(p.section, false), lineSafe(p.key, true)};
        const QByteArray v = makeValue(in);
        ini.setValue(p.section, p.key, v);
        written.append(p);
        bool cut = false;
        const QByteArray read = ini.value(p.section, p.key, &cut);
        // A value is said to be cut exactly when it was longer than the limit.
        if (readsBackAsWritten(v) && ini.encoding() == zn::IniFile::Encoding::Windows1254)
            FUZZ_CHECK(cut == (v.size() > zn::IniFile::kMaxValueLength), "cut of " + fuzz::shown(v));
        if (readsBackAsWritten(v))
            FUZZ_CHECK(read == v.left(zn::IniFile::kMaxValueLength),
                       "[" + p.section + "] " + p.key + "=" + fuzz::shown(v));
        FUZZ_CHECK(read.size() <= zn::IniFile::kMaxValueLength, {});
    }

    // Keys that were not written keep their values.
    for (qsizetype i = 0; i < known.size(); ++i) {
        if (std::any_of(written.begin(), written.end(), [&](const Pair& w) { return w.sameAs(known[i]); }))
            continue;
        FUZZ_CHECK(ini.value(known[i].section, known[i].key) == knownBefore[i],
                   "[" + known[i].section + "] " + known[i].key);
    }

    // The written bytes read again give what the file in memory gives.
    const QByteArray out = ini.toBytes();
    const zn::IniFile again(out);
    FUZZ_CHECK(again.toBytes() == out, {});
    FUZZ_CHECK(again.encoding() == ini.encoding(), "encoding of " + fuzz::shown(out)); // its mark stays
    for (const Pair& p : known + written) {
        FUZZ_CHECK(again.value(p.section, p.key) == ini.value(p.section, p.key),
                   "[" + p.section + "] " + p.key + " in " + fuzz::shown(out));
        // A key's line counts the same in memory and in the bytes written.
        FUZZ_CHECK(again.lineOf(p.section, p.key) == ini.lineOf(p.section, p.key),
                   "line of [" + p.section + "] " + p.key + " in " + fuzz::shown(out));
    }
    return 0;
}
