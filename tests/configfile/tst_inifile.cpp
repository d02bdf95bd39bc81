// The private-profile rules on small byte fixtures, under a Turkish default locale so that no name
// matching can lean on locale-aware case folding.
#include "configfile/inifile.h"
#include "filetestcase.h"

#include <QTest>
#include <memory>
#include <optional>

using namespace zn;

// Feeds small byte strings to IniFile and compares what it finds, writes and reports with bytes
// spelled out in table rows. Qt Test runs a slot once for each row added by the function of the
// same name ending in _data, so a column's name and type must agree between addColumn and QFETCH.
// The text goes in through the constructor, setValue or setText may change it, and toBytes gives
// the result. Reading must leave the bytes alone, and a write must give exactly the bytes a row
// expects; several slots parse that output again.
class TestIniFile : public FileTestCase {
    Q_OBJECT
  public:
    // In Turkish the capital of i is İ, not I, so a locale-aware comparison would miss ISIM when
    // asked for isim.
    TestIniFile() : FileTestCase("c.ini", DefaultLocale::turkish()) {}

  private slots:
    void reads_data();
    void reads();
    void writes_data();
    void writes();
    void unchangedFileKeepsEveryByte_data();
    void unchangedFileKeepsEveryByte();
    void writtenValueReadsBack();
    void rewritingTheSameValueIsNoChange();
    void textIsWindows1254();
    void readingNotes_data();
    void readingNotes();
    void valueCutAtTheLimitSaysSo();
    void linesCountInTheWrittenBytes_data();
    void linesCountInTheWrittenBytes();
};

void TestIniFile::reads_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("value"); // empty also when missing
    auto row = [](const char* tag, QByteArray file, QByteArray s, QByteArray k, QByteArray v) {
        QTest::newRow(tag) << file << s << k << v;
    };
    row("section in capitals", "[CIHAZ]\r\nisim=a\r\n", "cihaz", "isim", "a");
    row("key in capitals", "[cihaz]\r\nISIM=a\r\n", "cihaz", "isim", "a");
    row("asked in capitals", "[cihaz]\r\nisim=a\r\n", "CIHAZ", "ISIM", "a");
    row("dotted capital I does not fold", "[cihaz]\r\n\xDDSIM=a\r\n", "cihaz", "isim", "");
    row("dotless i does not fold", "[cihaz]\r\n\xFDsim=a\r\n", "cihaz", "isim", "");
    row("dotless i section does not fold", "[c\xFDhaz]\r\nisim=a\r\n", "cihaz", "isim", "");
    row("turkish bytes match themselves", "[\xDD\xFD]\r\n\xDE=a\r\n", "\xDD\xFD", "\xDE", "a");
    row("first of two keys", "[a]\r\nk=1\r\nK=2\r\n", "a", "k", "1");
    row("first of two sections", "[a]\r\nk=1\r\n[A]\r\nk=2\r\n", "a", "k", "1");
    // The lookup stops at the first [a], so the k under the second one is not seen; writing
    // follows the same rule and adds the key to the first.
    row("only the first section is searched", "[a]\r\nx=1\r\n[a]\r\nk=2\r\n", "a", "k", "");
    row("after the first equals sign", "[a]\r\nk=b=c\r\n", "a", "k", "b=c");
    row("blanks trimmed", "[a]\r\n  k \t=  v w \t\r\n", "a", "k", "v w");
    row("single quotes", "[a]\r\nk='x'\r\n", "a", "k", "x");
    row("double quotes", "[a]\r\nk=\"x\"\r\n", "a", "k", "x");
    row("quotes that differ stay", "[a]\r\nk='x\"\r\n", "a", "k", "'x\"");
    row("one pair only", "[a]\r\nk=''x''\r\n", "a", "k", "'x'");
    // Blanks go before quotes do: the outer ones are trimmed, then the pair is taken off, and what
    // stood inside stays.
    row("blanks inside quotes stay", "[a]\r\nk= \" x \" \r\n", "a", "k", " x ");
    row("empty quotes", "[a]\r\nk=\"\"\r\n", "a", "k", "");
    // This quote is the first and the last character at once, yet it is no pair and must not be
    // stripped.
    row("a lone quote", "[a]\r\nk='\r\n", "a", "k", "'");
    row("2047 characters at most", "[a]\r\nk=" + QByteArray(3000, 'v') + "\r\n", "a", "k",
        QByteArray(2047, 'v'));
    row("2047 exactly", "[a]\r\nk=" + QByteArray(2047, 'v') + "\r\n", "a", "k", QByteArray(2047, 'v'));
    row("empty value", "[a]\r\nk=\r\n", "a", "k", "");
    row("missing key", "[a]\r\nx=1\r\n", "a", "k", "");
    row("missing section", "[b]\r\nk=1\r\n", "a", "k", "");
    row("key before any section", "k=1\r\n[a]\r\n", "a", "k", "");
    row("key of the next section", "[a]\r\n[b]\r\nk=1\r\n", "a", "k", "");
    row("line without equals sign", "[a]\r\nk\r\n", "a", "k", "");
    row("lf lines", "[a]\nk=1\nm=2\n", "a", "m", "2");
    row("no final line end", "[a]\r\nk=1", "a", "k", "1");
    row("section header with blanks", "  [a]  \r\nk=1\r\n", "a", "k", "1");
    row("prefix of a longer key", "[a]\r\nkey=1\r\n", "a", "k", "");
    // The old end-of-file mark 0x1A after a line reads as if it were not there.
    row("end-of-file mark after the last value", "[a]\r\nk=v\x1A", "a", "k", "v");
    row("end-of-file mark before the line end", "[a]\r\nk=v\x1A\r\n", "a", "k", "v");
    // The mark has to go before the quotes are looked at; with 0x1A still last, the value would
    // not end in a quote and the pair would stay.
    row("end-of-file mark after quotes", "[a]\r\nk=\"v \"\x1A", "a", "k", "v ");
    row("end-of-file mark after a section header", "[a]\x1A\r\nk=v\r\n", "a", "k", "v");
    row("end-of-file mark on a line of its own", "[a]\r\nk=v\r\n\x1A", "a", "k", "v");
}

