// Files with a byte-order mark: read as UTF-8 or UTF-16, their values given in Windows-1254, and changes
// written back in the file's own encoding behind its mark. Files without a mark stay Windows-1254.
#include "configfile/configfile.h"
#include "configfile/inifile.h"
#include "filetestcase.h"
#include "fixtures.h"
#include "text/cp1254.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

using namespace zn;
using namespace fixture;
using Encoding = IniFile::Encoding;

// Lets QVariant, and with it the test data columns and QFETCH, carry the enum. The macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(IniFile::Encoding)

namespace {

// These are the bytes of U+FEFF in the given encoding. Windows-1254 has no mark and gives an empty
// array, so callers can prepend the result or compare with it without a special case.
QByteArray mark(Encoding e) {
    switch (e) {
    case Encoding::Utf8:
        return "\xEF\xBB\xBF";
    case Encoding::Utf16LE:
        return "\xFF\xFE";
    case Encoding::Utf16BE:
        return "\xFE\xFF";
    case Encoding::Windows1254:
        break;
    }
    return {};
}

// text as a file of that encoding, behind its mark.
QByteArray encoded(const QString& text, Encoding e) {
    switch (e) {
    case Encoding::Windows1254:
        // The text must consist of characters the code page has; there is no replacement character
        // here.
        return cp1254::encode(text).value();
    case Encoding::Utf8:
        return mark(e) + text.toUtf8();
    case Encoding::Utf16LE:
    case Encoding::Utf16BE: {
        // QStringEncoder writes no mark unless told to, so the mark put in front by hand is the
        // only one.
        QStringEncoder encode(e == Encoding::Utf16LE ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return mark(e) + QByteArray(encode(text));
    }
    }
    return {};
}

// The text of a file of that encoding; "(no mark)" or "(not <encoding>)" when it is not one.
QString decoded(const QByteArray& file, Encoding e) {
    // There is no mark to check here, so bytes of any encoding are decoded, and a wrong one shows
    // up as wrong text.
    if (e == Encoding::Windows1254) return cp1254::decode(file);
    if (!file.startsWith(mark(e))) return QStringLiteral("(no mark)");
    // ConvertInitialBom keeps a leading U+FEFF as a character instead of dropping it. The file's
    // own mark is cut off before decoding, so a second mark stays visible in the text.
    QStringDecoder decode(e == Encoding::Utf8      ? QStringConverter::Utf8
                          : e == Encoding::Utf16LE ? QStringConverter::Utf16LE
                                                   : QStringConverter::Utf16BE,
                          QStringConverter::Flag::ConvertInitialBom);
    // Storing the result as a QString makes the decoding happen now; hasError on the next line
    // would otherwise be asked too early.
    const QString text = decode(file.sliced(mark(e).size()));
    return decode.hasError() ? QStringLiteral("(not in its encoding)") : text;
}

void addEncodingRows(bool withWindows1254) {
    QTest::addColumn<Encoding>("encoding");
    QTest::newRow("UTF-8 mark") << Encoding::Utf8;
    QTest::newRow("UTF-16 LE mark") << Encoding::Utf16LE;
    QTest::newRow("UTF-16 BE mark") << Encoding::Utf16BE;
    if (withWindows1254) QTest::newRow("no mark") << Encoding::Windows1254;
}

} // namespace

// Most of these tests give bytes straight to IniFile and compare what toBytes returns; the last
// one goes through real files with the open and save functions.
class TestFileEncodings : public FileTestCase {
    Q_OBJECT
  private slots:
    void markedFileReadsInItsEncoding_data();
    void markedFileReadsInItsEncoding();
    void changesAreWrittenInTheFilesEncoding_data();
    void changesAreWrittenInTheFilesEncoding();
    void aSecondMarkStaysTextAfterAWrite_data();
    void aSecondMarkStaysTextAfterAWrite();
    void unchangedFileKeepsEveryByte_data();
    void unchangedFileKeepsEveryByte();
    void configurationFileKeepsItsEncoding_data();
    void configurationFileKeepsItsEncoding();
};

void TestFileEncodings::markedFileReadsInItsEncoding_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Encoding>("encoding");
    QTest::addColumn<QString>("isim"); // [cihaz] isim as read
    const QString turkish = QStringLiteral("Giriş Ğüİ ıÇ €");
    const QString lines = QStringLiteral("[cihaz]\r\nisim=") + turkish + QStringLiteral("\r\napn=x\r\n");
    // Five rows for each of the three marked encodings, so the same text must read the same
    // whatever bytes carry it.
    for (Encoding e : {Encoding::Utf8, Encoding::Utf16LE, Encoding::Utf16BE}) {
        const char* name = e == Encoding::Utf8 ? "UTF-8" : e == Encoding::Utf16LE ? "UTF-16 LE" : "UTF-16 BE";
        QTest::addRow("%s mark", name) << encoded(lines, e) << e << turkish;
        // A character that Windows-1254 lacks becomes one question mark: 日本 gives two, ā gives
        // one, and ş is kept.
        QTest::addRow("%s mark, characters the code page lacks", name)
            << encoded(QStringLiteral("[cihaz]\r\nisim=日本 ā ş\r\n"), e) << e << "?? ? ş";
        // U+1F600 takes two 16-bit units in UTF-16 and four bytes in UTF-8, yet must give a single
        // question mark.
        QTest::addRow("%s mark, a character beyond 16 bits", name)
            << encoded(QStringLiteral("[cihaz]\r\nisim=a\U0001F600b\r\n"), e) << e << "a?b";
        // Names are matched regardless of case, and the blanks around the quotes go as well as the
        // quotes, while the blank inside them stays.
        QTest::addRow("%s mark, capitals and quotes", name)
            << encoded(QStringLiteral("[CIHAZ]\r\nISIM= \"Ş x\" \r\n"), e) << e << QStringLiteral("Ş x");
        // The limit counts characters, not bytes: 2100 times ş is 4200 bytes in UTF-8, and 2047
        // whole characters must still come back.
        QTest::addRow("%s mark, 2,047 characters at most", name)
            << encoded(QStringLiteral("[cihaz]\r\nisim=") + QString(2100, u'ş') + QStringLiteral("\r\n"), e)
            << e << QString(2047, u'ş');
    }
    QTest::newRow("no mark") << encoded(lines, Encoding::Windows1254) << Encoding::Windows1254 << turkish;
    // Without its mark UTF-8 is read byte by byte in Windows-1254, as the profile functions do.
    QTest::newRow("UTF-8 without a mark")
        << lines.toUtf8() << Encoding::Windows1254 << cp1254::decode(turkish.toUtf8());
    // With nothing behind the mark the encoding is still recognised, and the key is simply absent.
    QTest::newRow("UTF-8 mark only") << mark(Encoding::Utf8) << Encoding::Utf8 << QString();
}

