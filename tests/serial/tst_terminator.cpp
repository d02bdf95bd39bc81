// The terminator text of TComPort: "#" and decimal codes, how it is read back and how bad texts are refused.
#include "serial/comport.h"

#include <QTest>
#include <memory>

using namespace zn;

namespace {
// Checks what TComPort makes of terminator texts: the text form is turned into bytes by
// setTerminator and built again from them by Terminator, so reading back shows which bytes were
// stored. Accepted texts need not read back as written, since codes are cut to a byte and the
// first character is not looked at. Refused texts must throw EComError with one of the two
// messages here and leave CR LF in force. Each row gets a fresh port, and no device is opened.
const QString kIllegal =
    QStringLiteral("Illegal terminator string.\rformat : #<asciicode>#<asciicode>#<...>\rexample: #13#10");
const QString kEmpty = QStringLiteral("Terminator string cannot be empty!");
} // namespace

class TestTerminator : public QObject {
    Q_OBJECT
  private slots:
    void isCrLfAfterConstruction();
    void textReadsBackAsCodes_data();
    void textReadsBackAsCodes();
    void badTextThrowsAndLeavesCrLf_data();
    void badTextThrowsAndLeavesCrLf();
};

void TestTerminator::isCrLfAfterConstruction() {
    TComPort port;
    QCOMPARE(port.Terminator(), QStringLiteral("#13#10"));
    QCOMPARE(port.ReceiveMode(), rmTERM);
}

void TestTerminator::textReadsBackAsCodes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("readBack");
    QTest::newRow("crlf") << "#13#10"
                          << "#13#10";
    QTest::newRow("one byte") << "#62"
                              << "#62";
    QTest::newRow("nul and 255") << "#0#255"
                                 << "#0#255";
    // Only the low byte of a code is stored: 300 = 256 + 44, so #300 reads back as #44. In the
    // next row -1 has all bits set, and its low byte is 255.
    QTest::newRow("low 8 bits of a big code") << "#300"
                                              << "#44";
    QTest::newRow("negative code wraps") << "#-1"
                                         << "#255";
    QTest::newRow("first character is skipped whatever it is") << "x13#10"
                                                               << "#13#10";
    QTest::newRow("trailing hash adds nothing") << "#13#"
                                                << "#13";
}

void TestTerminator::textReadsBackAsCodes() {
    QFETCH(QString, text);
    QFETCH(QString, readBack);
    TComPort port;
    port.setTerminator(text);
    QCOMPARE(port.Terminator(), readBack);
}

void TestTerminator::badTextThrowsAndLeavesCrLf_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("letters") << "#13#x" << kIllegal;
    // A hash separates codes, so two together leave an empty piece between them, which is no
    // number. A hash at the very end is accepted instead, as the trailing row above shows.
    QTest::newRow("empty piece between hashes") << "#13##10" << kIllegal;
    QTest::newRow("hex is not decimal") << "#0x0D" << kIllegal;
    // The number is larger than the 2147483647 an int holds, so the conversion fails before any
    // cutting to a byte could happen.
    QTest::newRow("beyond int") << "#99999999999" << kIllegal;
    // The first character is skipped, so nothing is left and the text counts as empty, not as
    // malformed.
    QTest::newRow("lone hash") << "#" << kEmpty;
    QTest::newRow("empty text") << "" << kEmpty;
}

void TestTerminator::badTextThrowsAndLeavesCrLf() {
    QFETCH(QString, text);
    QFETCH(QString, message);
    TComPort port;
    port.setTerminator(QStringLiteral("#62")); // something other than CR LF beforehand
    try {
        port.setTerminator(text);
        QFAIL("no EComError");
    } catch (const EComError& e) {
        QCOMPARE(e.message(), message);
        // what() must carry the same text as message(), for handlers that catch the exception only
        // as a standard one.
        QCOMPARE(QString::fromStdString(e.what()), message);
    }
    // The refused text does not leave the earlier #62 in place: the port falls back to CR LF, so a
    // caller that catches the error must set its own terminator again.
    QCOMPARE(port.Terminator(), QStringLiteral("#13#10"));
}

std::unique_ptr<QObject> makeTerminatorTests() {
    return std::make_unique<TestTerminator>();
}

#include "tst_terminator.moc"