void TestIniFile::reads() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, value);
    const IniFile ini(file);
    QCOMPARE(ini.value(section, key), value);
    QCOMPARE(ini.toBytes(), file);
}

void TestIniFile::writes_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("expected");
    auto row = [](const char* tag, QByteArray file, QByteArray s, QByteArray k, QByteArray v,
                  QByteArray expected) { QTest::newRow(tag) << file << s << k << v << expected; };
    row("value replaced, capitals kept", "[CIHAZ]\r\nISIM=old\r\nx=1\r\n", "cihaz", "isim", "new",
        "[CIHAZ]\r\nISIM=new\r\nx=1\r\n");
    // The line is kept up to and including the equals sign; the blanks around the old value go
    // with it.
    row("blanks before equals kept", "[a]\r\n  k \t= old value \r\ny=2\r\n", "a", "k", "new",
        "[a]\r\n  k \t=new\r\ny=2\r\n");
    row("first of two keys", "[a]\r\nk=1\r\nk=2\r\n", "a", "k", "9", "[a]\r\nk=9\r\nk=2\r\n");
    row("first of two sections", "[a]\r\nk=1\r\n[A]\r\nk=2\r\n", "a", "k", "9",
        "[a]\r\nk=9\r\n[A]\r\nk=2\r\n");
    row("missing key goes to the first section", "[a]\r\nx=1\r\n[a]\r\nk=2\r\n", "a", "k", "9",
        "[a]\r\nx=1\r\nk=9\r\n[a]\r\nk=2\r\n");
    row("missing key at the end of its section", "[a]\r\nx=1\r\n[b]\r\ny=2\r\n", "a", "k", "v",
        "[a]\r\nx=1\r\nk=v\r\n[b]\r\ny=2\r\n");
    // The new line goes after the last line of the section that is not blank, so the blank lines
    // still part it from [b]. A line of spaces counts as blank.
    row("before trailing blank lines", "[a]\r\nx=1\r\n\r\n  \r\n[b]\r\ny=2\r\n", "a", "k", "v",
        "[a]\r\nx=1\r\nk=v\r\n\r\n  \r\n[b]\r\ny=2\r\n");
    row("before blank lines at the end of the file", "[a]\r\nx=1\r\n\r\n", "a", "k", "v",
        "[a]\r\nx=1\r\nk=v\r\n\r\n");
    row("section of blank lines only", "[a]\r\n\r\n[b]\r\n", "a", "k", "v", "[a]\r\nk=v\r\n\r\n[b]\r\n");
    // The unfinished last line first gets its CRLF, or the result would be x=1k=v. Replacing a
    // value in such a line, two rows on, leaves it without one.
    row("key into a last line without line end", "[a]\r\nx=1", "a", "k", "v", "[a]\r\nx=1\r\nk=v\r\n");
    row("key under a last header without line end", "[a]", "a", "k", "v", "[a]\r\nk=v\r\n");
    row("replace in a last line without line end", "[a]\r\nk=1", "a", "k", "22", "[a]\r\nk=22");
    row("missing section at the end", "[a]\r\nx=1\r\n", "b", "k", "v", "[a]\r\nx=1\r\n[b]\r\nk=v\r\n");
    row("section after a last line without line end", "[a]\r\nx=1", "b", "k", "v",
        "[a]\r\nx=1\r\n[b]\r\nk=v\r\n");
    row("section after trailing blank lines", "[a]\r\nx=1\r\n\r\n", "b", "k", "v",
        "[a]\r\nx=1\r\n\r\n[b]\r\nk=v\r\n");
    row("empty file", "", "b", "k", "v", "[b]\r\nk=v\r\n");
    // The k=1 above the first header belongs to no section, so it is neither found nor replaced,
    // and [a] is added after it.
    row("lines before any section", "junk\r\nk=1", "a", "k", "2", "junk\r\nk=1\r\n[a]\r\nk=2\r\n");
    row("empty value written as key and equals", "[a]\r\n", "a", "k", "", "[a]\r\nk=\r\n");
    row("empty value replaced", "[a]\r\nk=\r\n", "a", "k", "v", "[a]\r\nk=v\r\n");
    row("lf lines keep their lf", "[a]\nx=1\n[b]\ny=2\n", "a", "x", "9", "[a]\nx=9\n[b]\ny=2\n");
    // Existing lines keep their LF, but the added line ends in CRLF whatever its neighbours use.
    row("new line among lf lines", "[a]\nx=1\n[b]\ny=2\n", "a", "k", "v", "[a]\nx=1\nk=v\r\n[b]\ny=2\n");
    row("every other byte unchanged",
        "; note\r\nstray\r\n[a]\r\nk=old\r\nfoo "
        "bar\r\n\xDD\xFE=\xF0\x1A\r\nlone\rcr\r\n\r\n[b]\r\nk=keep\r\n",
        "a", "k", "new",
        "; note\r\nstray\r\n[a]\r\nk=new\r\nfoo "
        "bar\r\n\xDD\xFE=\xF0\x1A\r\nlone\rcr\r\n\r\n[b]\r\nk=keep\r\n");
}

