// The Telnet layer of a network port: escaping of 0xFF, option negotiation that answers each request at
// most once, and the COM-PORT-OPTION commands and answers, on byte strings alone.
#include "serial/telnet.h"

#include <QTest>

using namespace zn;
using namespace zn::telnet;

namespace {

// Drives the Telnet session and its command builders with literal byte strings and compares data,
// replies and parsed answers byte for byte. A test usually calls start(), which marks our own
// requests as sent, then feeds what a server would send; the same bytes can therefore need a reply
// in a fresh session and none in a started one. Session keeps its state between feeds, so most
// tests make their own. feedEveryWay repeats an input with every split in two, because a network
// may break the stream anywhere, even inside a command.
QByteArray bytes(std::initializer_list<int> list) {
    QByteArray out;
    // The list holds int so that constants, characters and values above 127 can be mixed without
    // narrowing errors; the cast keeps the low byte, so 0x96 becomes one byte of that value.
    for (int b : list)
        out += char(b);
    return out;
}

// What ser2net 4 sends first on a telnet(rfc2217) port: WILL SGA, DO SGA, WILL ECHO, DONT ECHO, DO BINARY,
// WILL BINARY, DO COM-PORT-OPTION, DO SGA again, and NOTIFY-MODEMSTATE 0.
const QByteArray kSer2netGreeting =
    bytes({IAC,  WILL, 3,   IAC, DO, 3,   IAC, WILL, 1,   IAC, DONT, 1,   IAC, DO,  0, IAC,
           WILL, 0,    IAC, DO,  44, IAC, DO,  3,    IAC, SB,  44,   107, 0,   IAC, SE});
// Its answers to the settings zn580 sends: PURGE-DATA 3, SET-BAUDRATE 38400, SET-DATASIZE 8, SET-PARITY
// none, SET-STOPSIZE 1, SET-CONTROL no flow control (DTR and RTS go unanswered on a pseudo-terminal).
const QByteArray kSer2netAnswers =
    bytes({IAC, SB,  44,  112, 3,   IAC, SE,  IAC, SB,  44,  101, 0,   0,   0x96, 0,
           IAC, SE,  IAC, SB,  44,  102, 8,   IAC, SE,  IAC, SB,  44,  103, 1,    IAC,
           SE,  IAC, SB,  44,  104, 1,   IAC, SE,  IAC, SB,  44,  105, 1,   IAC,  SE});

// What one or more feeds produced: data is what is left for the port's reader, reply is what must
// go back to the server. feed() appends to both, so two pieces add up to one result.
struct Fed {
    QByteArray data, reply;
};

// Feeds in cut at every position into two pieces and checks that each cut gives what the whole gives.
Fed feedEveryWay(QByteArrayView in, bool started) {
    // The uncut run is the reference for all the others. Each cut below uses a new Session, since
    // negotiation state left from an earlier run would change the replies.
    Session whole;
    if (started) whole.start();
    Fed all;
    whole.feed(in, all.data, all.reply);
    // Cuts run from 1 to size - 1, so both pieces hold at least one byte. An input of one byte or
    // none has no cut and is checked whole only.
    for (qsizetype cut = 1; cut < in.size(); ++cut) {
        Session s;
        if (started) s.start();
        Fed parts;
        s.feed(in.first(cut), parts.data, parts.reply);
        s.feed(in.sliced(cut), parts.data, parts.reply);
        if (parts.data != all.data || parts.reply != all.reply) {
            qWarning("cut at %lld gives other bytes", qlonglong(cut));
            // The marker text stands in for the data so that the caller's own comparison fails;
            // the warning above tells which position caused it.
            return {"<cut changes the result>", {}};
        }
    }
    return all;
}

} // namespace