void TestFileEncodings::markedFileReadsInItsEncoding() {
    QFETCH(QByteArray, file);
    QFETCH(Encoding, encoding);
    QFETCH(QString, isim);
    const IniFile ini(file);
    QCOMPARE(ini.encoding(), encoding);
    QCOMPARE(ini.text("cihaz", "isim"), isim);
    // value gives Windows-1254 bytes whatever the file's encoding is, and text gives the same
    // content as characters.
    QCOMPARE(ini.value("cihaz", "isim"), cp1254::encode(isim).value());
    QCOMPARE(ini.lineOf("cihaz", "isim"), isim.isEmpty() ? 0 : 2);
}

void TestFileEncodings::changesAreWrittenInTheFilesEncoding_data() {
    addEncodingRows(true);
}

void TestFileEncodings::changesAreWrittenInTheFilesEncoding() {
    QFETCH(Encoding, encoding);
    // A line the tool does not know, with characters the code page lacks where the encoding can hold them.
    const QString other =
        encoding == Encoding::Windows1254 ? QStringLiteral("; note") : QStringLiteral("; 日本 ā");
    const QString before =
        QStringLiteral("[cihaz]\r\nisim=Eski\r\n") + other + QStringLiteral("\r\n[giris]\r\n");
    // Shows the three places a change can go: isim is replaced where it stands, apn goes behind
    // the last line of its section even though that line is a comment, and the missing [email]
    // section is added at the end.
    const QString after =
        QStringLiteral("[cihaz]\r\nisim=Yeni Ş €\r\n") + other +
        QStringLiteral("\r\napn=apn.örnek\r\n[giris]\r\nisim1=Giriş 1\r\n[email]\r\nserver=ğ\r\n");
    IniFile ini(encoded(before, encoding));
    QVERIFY(ini.setText("cihaz", "isim", QStringLiteral("Yeni Ş €")));
    QVERIFY(ini.setText("cihaz", "apn", QStringLiteral("apn.örnek")));
    QVERIFY(ini.setText("giris", "isim1", QStringLiteral("Giriş 1")));
    QVERIFY(ini.setText("email", "server", QStringLiteral("ğ")));
    // A refused text must leave no trace, which is why the expected file has a server line but no
    // port line.
    QVERIFY(!ini.setText("email", "port", QStringLiteral("ā"))); // the program's texts are Windows-1254
    // Compared as text first, for a readable message; the byte comparison that follows also covers
    // the mark.
    QCOMPARE(decoded(ini.toBytes(), encoding), after);
    QCOMPARE(ini.toBytes(), encoded(after, encoding));
    const IniFile again(ini.toBytes());
    QCOMPARE(again.encoding(), encoding);
    QCOMPARE(again.text("cihaz", "isim"), QStringLiteral("Yeni Ş €"));
    QCOMPARE(again.text("giris", "isim1"), QStringLiteral("Giriş 1"));
}