void TestIniFile::writes() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, expected);
    IniFile ini(file);
    ini.setValue(section, key, value);
    QCOMPARE(ini.toBytes(), expected);
    // A row whose expected bytes equal its input may report no change; a row that alters the file
    // has to report one.
    QVERIFY(ini.isModified() || file == expected);
    // Reading trims the blanks that setValue may have been given, hence the trimmed comparison. A
    // value in quotes would lose those too, so it does not fit this table.
    QCOMPARE(ini.value(section, key), value.trimmed());
    QCOMPARE(IniFile(ini.toBytes()).toBytes(), expected); // what is written parses back to itself
}

void TestIniFile::unchangedFileKeepsEveryByte_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("crlf") << QByteArray("[a]\r\nk=1\r\n");
    QTest::newRow("mixed line ends") << QByteArray("[a]\nk=1\r\n\n\r\n[b]\r\nx=2\n");
    QTest::newRow("no final line end") << QByteArray("[a]\r\nk=1");
    QTest::newRow("unclosed header") << QByteArray("[a\r\nk=1\r\n");
    // The length of 12 keeps the three NULs; without it the text would end at the first one, after
    // k=.
    QTest::newRow("nul bytes") << QByteArray("[a]\r\nk=\0\0\r\n\0", 12);
    QTest::newRow("cr cr lf") << QByteArray("[a]\r\r\nk=1\r\r\n");
    QTest::newRow("blank lines only") << QByteArray("\r\n\r\n  \r\n");
    QTest::newRow("header and key on one line") << QByteArray("[a]k=1\r\n");
}

