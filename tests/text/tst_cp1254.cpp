// Windows-1254: the code page of the wire, the files and the editors.
#include "text/cp1254.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

// Checks the same four functions from three sides: a round trip over all byte values, agreement
// with Qt's own codec, and a table of exact results and refusals.
class TestCp1254 : public QObject {
    Q_OBJECT
  private slots:
    void everyByteSurvivesDecodeThenEncode();
    void definedCharactersAgreeWithTheIcuCodec();
    void encodesOrRefuses_data();
    void encodesOrRefuses();
};

// Getting all 256 values back proves that decode maps no two bytes to one character, the positions
// the code page leaves undefined included.
void TestCp1254::everyByteSurvivesDecodeThenEncode() {
    QByteArray all(256, Qt::Uninitialized);
    for (int b = 0; b < 256; ++b)
        all[b] = char(b);
    const QString text = cp1254::decode(all);
    QCOMPARE(text.size(), 256); // one character per byte, never a pair or a replacement
    QVERIFY(!text.contains(QChar(QChar::ReplacementCharacter)));
    const auto back = cp1254::encode(text);
    QVERIFY(back.has_value());
    QCOMPARE(*back, all);
    QVERIFY(cp1254::canEncode(text));
    // A refusal turns into "?" and so shows as a mismatch; for 0x3F, which is "?" itself, the
    // whole-array check above covers it.
    for (int b = 0; b < 256; ++b) // each byte on its own as well, so no byte depends on its neighbours
        QCOMPARE(cp1254::encode(cp1254::decode(all.mid(b, 1))).value_or("?"), all.mid(b, 1));
}

void TestCp1254::definedCharactersAgreeWithTheIcuCodec() {
    QStringDecoder icuDecoder("windows-1254");
    QStringEncoder icuEncoder("windows-1254");
    // Qt's converter has no built-in windows-1254, so this depends on how Qt was built; without
    // the codec the test fails here.
    QVERIFY2(icuDecoder.isValid() && icuEncoder.isValid(), "Qt has no windows-1254 codec on this machine");
    int compared = 0;
    for (int b = 0; b < 256; ++b) {
        const QByteArray byte(1, char(b));
        const QString icu = icuDecoder.decode(byte);
        if (icu.size() != 1 || icu[0] == QChar(QChar::ReplacementCharacter)) continue; // not mapped there
        ++compared;
        const QString ours = cp1254::decode(byte);
        QVERIFY2(ours == icu, qPrintable(QStringLiteral("byte %1: ours U+%2, ICU U+%3")
                                             .arg(b, 2, 16)
                                             .arg(ours[0].unicode(), 4, 16)
                                             .arg(icu[0].unicode(), 4, 16)));
        // Encodes the codec's character instead of our own decode result, so the encoder is
        // checked independently of our decoder.
        QCOMPARE(cp1254::encode(icu).value_or("?"), QByteArray(icuEncoder.encode(icu)));
    }
    // Keeps the test from passing on nothing, since the loop skips what the codec does not map:
    // 256 - 7 = 249.
    QVERIFY(compared >= 249); // all but the seven undefined positions at the very least
}

// firstBad is an index in UTF-16 units, -1 when the whole text encodes; bytes counts only for
// encodable rows.
void TestCp1254::encodesOrRefuses_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("encodable");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("firstBad");

    QTest::newRow("ascii") << QStringLiteral("isim=ZN580") << true << QByteArray("isim=ZN580") << -1;
    // The first six letters sit where Latin-1 has other letters (Ğ at 0xD0); Ç, Ö and Ü keep their
    // Latin-1 values.
    QTest::newRow("turkish letters") << QStringLiteral("ĞğİıŞşÇçÖöÜü") << true
                                     << QByteArray("\xD0\xF0\xDD\xFD\xDE\xFE\xC7\xE7\xD6\xF6\xDC\xFC") << -1;
    QTest::newRow("euro is 0x80") << QStringLiteral("€") << true << QByteArray("\x80") << -1;
    QTest::newRow("quotes and dashes")
        << QStringLiteral("‘’“”–—…") << true << QByteArray("\x91\x92\x93\x94\x96\x97\x85") << -1;
    QTest::newRow("undefined position as C1") << QString(QChar(0x81)) << true << QByteArray("\x81") << -1;
    QTest::newRow("A with macron U+0100") << QStringLiteral("abĀc") << false << QByteArray() << 2;
    // Cutting the code unit down to a byte would turn this character into Ğ, so it must be
    // refused.
    QTest::newRow("Icelandic eth (0xD0 is Ğ)") << QString(QChar(0xD0)) << false << QByteArray() << 0;
    QTest::newRow("thorn (0xFE is ş)") << QString(QChar(0xFE)) << false << QByteArray() << 0;
    QTest::newRow("U+0080 (0x80 is €)") << QString(QChar(0x80)) << false << QByteArray() << 0;
    // "ok " fills units 0 to 2, so the emoji's surrogate pair starts at 3.
    QTest::newRow("emoji") << QStringLiteral("ok 😀") << false << QByteArray() << 3;
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << false << QByteArray() << 0;
    QTest::newRow("replacement character") << QStringLiteral("x\uFFFD") << false << QByteArray() << 1;
    QTest::newRow("cyrillic") << QStringLiteral("Дом") << false << QByteArray() << 0;
}

void TestCp1254::encodesOrRefuses() {
    QFETCH(QString, text);
    QFETCH(bool, encodable);
    QFETCH(QByteArray, bytes);
    QFETCH(int, firstBad);
    const auto encoded = cp1254::encode(text);
    // A mismatch returns from the function, so the dereference below never meets an empty
    // optional.
    QCOMPARE(encoded.has_value(), encodable);
    if (encodable) {
        QCOMPARE(*encoded, bytes);
        QCOMPARE(cp1254::decode(*encoded), text);
    }
    QCOMPARE(cp1254::canEncode(text), encodable);
    QCOMPARE(cp1254::firstUnencodable(text), qsizetype(firstBad));
}

QTEST_APPLESS_MAIN(TestCp1254)
#include "tst_cp1254.moc"