void TestFileEncodings::aSecondMarkStaysTextAfterAWrite_data() {
    QTest::addColumn<Encoding>("encoding");
    QTest::newRow("UTF-16 LE") << Encoding::Utf16LE;
    QTest::newRow("UTF-16 BE") << Encoding::Utf16BE;
}

// A UTF-16 file whose text starts with U+FEFF after its mark: the character is text (the first line is no
// section header), and a write gives it back, so the file reads the same after the write as before it.
void TestFileEncodings::aSecondMarkStaysTextAfterAWrite() {
    QFETCH(Encoding, encoding);
    // Were the second mark dropped by the write, the first line would become the header [] and the
    // line =1 an entry with an empty name below it, so lookups with empty names could answer
    // differently afterwards.
    IniFile ini(encoded(QStringLiteral("\uFEFF[]\r\n=1\r\n[cihaz]\r\nisim=A\r\n"), encoding));
    ini.setValue("cihaz", "isim", "B");
    ini.setValue("", "", "2");
    const QByteArray out = ini.toBytes();
    // The file's mark and the U+FEFF that starts the text are the same two bytes, hence four bytes
    // in all.
    QCOMPARE(out.first(4), mark(encoding) + mark(encoding));
    const IniFile again(out);
    QCOMPARE(again.value("", ""), ini.value("", ""));
    QCOMPARE(again.lineOf("", ""), ini.lineOf("", ""));
    QCOMPARE(again.lineOf("cihaz", "isim"), ini.lineOf("cihaz", "isim"));
    QCOMPARE(again.toBytes(), out);
}