void TestIniFile::unchangedFileKeepsEveryByte() {
    QFETCH(QByteArray, file);
    IniFile ini(file);
    QCOMPARE(ini.toBytes(), file);
    QVERIFY(!ini.isModified());
}

void TestIniFile::writtenValueReadsBack() {
    IniFile ini;
    for (int n = 1; n <= 40; ++n)
        ini.setValue("girisalarm", "durum" + QByteArray::number(n), QByteArray::number(n * 7));
    ini.setValue("cihaz", "isim", "ZN580");
    ini.setValue("GIRISALARM", "DURUM4", "x"); // matched, not added
    QCOMPARE(ini.value("girisalarm", "durum1"), QByteArray("7"));
    QCOMPARE(ini.value("girisalarm", "durum4"), QByteArray("x"));
    QCOMPARE(ini.value("girisalarm", "durum40"), QByteArray("280"));
    // One header and 40 keys, then one header and one key: 43 lines. Had DURUM4 been added instead
    // of matched, there would be more.
    QCOMPARE(ini.toBytes().count("\r\n"), 43);
    QVERIFY(ini.toBytes().startsWith("[girisalarm]\r\ndurum1=7\r\ndurum2=14\r\n"));
    QVERIFY(ini.toBytes().endsWith("durum40=280\r\n[cihaz]\r\nisim=ZN580\r\n"));
}

// An empty value that is already there counts as the same value, and names differing in case do
// not make it a change.
void TestIniFile::rewritingTheSameValueIsNoChange() {
    IniFile ini(QByteArray("[a]\r\nk=1\r\nm=\r\n"));
    ini.setValue("a", "k", "1");
    ini.setValue("A", "M", "");
    QVERIFY(!ini.isModified());
    ini.setValue("a", "k", "2");
    QVERIFY(ini.isModified());
}

void TestIniFile::textIsWindows1254() {
    IniFile ini(QByteArray("[giris]\r\nisim5=Giri\xFE 5\r\n"));
    QCOMPARE(ini.text("giris", "isim5"), QStringLiteral("Giriş 5"));
    QVERIFY(ini.setText("giris", "isim6", QStringLiteral("Çıkış €")));
    QVERIFY(ini.toBytes().endsWith("isim6=\xC7\xFDk\xFD\xFE \x80\r\n"));
    const QByteArray before = ini.toBytes();
    // Ā has no byte in Windows-1254. The refusal must come before the file is touched, so not even
    // an empty isim7 may appear.
    QVERIFY(!ini.setText("giris", "isim7", QStringLiteral("Ā")));
    QCOMPARE(ini.toBytes(), before);
}

// The class is declared in this source file alone, so the caller gets it as a QObject it owns.
std::unique_ptr<QObject> makeIniFileTests() {
    return std::make_unique<TestIniFile>();
}
#include "tst_inifile.moc"

void TestIniFile::readingNotes_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<int>>("nulLines");
    QTest::addColumn<int>("nulLineCount");
    QTest::addColumn<bool>("utf8WithoutMark");
    QTest::addColumn<bool>("crOnly");
    const QList<int> none;
    QTest::newRow("plain") << QByteArray("[a]\r\nk=v\r\n") << none << 0 << false << false;
    QTest::newRow("nul in line 3") << QByteArray("[a]\r\nx=1\r\nk=A\0B\r\n", 16) << QList<int>{3} << 1
                                   << false << false;
    QByteArray many;
    // Seven lines of four bytes, each with a NUL: the count reports seven while the list of line
    // numbers, which start at 1, stops after five.
    for (int i = 0; i < 7; ++i)
        many += QByteArray("k=\0\n", 4);
    QTest::newRow("nul in seven lines, five named")
        << many << QList<int>{1, 2, 3, 4, 5} << 7 << false << false;
    QTest::newRow("utf-8 without its mark")
        << QByteArray("[a]\r\nk=\xC5\x9Eube\r\n") << none << 0 << true << false;
    QTest::newRow("utf-8 behind its mark")
        << QByteArray("\xEF\xBB\xBF[a]\r\nk=\xC5\x9Eube\r\n") << none << 0 << false << false;
    // 0xDE opens a two-byte UTF-8 sequence, but u is no continuation byte, so these bytes cannot
    // be UTF-8 and draw no note.
    QTest::newRow("windows-1254 is no utf-8")
        << QByteArray("[a]\r\nk=\xDEube\r\n") << none << 0 << false << false;
    QTest::newRow("cr only") << QByteArray("[a]\rk=1\rm=2\r") << none << 0 << false << true;
    // One CR at the very end is not enough for the note, and the LF in the next row rules it out
    // as well.
    QTest::newRow("one line ending in cr") << QByteArray("[a]\r") << none << 0 << false << false;
    QTest::newRow("mixed cr and lf") << QByteArray("[a]\rk=1\r\n") << none << 0 << false << false;
}

