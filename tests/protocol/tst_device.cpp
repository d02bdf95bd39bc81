/*
 * Checks how Device turns reads and writes of numbered parameters into command text, and how it
 * turns replies into values, failure results and a failure count. A test scripts the link's
 * answers first, then calls the device, whose commands and replies pass through the fixture's
 * exchange on virtual time. The fixture is built anew in each test run, so sent commands, log and
 * failure count start empty. The default locale is the one state shared between tests, and
 * cleanup() puts it back.
 */
#include "protocol/device.h"
#include "scriptedlink.h"

#include <QLocale>
#include <QTest>
#include <memory>

using namespace zn;

namespace {
// The device refers to the exchange of the base, which is constructed before it and destroyed
// after it.
struct DeviceFixture : ExchangeFixture {
    Device device{exchange};
};
} // namespace

class TestDevice : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test calls this after each test function and each data row, even when a check ended it
    // early. Without it the Turkish default locale set by one row would stay in force for the rows
    // and tests that follow.
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void commandTexts();
    void readInt_data();
    void readInt();
    void readFloat_data();
    void readFloat();
    void readStrFailureIsHataMarker_data();
    void readStrFailureIsHataMarker();
    void writeResultFollowsAcknowledgement_data();
    void writeResultFollowsAcknowledgement();
    void writersFailWithoutSendingWhileCancelled();
    void turkishLettersAreFilteredOnTheWire();
    void noiseBeforeTheReplyIsNotPartOfIt_data();
    void noiseBeforeTheReplyIsNotPartOfIt();
    void noiseAfterTheReplyIsNotPartOfIt_data();
    void noiseAfterTheReplyIsNotPartOfIt();
};

// Compares the whole list of transmissions, so it also shows that an acknowledged command goes out
// once. The Turkish locale, whose decimal separator is a comma, is set before the reals are
// written: 12.5 must still go out with a point, and 1.0 as plain 1. The semicolon inside "a;b" is
// sent as it is.
void TestDevice::commandTexts() {
    DeviceFixture f;
    f.answerAll("<Z\r\nX\r\n1\r\n5\r\n[OK]>");
    f.device.CihazOkuStr(822);
    f.device.CihazYazInt(10, -5);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    f.device.CihazYazFloat(752, 12.5);
    f.device.CihazYazFloat(752, 1.0);
    f.device.CihazYazStr(822, QStringLiteral("a;b"));
    QCOMPARE(f.link.sent, (QList<QByteArray>{"<OKU;822;>\r\n", "<YAZ;10;-5>\r\n", "<YAZ;752;12.5>\r\n",
                                             "<YAZ;752;1>\r\n", "<YAZ;822;a;b>\r\n"}));
}

// A failed read gives 0, which a unit could also report as a real value, so the failure count is
// what tells them apart. "$1F" is hexadecimal, 1 * 16 + 15 = 31, and "230 V" is read up to the
// blank. The "hata" row carries a readable 7 that must not be used.
void TestDevice::readInt_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("failures");
    QTest::newRow("plain") << okReply("230") << 230 << 0;
    QTest::newRow("negative") << okReply("-17") << -17 << 0;
    QTest::newRow("hex") << okReply("$1F") << 31 << 0;
    QTest::newRow("unit after blank") << okReply("230 V") << 230 << 0;
    QTest::newRow("empty field") << okReply("") << 0 << 1;
    QTest::newRow("letters") << okReply("abc") << 0 << 1;
    QTest::newRow("hata") << QByteArray("<Z\r\nOKU\r\n1\r\n7\r\n[HATA]>") << 0 << 1;
    QTest::newRow("ok but too few fields") << QByteArray("<Z\r\n[OK]>") << 0 << 1;
    QTest::newRow("garbage") << QByteArray("noise") << 0 << 1;
}

void TestDevice::readInt() {
    QFETCH(QByteArray, reply);
    QFETCH(int, value);
    QFETCH(int, failures);
    DeviceFixture f;
    f.answerAll(reply);
    QCOMPARE(f.device.CihazOkuInt(824), value);
    QCOMPARE(f.device.failures(), failures);
}

// The comma row runs under Turkish settings on purpose: a parser that followed the locale would
// accept "12,5" as 12.5, so the expected 0.0 shows that the locale has no say in reading.
void TestDevice::readFloat_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("turkish");
    QTest::newRow("point") << okReply("12.5") << 12.5 << false;
    QTest::newRow("point under turkish settings") << okReply("12.5") << 12.5 << true;
    QTest::newRow("not a number") << okReply("x1") << 0.0 << false;
    QTest::newRow("comma is not the wire's separator") << okReply("12,5") << 0.0 << true;
    QTest::newRow("hata") << QByteArray("<[HATA]>") << 0.0 << false;
}

