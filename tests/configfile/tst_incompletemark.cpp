// The mark of a file saved from an incomplete read: written at the top of the file in every encoding the
// file layer reads, read back exactly, replaced or removed by the next save, and never confused with the
// file's other comment lines.
#include "configfile/configfile.h"
#include "configfile/incompletemark.h"
#include "fixtures.h"

#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using namespace zn;
using namespace fixture;

namespace {

const IncompleteMark kMark{435, 1301, {11, 822, 823, 1000, 1001, 1002, 1003, 1200}};

QByteArray inEncoding(const QByteArray& cp1254Text, const QString& encoding) {
    if (encoding == u"windows-1254") return cp1254Text;
    const QString text = QString::fromLatin1(cp1254Text); // ASCII in these rows
    if (encoding == u"utf-8") return "\xEF\xBB\xBF" + text.toUtf8();
    const bool le = encoding == u"utf-16le";
    QStringEncoder encode(le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
    return QByteArray(le ? "\xFF\xFE" : "\xFE\xFF") + QByteArray(encode(text));
}

} // namespace

class TestIncompleteMark : public QObject {
    Q_OBJECT
  private slots:
    void roundTrip_data();
    void roundTrip();
    void manyUnreadParameters();
    void saveWritesReplacesAndRemoves();
    void notAMark_data();
    void notAMark();
};

void TestIncompleteMark::roundTrip_data() {
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QByteArray>("before");
    for (const char* enc : {"windows-1254", "utf-8", "utf-16le", "utf-16be"}) {
        QTest::addRow("%s, plain file", enc)
            << QString::fromLatin1(enc) << QByteArray("[cihaz]\r\nisim=A\r\n");
        QTest::addRow("%s, other comments first", enc)
            << QString::fromLatin1(enc)
            << QByteArray("; zn580 otomatik yedek\r\n; not\r\n[cihaz]\r\nisim=A\r\n");
        QTest::addRow("%s, LF only, no last line end", enc)
            << QString::fromLatin1(enc) << QByteArray("[cihaz]\nisim=A");
    }
}

void TestIncompleteMark::roundTrip() {
    QFETCH(QString, encoding);
    QFETCH(QByteArray, before);
    const QByteArray file = inEncoding(before, encoding);
    QVERIFY(!incompleteMarkOf(file));
    const QByteArray marked = withIncompleteMark(file, kMark);
    QCOMPARE(incompleteMarkOf(marked), std::optional(kMark));
    // The encoding's byte-order mark stays in front, and the file reads as before.
    if (encoding == u"windows-1254")
        QVERIFY(marked.startsWith("; zn580 eksik okuma: 435 / 1301 parametre okundu\r\n"));
    else
        QCOMPARE(marked.first(2), file.first(2));
    IniFile ini(marked);
    QCOMPARE(ini.text("cihaz", "isim"), QStringLiteral("A"));
    // A second mark replaces the first; no mark gives back the file as it was.
    const IncompleteMark other{1300, 1301, {822}};
    QCOMPARE(incompleteMarkOf(withIncompleteMark(marked, other)), std::optional(other));
    QCOMPARE(withIncompleteMark(marked, std::nullopt), file);
}

void TestIncompleteMark::manyUnreadParameters() {
    // A read broken off early: hundreds of parameters, in ranges over lines of a few numbers each.
    IncompleteMark m{12, 1390, {}};
    for (int n = 1000; n < 1900; ++n)
        if (n % 7 != 0) m.unread.append(n);
    const QStringList lines = incompleteMarkLines(m);
    QVERIFY(lines.size() > 2);
    for (const QString& line : lines)
        QVERIFY2(line.size() < 200, qPrintable(line));
    QCOMPARE(incompleteMarkOf(withIncompleteMark("[cihaz]\r\n", m)), std::optional(m));
    QCOMPARE(incompleteHeadline(m), QStringLiteral("EKSİK OKUMA: 12 / 1.390 parametre okundu"));
}

void TestIncompleteMark::saveWritesReplacesAndRemoves() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("birim.hatali.ini"));
    QCOMPARE(saveConfigurationFile(path, full(), kMark).error(), QString());
    Configuration c = yeni();
    ReadReport report;
    QCOMPARE(loadConfigurationFile(path, c, kPassword, &report).error(), QString());
    QCOMPARE(report.incomplete, std::optional(kMark));
    QCOMPARE(firstDifference(c, full()), QString());
    // "Aç" writes back missing keys: the mark stays where it was.
    writeFile(path, readFile(path).replace("isim=", "yokisim="));
    QCOMPARE(openConfigurationFile(path, c, kPassword, &report).error(), QString());
    QCOMPARE(incompleteMarkOf(readFile(path)), std::optional(kMark));
    // A whole configuration saved over it takes the mark away.
    QCOMPARE(saveConfigurationFile(path, full()).error(), QString());
    QVERIFY(!incompleteMarkOf(readFile(path)));
    QVERIFY(!readFile(path).contains("zn580 okunamayan"));
}

void TestIncompleteMark::notAMark_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addRow("inside a section")
        << QByteArray("[cihaz]\r\n; zn580 eksik okuma: 1 / 2 parametre okundu\r\n");
    QTest::addRow("after a key") << QByteArray("x=1\r\n; zn580 eksik okuma: 1 / 2 parametre okundu\r\n");
    QTest::addRow("no total") << QByteArray("; zn580 eksik okuma: 1 parametre okundu\r\n[cihaz]\r\n");
    QTest::addRow("total of zero") << QByteArray("; zn580 eksik okuma: 0 / 0 parametre okundu\r\n");
    QTest::addRow("words for numbers") << QByteArray("; zn580 eksik okuma: bir / iki parametre okundu\r\n");
    QTest::addRow("a list alone") << QByteArray("; zn580 okunamayan: 822\r\n[cihaz]\r\n");
}

void TestIncompleteMark::notAMark() {
    QFETCH(QByteArray, file);
    QVERIFY(!incompleteMarkOf(file));
}

std::unique_ptr<QObject> makeIncompleteMarkTests() {
    return std::make_unique<TestIncompleteMark>();
}

#include "tst_incompletemark.moc"