class TestTelnet : public QObject {
    Q_OBJECT
  private slots:
    void escapeDoublesIac_data();
    void escapeDoublesIac();
    void builtCommandsAreExact_data();
    void builtCommandsAreExact();
    void feedSeparatesDataFromCommands_data();
    void feedSeparatesDataFromCommands();
    void negotiationWithSer2netAnswersOnlyWhatItMust();
    void eachRequestIsAnsweredOnce_data();
    void eachRequestIsAnsweredOnce();
    void refusedComPortOptionIsTold();
    void answersAreParsedWithTheirValues();
    void signatureIsGivenOnEachRequest();
    void overlongSubnegotiationIsDroppedAndDataGoesOn();
};

void TestTelnet::escapeDoublesIac_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("binary");
    QTest::addColumn<QByteArray>("wire");
    QTest::newRow("plain command") << QByteArray("<OKU;822;>\r\n") << true << QByteArray("<OKU;822;>\r\n");
    QTest::newRow("one 0xFF") << QByteArray("a\xff"
                                            "b")
                              << true
                              << QByteArray("a\xff\xff"
                                            "b");
    QTest::newRow("two in a row") << QByteArray("\xff\xff") << true << QByteArray("\xff\xff\xff\xff");
    QTest::newRow("lone CR in binary") << QByteArray("a\rb") << true << QByteArray("a\rb");
    // The explicit length 4 is needed because the text holds a NUL, at which the constructor would
    // otherwise stop. Outside binary mode a CR not followed by LF is sent as CR NUL.
    QTest::newRow("lone CR outside binary") << QByteArray("a\rb") << false << QByteArray("a\r\0b", 4);
    QTest::newRow("CR LF outside binary") << QByteArray("a\r\n") << false << QByteArray("a\r\n");
    // A CR that ends the data gets its NUL at once: escape() sees one block and cannot wait for a
    // possible LF in the next one.
    QTest::newRow("CR at the end outside binary") << QByteArray("a\r") << false << QByteArray("a\r\0", 3);
    QTest::newRow("empty") << QByteArray() << true << QByteArray();
}

void TestTelnet::escapeDoublesIac() {
    QFETCH(QByteArray, data);
    QFETCH(bool, binary);
    QFETCH(QByteArray, wire);
    QCOMPARE(escape(data, binary), wire);
    // And the way back: a session in binary mode gives the data again.
    if (binary) {
        // start() has already asked the server for binary, so its WILL BINARY only confirms the
        // request and must cause no reply. Feeding it first puts receiving in the mode the wire
        // bytes were escaped for.
        Session s;
        s.start();
        QByteArray got, reply;
        s.feed(bytes({IAC, WILL, kBinary}), got, reply);
        s.feed(wire, got, reply);
        QCOMPARE(got, data);
        QVERIFY(reply.isEmpty());
    }
}

void TestTelnet::builtCommandsAreExact_data() {
    QTest::addColumn<QByteArray>("built");
    QTest::addColumn<QByteArray>("wire");
    // The rate travels as four bytes, highest first: 38400 is 0x9600, hence 0, 0, 0x96, 0.
    QTest::newRow("baud 38400") << setBaudRate(38400) << bytes({IAC, SB, 44, 1, 0, 0, 0x96, 0, IAC, SE});
    // 65535 is 00 00 FF FF. Each FF of the value is doubled, which gives four IAC bytes, and the
    // fifth belongs to the closing IAC SE. Without doubling, the value could be taken for the end
    // of the command.
    QTest::newRow("baud with 0xFF bytes")
        << setBaudRate(0xFFFF) << bytes({IAC, SB, 44, 1, 0, 0, IAC, IAC, IAC, IAC, IAC, SE});
    QTest::newRow("data size 8") << setByte(ComPort::SetDataSize, 8) << bytes({IAC, SB, 44, 2, 8, IAC, SE});
    QTest::newRow("DTR off") << setByte(ComPort::SetControl, value::DtrOff)
                             << bytes({IAC, SB, 44, 5, 9, IAC, SE});
    QTest::newRow("RTS off") << setByte(ComPort::SetControl, value::RtsOff)
                             << bytes({IAC, SB, 44, 5, 12, IAC, SE});
    QTest::newRow("purge both") << setByte(ComPort::PurgeData, value::PurgeBoth)
                                << bytes({IAC, SB, 44, 12, 3, IAC, SE});
    // Both rows below share this session, and start() runs while the rows are being built. The
    // first call returns the requests and the second nothing, so the order of the two rows
    // matters.
    Session s;
    QTest::newRow("opening negotiation")
        << s.start() << bytes({IAC, WILL, 0, IAC, DO, 0, IAC, WILL, 3, IAC, DO, 3, IAC, WILL, 44});
    QTest::newRow("asked once only") << s.start() << QByteArray();
}