void TestDevice::readFloat() {
    QFETCH(QByteArray, reply);
    QFETCH(double, value);
    QFETCH(bool, turkish);
    if (turkish) QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    DeviceFixture f;
    f.answerAll(reply);
    QCOMPARE(f.device.CihazOkuFloat(752), value);
}

// An empty value in an acknowledged reply is a success and stays distinct from the "[HATA]" text
// that marks a failure. Leading and trailing blanks belong to the value.
void TestDevice::readStrFailureIsHataMarker_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("value");
    QTest::newRow("value with blanks") << okReply(" a b ") << " a b ";
    QTest::newRow("empty value") << okReply("") << "";
    QTest::newRow("hata") << QByteArray("<Z\r\nOKU\r\n822\r\nx\r\n[HATA]>") << "[HATA]";
    QTest::newRow("silent") << QByteArray() << "[HATA]";
}

void TestDevice::readStrFailureIsHataMarker() {
    QFETCH(QByteArray, reply);
    QFETCH(QString, value);
    DeviceFixture f;
    // An empty reply stands for a silent unit: the link keeps its default script, which delivers
    // no chunk.
    if (!reply.isEmpty()) f.answerAll(reply);
    QCOMPARE(f.device.CihazOkuStr(822), value);
    // ReplyFields must hold something only after an acknowledged reply. The "hata" row has fields
    // on the wire, yet they must not be left for a caller to read.
    QCOMPARE(f.device.ReplyFields.isEmpty(), reply.isEmpty() || !reply.contains("[OK]"));
}

// The writers return true on failure, so the column holds their result as it is; only the reply
// with "[OK]" gives false.
void TestDevice::writeResultFollowsAcknowledgement_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("failed");
    QTest::newRow("ok") << QByteArray("<Z\r\nYAZ\r\n1\r\n5\r\n[OK]>") << false;
    QTest::newRow("hata") << QByteArray("<Z\r\n[HATA]>") << true;
    QTest::newRow("garbage") << QByteArray("??") << true;
    QTest::newRow("silent") << QByteArray() << true;
}

void TestDevice::writeResultFollowsAcknowledgement() {
    QFETCH(QByteArray, reply);
    QFETCH(bool, failed);
    DeviceFixture f;
    if (!reply.isEmpty()) f.answerAll(reply);
    QCOMPARE(f.device.CihazYazInt(1, 5), failed);
    QCOMPARE(f.device.CihazYazStr(1, "x"), failed);
    QCOMPARE(f.device.CihazYazFloat(1, 0.5), failed);
}

void TestDevice::writersFailWithoutSendingWhileCancelled() {
    DeviceFixture f;
    // The line would acknowledge everything, so the failures below can come only from the cancel.
    f.answerAll("<[OK]>");
    f.exchange.setIptal(true);
    QVERIFY(f.device.CihazYazInt(1, 1));
    QVERIFY(f.device.CihazYazStr(1, "a"));
    QVERIFY(f.device.CihazYazFloat(1, 1));
    QCOMPARE(f.device.CihazOkuInt(1), 0);
    QVERIFY(f.link.sent.isEmpty());
    // Each of the four cancelled calls still takes its 6000 ms of pauses, 24000 ms in all,
    // although nothing is sent.
    QCOMPARE(f.clock.nowMs(), 4 * 6000);
}

// Turkish letters become their plain Latin counterparts (Ç to C, ğ to g, ı to i, İ to I, ş to s),
// while "<", ">" and "_" are dropped. The angle brackets frame a command, so one inside the value
// would blur where the command ends.
void TestDevice::turkishLettersAreFilteredOnTheWire() {
    DeviceFixture f;
    f.answerAll("<[OK]>");
    f.device.CihazYazStr(822, QStringLiteral("Çağrı <İş>_1"));
    QCOMPARE(f.link.sent.first(), QByteArray("<YAZ;822;Cagri Is1>\r\n"));
}

std::unique_ptr<QObject> makeDeviceTests() {
    return std::make_unique<TestDevice>();
}

#include "tst_device.moc"