void TestIniFile::readingNotes() {
    QFETCH(QByteArray, file);
    QFETCH(QList<int>, nulLines);
    QFETCH(int, nulLineCount);
    QFETCH(bool, utf8WithoutMark);
    QFETCH(bool, crOnly);
    const IniFile ini(file);
    QCOMPARE(ini.readingNotes().nulLines, nulLines);
    QCOMPARE(ini.readingNotes().nulLineCount, nulLineCount);
    QCOMPARE(ini.readingNotes().utf8WithoutMark, utf8WithoutMark);
    QCOMPARE(ini.readingNotes().crOnly, crOnly);
    QCOMPARE(ini.toBytes(), file); // the reading itself stays as it was
}

void TestIniFile::valueCutAtTheLimitSaysSo() {
    const IniFile ini("[a]\r\nk=" + QByteArray(2047, 'v') + "\r\nm=" + QByteArray(2048, 'v') + "\r\n");
    // The flag starts true so that the first call has to clear it. It is set once a character is
    // lost: 2047 fit, 2048 do not. A missing key clears it again.
    bool cut = true;
    QCOMPARE(ini.value("a", "k", &cut).size(), 2047);
    QVERIFY(!cut);
    QCOMPARE(ini.value("a", "m", &cut).size(), 2047);
    QVERIFY(cut);
    QCOMPARE(ini.value("a", "missing", &cut), QByteArray());
    QVERIFY(!cut);
}

// lineOf counts in the bytes as they are written: after keys added to earlier sections, to a new section,
// and to a section whose last line lacked its line end.
void TestIniFile::linesCountInTheWrittenBytes_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArrayList>("writes"); // "section/key=value"
    QTest::newRow("keys added before later keys")
        << QByteArray("[a]\r\nx=1\r\n\r\n[b]\r\ny=2\r\n[a]\r\nz=3\r\n[c]\r\nw=4")
        << QByteArrayList{"a/k=1", "b/k=2", "a/m=3", "d/k=4", "c/k=5", "d/m=6", "e/k=7", "b/y=9"};
    QTest::newRow("an empty file") << QByteArray() << QByteArrayList{"a/k=1", "b/k=2", "a/m=3"};
    QTest::newRow("lines before any section")
        << QByteArray("junk\n\n[a]\nk=1\n") << QByteArrayList{"a/m=2", "b/k=3"};
}

void TestIniFile::linesCountInTheWrittenBytes() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArrayList, writes);
    IniFile ini(file);
    QByteArrayList keys;
    for (const QByteArray& w : writes) {
        const QByteArray section = w.left(w.indexOf('/')), key = w.mid(w.indexOf('/') + 1).split('=')[0];
        ini.setValue(section, key, w.mid(w.indexOf('=') + 1));
        keys << section + '/' + key;
    }
    // Every key of the file, old and new, stands on the line lineOf names.
    const QByteArrayList lines = ini.toBytes().split('\n');
    for (const QByteArray& sk : keys + QByteArrayList{"a/x", "b/y", "c/w"}) {
        const QByteArray section = sk.left(sk.indexOf('/')), key = sk.mid(sk.indexOf('/') + 1);
        const int line = ini.lineOf(section, key);
        if (line == 0) continue; // not in this file
        // lineOf counts from 1, hence the index less one. Splitting at LF leaves a CR at the end
        // of CRLF lines, which startsWith does not mind.
        QVERIFY2(line <= lines.size() && lines[line - 1].startsWith(key + '='), sk.constData());
        QCOMPARE(IniFile(ini.toBytes()).lineOf(section, key), line); // as a fresh reading counts
    }
}