void TestTelnet::builtCommandsAreExact() {
    QFETCH(QByteArray, built);
    QFETCH(QByteArray, wire);
    QCOMPARE(built.toHex(' '), wire.toHex(' '));
}

void TestTelnet::feedSeparatesDataFromCommands_data() {
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<bool>("started");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("plain reply") << QByteArray("<OK;822;Depo>\r\n") << true << QByteArray("<OK;822;Depo>\r\n")
                                 << QByteArray();
    QTest::newRow("escaped 0xFF is one byte")
        << QByteArray("<\xff\xff>") << true << QByteArray("<\xff>") << QByteArray();
    QTest::newRow("NOP, GA and DM carry nothing")
        << (QByteArray("a") + bytes({IAC, NOP, IAC, GA, IAC, DM}) + "b") << true << QByteArray("ab")
        << QByteArray();
    QTest::newRow("echo offered is refused")
        << (bytes({IAC, WILL, 1}) + "x") << true << QByteArray("x") << bytes({IAC, DONT, 1});
    QTest::newRow("terminal type asked is refused")
        << bytes({IAC, DO, 24}) << true << QByteArray() << bytes({IAC, WONT, 24});
    // This session was not started, so the offer is news to it and needs an answer. After start()
    // the same WILL would only confirm our own DO and get no reply.
    QTest::newRow("binary offered unasked is taken")
        << bytes({IAC, WILL, 0}) << false << QByteArray() << bytes({IAC, DO, 0});
    // The IAC IAC in the middle is one escaped byte of the content, not an end; only IAC SE closes
    // it. A parser that stopped at the first IAC would leak the 7 into the data.
    QTest::newRow("subnegotiation of another option is dropped")
        << (bytes({IAC, SB, 24, 1, IAC, IAC, 7, IAC, SE}) + "ok") << true << QByteArray("ok") << QByteArray();
    // The session has asked for binary but the server has not agreed yet, so the NUL after CR is
    // still padding and is removed. The next row adds the agreement, and the NUL then counts as
    // data.
    QTest::newRow("CR NUL outside binary is CR")
        << QByteArray("a\r\0b", 4) << true << QByteArray("a\rb") << QByteArray();
    QTest::newRow("CR NUL in binary is kept") << (bytes({IAC, WILL, 0}) + QByteArray("a\r\0b", 4)) << true
                                              << QByteArray("a\r\0b", 4) << QByteArray();
    // The last 0xFF may begin a command or be half of an escaped pair, so it is neither delivered
    // nor dropped until the next byte comes.
    QTest::newRow("IAC at the very end waits")
        << QByteArray("a\xff") << true << QByteArray("a") << QByteArray();
    // A command other than IAC SE inside the block ends it: the unfinished answer is given up,
    // WILL 1 is handled as usual and gets its DONT, and z is data again. Otherwise a lost ending
    // would swallow everything after it.
    QTest::newRow("subnegotiation never ended, a command inside it")
        << (bytes({IAC, SB, 44, 101, IAC, WILL, 1}) + "z") << true << QByteArray("z")
        << bytes({IAC, DONT, 1});
}