// Bytes a line picks up ahead of the reply's "<" (in the same chunk or one of their own) are dropped and
// logged; the value comes from the reply's own fields.
void TestDevice::noiseBeforeTheReplyIsNotPartOfIt_data() {
    QTest::addColumn<QByteArray>("noise");
    QTest::addColumn<bool>("ownChunk");
    QTest::addColumn<QString>("logged");
    QTest::newRow("tilde CR LF") << QByteArray("~\r\n") << false
                                 << QStringLiteral("~~\tgürültü atıldı: \"~\\r\\n\"");
    // A bare line end is dropped without a log line, which the empty expected text stands for.
    QTest::newRow("CR LF alone") << QByteArray("\r\n") << true << QString();
    // The length is given because the bytes begin with a zero, at which a plain C string would
    // end.
    QTest::newRow("control bytes") << QByteArray("\x00\x1b\xff\r\n", 5) << true
                                   << QStringLiteral("~~\tgürültü atıldı: \"\\x00\\x1b\u00ff\\r\\n\"");
    // Noise that holds a "<" counts as a begun reply and is logged by length alone: "<", CR, LF
    // and "x" make 4.
    QTest::newRow("stray <") << QByteArray("<\r\nx") << false
                             << QStringLiteral("~~\tyarım yanıt atıldı (4 karakter)");
    // The length counts the line ends: 6 + 2 for "<ZN580", 3 + 2 for "OKU" and 3 + 2 for "823"
    // make 18.
    QTest::newRow("piece of a reply") << QByteArray("<ZN580\r\nOKU\r\n823\r\n") << true
                                      << QStringLiteral("~~\tyarım yanıt atıldı (18 karakter)");
}

void TestDevice::noiseBeforeTheReplyIsNotPartOfIt() {
    QFETCH(QByteArray, noise);
    QFETCH(bool, ownChunk);
    QFETCH(QString, logged);
    DeviceFixture f;
    const QByteArray reply = "<ZN580\r\nOKU\r\n822\r\nDepo 1\r\n[OK]>";
    f.link.respond = [&](int, const QByteArray&) {
        // Noise of its own arrives 10 ms before the reply, while the wait is still running;
        // otherwise both come as one chunk, and the reply has to be cut out of it.
        return ownChunk ? QList<Chunk>{{10, noise}, {20, reply}} : QList<Chunk>{{20, noise + reply}};
    };
    QCOMPARE(f.device.CihazOkuStr(822), QStringLiteral("Depo 1"));
    QCOMPARE(f.device.failures(), 0);
    // Noise must not cost a second transmission.
    QCOMPARE(f.link.sent.size(), 1);
    QCOMPARE(f.log.entries().filter(QStringLiteral("~~")),
             logged.isEmpty() ? QStringList() : QStringList{logged});
    QVERIFY(f.log.entries().contains(QStringLiteral("<=\t<ZN580\r\n\tOKU\r\n\t822\r\n\tDepo 1\r\n\t[OK]>")));
}

// Bytes after the reply's ">" are dropped and logged too; the tail of another reply (it ends in ">" and may
// hold a password) only by its length.
void TestDevice::noiseAfterTheReplyIsNotPartOfIt_data() {
    QTest::addColumn<QByteArray>("noise");
    QTest::addColumn<QString>("logged");
    QTest::newRow("tilde CR LF") << QByteArray("~\r\n") << QStringLiteral("~~\tgürültü atıldı: \"~\\r\\n\"");
    // The length is 7 digits, CR LF, "[OK]" and ">", so 7 + 2 + 4 + 1 = 14.
    QTest::newRow("tail of a password reply")
        << QByteArray("5830926\r\n[OK]>") << QStringLiteral("~~\tyarım yanıt atıldı (14 karakter)");
}

void TestDevice::noiseAfterTheReplyIsNotPartOfIt() {
    QFETCH(QByteArray, noise);
    QFETCH(QString, logged);
    DeviceFixture f;
    // The noise shares the reply's chunk. In the password row that chunk holds two ">", and the
    // reply must end at the first one.
    f.answerAll("<ZN580\r\nOKU\r\n822\r\nDepo 1\r\n[OK]>" + noise);
    QCOMPARE(f.device.CihazOkuStr(822), QStringLiteral("Depo 1"));
    QCOMPARE(f.device.failures(), 0);
    QCOMPARE(f.log.entries().filter(QStringLiteral("~~")), QStringList{logged});
    QVERIFY(!f.log.entries().join(u'\n').contains(QStringLiteral("5830926")));
}