void TestFileEncodings::unchangedFileKeepsEveryByte_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("UTF-8") << encoded(QStringLiteral("[a]\r\n; 日\r\nk=ş€\r\n"), Encoding::Utf8);
    // FE is never valid in UTF-8, and C3 lacks its second byte here. Turning the whole file into
    // text and back would replace them, so untouched lines have to keep their original bytes.
    QTest::newRow("UTF-8 with bytes that are no UTF-8")
        << QByteArray("\xEF\xBB\xBF[a]\r\n\xFE\xC3\r\nk=1\r\n");
    QTest::newRow("UTF-8 with a second mark") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF[a]\r\n");
    QTest::newRow("UTF-16 LE") << encoded(QStringLiteral("[a]\r\n; 日\r\nk=ş€\r\n"), Encoding::Utf16LE);
    QTest::newRow("UTF-16 BE") << encoded(QStringLiteral("[a]\r\n; 日\r\nk=ş€\r\n"), Encoding::Utf16BE);
    // The length is given because the literal contains zero bytes, at which a plain conversion
    // would stop. Nine bytes leave the final carriage return with half of its 16-bit unit.
    QTest::newRow("UTF-16 LE, odd length") << QByteArray("\xFF\xFE[\0a\0]\0\r", 9);
    // D800 is the first half of a surrogate pair, but a plain k follows, so it stands for no
    // character and must still be given back.
    QTest::newRow("UTF-16 BE, lone surrogate") << QByteArray("\xFE\xFF\xD8\x00\0k\0=", 8);
    QTest::newRow("UTF-16 LE, a second mark") << QByteArray("\xFF\xFE\xFF\xFE[\0a\0]\0", 10);
    QTest::newRow("mark alone") << QByteArray("\xFF\xFE");
}

void TestFileEncodings::unchangedFileKeepsEveryByte() {
    QFETCH(QByteArray, file);
    IniFile ini(file);
    QCOMPARE(ini.toBytes(), file);
    // Rows without a value for k in [a] end with the comparison above; for them there is nothing
    // to write back.
    if (!ini.value("a", "k").isEmpty()) {
        ini.setValue("a", "k", ini.value("a", "k")); // writing what is there changes nothing
        QVERIFY(!ini.isModified());
        QCOMPARE(ini.toBytes(), file);
    }
}

void TestFileEncodings::configurationFileKeepsItsEncoding_data() {
    addEncodingRows(false);
}

void TestFileEncodings::configurationFileKeepsItsEncoding() {
    QFETCH(Encoding, encoding);
    // Just two keys are present, so the open must write the other 1298 into the file in its own
    // encoding.
    writeFile(path(),
              encoded(QStringLiteral("[cihaz]\r\nisim=Ünite ş\r\n[giris]\r\nisim3=Kapı\r\n"), encoding));
    QString error;
    Configuration opened = openAfterYeni(path(), &error);
    QCOMPARE(error, QString());
    QCOMPARE(opened.text(Setting::cxcihazisim), QStringLiteral("Ünite ş"));
    QCOMPARE(opened.cellText(Table::tinputs, 2, tinputs::isim), QStringLiteral("Kapı"));
    // The defaults went into the file in its own encoding.
    QString text = decoded(readFile(path()), encoding);
    QVERIFY2(text.startsWith(QStringLiteral("[cihaz]\r\nisim=Ünite ş\r\nsifre=5830926\r\n")),
             qPrintable(text.left(80)));
    // The names already there keep their place: isim3 stays first, and the added ones follow in
    // order, passing over 3.
    QVERIFY(
        text.contains(QStringLiteral("isim3=Kapı\r\nisim1=Giriş 1\r\nisim2=Giriş 2\r\nisim4=Giriş 4\r\n")));
    // Converted to UTF-8 first, because keyLineCount looks at single bytes and UTF-16 has zero
    // bytes between them.
    QCOMPARE(keyLineCount(text.toUtf8()), 1300);

    QCOMPARE(saveConfigurationFile(path(), full()).error(), QString());
    // If the save had dropped the mark, decoded would give "(no mark)" and the next check would
    // fail, so it covers the encoding as well as the new name.
    text = decoded(readFile(path()), encoding);
    QVERIFY2(text.startsWith(QStringLiteral("[cihaz]\r\nisim=Cihaz Ğüşİöç\r\n")), qPrintable(text.left(80)));
    QCOMPARE(firstDifference(openAfterYeni(path()), full()), QString());
}

std::unique_ptr<QObject> makeFileEncodingsTests() {
    return std::make_unique<TestFileEncodings>();
}
#include "tst_fileencodings.moc"