void TestTelnet::feedSeparatesDataFromCommands() {
    QFETCH(QByteArray, in);
    QFETCH(bool, started);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, reply);
    const Fed got = feedEveryWay(in, started);
    QCOMPARE(got.data.toHex(' '), data.toHex(' '));
    QCOMPARE(got.reply.toHex(' '), reply.toHex(' '));
}

void TestTelnet::negotiationWithSer2netAnswersOnlyWhatItMust() {
    Session s;
    s.start();
    QVERIFY(!s.comPortAnswered());
    // This checks the greeting at every cut, in sessions of its own. It is fed to s again below
    // because the option states can be read only from a session that is still there.
    const Fed got = feedEveryWay(kSer2netGreeting, true);
    QByteArray data, reply;
    s.feed(kSer2netGreeting, data, reply);
    // Everything it offers or asks was asked by us already, except its echo, which we do not want.
    QCOMPARE(reply.toHex(' '), bytes({IAC, DONT, 1}).toHex(' '));
    QCOMPARE(got.reply, reply);
    QVERIFY(data.isEmpty());
    // Answered and accepted are separate questions: DO 44 makes both true, while a refusal makes
    // only the first true.
    QVERIFY(s.comPortAnswered());
    QVERIFY(s.comPortAccepted());
    QVERIFY(s.sendingBinary());
    QVERIFY(s.receivingBinary());
    QCOMPARE(s.local(kSuppressGoAhead), Session::State::Yes);
    QCOMPARE(s.remote(kSuppressGoAhead), Session::State::Yes);
    // Echo was refused, so the option must stay off on the server's side although the server
    // offered it.
    QCOMPARE(s.remote(1), Session::State::No);
    // The modem-state notice is kept with the answers: it is no answer to a setting.
    const auto answers = s.takeAnswers();
    QCOMPARE(answers.size(), 1);
    QCOMPARE(answers[0].command, quint8(ComPort::NotifyModemState));
}

void TestTelnet::eachRequestIsAnsweredOnce_data() {
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<QByteArray>("reply");
    // The first DO 0 confirms the WILL 0 sent by start(); the repeats change nothing. Replying to
    // a repeat could set two ends answering each other without end.
    QTest::newRow("agreement repeated") << bytes({IAC, DO, 0, IAC, DO, 0, IAC, DO, 0}) << QByteArray();
    // A refused option stays off, so each new DO is again a request to change it and gets its own
    // WONT.
    QTest::newRow("unwanted asked three times") << bytes({IAC, DO, 24, IAC, DO, 24, IAC, DO, 24})
                                                << bytes({IAC, WONT, 24, IAC, WONT, 24, IAC, WONT, 24});
    // The first DO 3 confirms our offer silently. The first DONT turns the option off and is
    // acknowledged with WONT; the second finds it off and gets nothing. The last DO is a new
    // request, so WILL is sent.
    QTest::newRow("agreed, then stopped, then again")
        << bytes({IAC, DO, 3, IAC, DONT, 3, IAC, DONT, 3, IAC, DO, 3}) << bytes({IAC, WONT, 3, IAC, WILL, 3});
    QTest::newRow("remote echo offered twice")
        << bytes({IAC, WILL, 1, IAC, WILL, 1}) << bytes({IAC, DONT, 1, IAC, DONT, 1});
    // Both are answers to requests that start() sent: DONT 44 to our WILL 44 and WONT 0 to our DO
    // 0. They close the matter, so nothing goes back.
    QTest::newRow("refusal of what we asked is not answered")
        << bytes({IAC, DONT, 44, IAC, WONT, 0}) << QByteArray();
}

void TestTelnet::eachRequestIsAnsweredOnce() {
    QFETCH(QByteArray, in);
    QFETCH(QByteArray, reply);
    const Fed got = feedEveryWay(in, true);
    QCOMPARE(got.reply.toHex(' '), reply.toHex(' '));
    QVERIFY(got.data.isEmpty());
}

void TestTelnet::refusedComPortOptionIsTold() {
    Session s;
    s.start();
    QByteArray data, reply;
    // Agreement on binary says nothing about option 44, so the session must still count as
    // unanswered after it. Only the DONT 44 below settles the question.
    s.feed(bytes({IAC, DO, 0, IAC, WILL, 0}), data, reply);
    QVERIFY(!s.comPortAnswered());
    s.feed(bytes({IAC, DONT, 44}), data, reply);
    QVERIFY(s.comPortAnswered());
    QVERIFY(!s.comPortAccepted());
    QVERIFY(reply.isEmpty());
}

void TestTelnet::answersAreParsedWithTheirValues() {
    Session s;
    s.start();
    QByteArray data, reply;
    s.feed(kSer2netAnswers, data, reply);
    QVERIFY(data.isEmpty());
    QVERIFY(reply.isEmpty());
    const QList<ComPortAnswer> answers = s.takeAnswers();
    // The server numbers its answers 100 above the commands, and the parser takes that off: 112 on
    // the wire is listed as 12 and 101 as 1. The order of arrival is kept.
    const QList<ComPortAnswer> expected{{12, bytes({3})}, {1, bytes({0, 0, 0x96, 0})},
                                        {2, bytes({8})},  {3, bytes({1})},
                                        {4, bytes({1})},  {5, bytes({1})}};
    QCOMPARE(answers, expected);
    // The value bytes 0, 0, 0x96, 0 are read highest first: 0x96 * 256 = 38400. The purge answer
    // is no baud answer, so it reads as 0.
    QCOMPARE(baudOf(answers[1]), 38400u);
    QCOMPARE(baudOf(answers[0]), 0u);
    // Taking the answers empties the list, so each one is handed out once and an old answer cannot
    // be mistaken for that of a later setting.
    QVERIFY(s.takeAnswers().isEmpty());
    // An escaped 0xFF inside a value is one byte of it.
    s.feed(bytes({IAC, SB, 44, 101, 0, 0, IAC, IAC, IAC, IAC, IAC, SE}), data, reply);
    QCOMPARE(baudOf(s.takeAnswers().value(0)), 0xFFFFu);
}

void TestTelnet::signatureIsGivenOnEachRequest() {
    Session s;
    s.start();
    QByteArray data, reply;
    const QByteArray ask = bytes({IAC, SB, 44, 0, IAC, SE});
    // Two requests in one feed must give two replies. Command 0 with no text after it is a request
    // for our signature, unlike the option requests, which are answered only on a change.
    s.feed(ask + ask, data, reply);
    const QByteArray one = comPortCommand(ComPort::Signature, Session::kSignature);
    QCOMPARE(reply, one + one);
    // The server's own signature, sent unasked, is no request.
    reply.clear();
    // Code 100 is the server telling its own signature. Its text must end up neither in the reply
    // nor in the data.
    s.feed(bytes({IAC, SB, 44, 100}) + "ser2net" + bytes({IAC, SE}), data, reply);
    QVERIFY(reply.isEmpty());
    QVERIFY(data.isEmpty());
}

void TestTelnet::overlongSubnegotiationIsDroppedAndDataGoesOn() {
    Session s;
    s.start();
    QByteArray data, reply;
    // The content is four times the length kept, yet its end must still be recognised. The whole
    // answer is dropped instead of being cut short, so no false value comes out, and the bytes
    // after IAC SE are delivered as data.
    QByteArray in = bytes({IAC, SB, 44, 101});
    in += QByteArray(Session::kMaxSubnegotiation * 4, '\x01');
    in += bytes({IAC, SE});
    in += "<OK>";
    s.feed(in, data, reply);
    QCOMPARE(data, QByteArray("<OK>"));
    QVERIFY(s.takeAnswers().isEmpty());
}

std::unique_ptr<QObject> makeTelnetTests() {
    return std::make_unique<TestTelnet>();
}

#include "tst_telnet.moc"
