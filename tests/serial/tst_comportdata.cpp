// Data through TComPort on a real pseudo-terminal: both directions, terminated lines, closing from a
// handler and the far side going away. Waits are QTRY polls that end as soon as the event has come.
#include "portfixture.h"

#include <QElapsedTimer>
#include <QTest>
#include <memory>
#include <thread>

using namespace zn;

class TestComPortData : public QObject {
    Q_OBJECT
  private slots:
    void allByteValuesSurviveBothWays();
    void longTextIsWrittenCompletely();
    void sendWhileClosedWritesNothing();
    void termModeDeliversOneLinePerReceiveEvent();
    void termModeJoinsPartsAcrossReceiveEvents();
    void partLineOfEarlierConnectionIsDropped();
    void closeFromInsideReceiveCallBackDoesNotHang();
    void farSideHangUpClosesPortWithoutSpinning();
};

void TestComPortData::allByteValuesSurviveBothWays() {
    PortFixture f;
    QCOMPARE(openError(f.port), QString());
    const QByteArray bytes = allByteValues();
    f.pty.write(bytes);
    QTRY_COMPARE(f.receivedBytes().size(), bytes.size());
    QCOMPARE(f.receivedBytes(), bytes);
    f.port.SendString(bytes);
    QCOMPARE(f.pty.read(bytes.size()), bytes);
}

// Far more than the terminal's queues hold: the non-blocking descriptor fills up again and again.
void TestComPortData::longTextIsWrittenCompletely() {
    PortFixture f;
    QCOMPARE(openError(f.port), QString());
    QByteArray text;
    for (int i = 0; i < 1024; ++i)
        text += allByteValues();
    QByteArray arrived;
    std::thread reader([&] { arrived = f.pty.read(text.size(), 3000); });
    f.port.SendString(text);
    reader.join();
    QCOMPARE(arrived.size(), text.size());
    QVERIFY(arrived == text);
}

void TestComPortData::sendWhileClosedWritesNothing() {
    PortFixture f;
    f.port.SendString("never opened");
    QCOMPARE(openError(f.port), QString());
    f.port.Close();
    f.port.SendString("after close");
    QCOMPARE(f.pty.pending(), 0);
    QVERIFY(!f.port.IsOpen());
}

void TestComPortData::termModeDeliversOneLinePerReceiveEvent() {
    PortFixture f(rmTERM);
    QCOMPARE(openError(f.port), QString());
    f.pty.write("one\r\ntwo\r\n");
    QTRY_VERIFY(!f.received.isEmpty());
    QCOMPARE(f.received, QList<QByteArray>{"one\r\n"});
    // The second line comes with the next receive event.
    f.pty.write("t");
    QTRY_COMPARE(f.received.size(), 2);
    QCOMPARE(f.received.at(1), QByteArray("two\r\n"));
    f.pty.write("hree\r\n");
    QTRY_COMPARE(f.received.size(), 3);
    QCOMPARE(f.received.at(2), QByteArray("three\r\n"));
}

void TestComPortData::termModeJoinsPartsAcrossReceiveEvents() {
    PortFixture f(rmTERM);
    f.port.setTerminator(QStringLiteral("#62")); // ">"
    QCOMPARE(openError(f.port), QString());
    f.pty.write("<A>\r\n<B"); // the first line proves this chunk was read; "\r\n<B" stays behind
    QTRY_COMPARE(f.received, QList<QByteArray>{"<A>"});
    f.pty.write("\r[OK]>");
    QTRY_COMPARE(f.received.size(), 2);
    QCOMPARE(f.received.at(1), QByteArray("\r\n<B\r[OK]>"));
}

void TestComPortData::partLineOfEarlierConnectionIsDropped() {
    PortFixture f(rmTERM);
    QCOMPARE(openError(f.port), QString());
    f.pty.write("old\r\nstale");
    QTRY_COMPARE(f.received, QList<QByteArray>{"old\r\n"});
    f.port.Close();
    QCOMPARE(openError(f.port), QString());
    f.pty.write("new\r\n");
    QTRY_COMPARE(f.received.size(), 2);
    QCOMPARE(f.received.at(1), QByteArray("new\r\n"));
}

// A handler that closes the port runs while the worker waits for it: Close must not wait for the worker.
void TestComPortData::closeFromInsideReceiveCallBackDoesNotHang() {
    PortFixture f;
    f.port.ReceiveCallBack = [&](const QByteArray& data) {
        f.received << data;
        f.port.Close();
    };
    QCOMPARE(openError(f.port), QString());
    f.pty.write("bye");
    QTRY_COMPARE(f.closes, 1);
    QCOMPARE(f.received, QList<QByteArray>{"bye"});
    QVERIFY(!f.port.IsOpen());
    // The worker ends once the handler has returned and lets the device go.
    QTRY_COMPARE(workerThreads(), 0);
    QTRY_VERIFY(tryOpen(f.port));
}

void TestComPortData::farSideHangUpClosesPortWithoutSpinning() {
    PortFixture f;
    QCOMPARE(openError(f.port), QString());
    f.pty.write("last words");
    QTRY_COMPARE(f.receivedBytes(), QByteArray("last words"));

    f.pty.closeMaster();
    QElapsedTimer wall;
    wall.start();
    const qint64 cpuStart = processCpuNs();
    QTRY_VERIFY_WITH_TIMEOUT(f.closes == 1, 1000);
    QVERIFY(!f.port.IsOpen());
    // A measuring window, not a wait for an event: a worker spinning on the hang-up would burn it all.
    while (wall.elapsed() < 300)
        QTest::qWait(20);
    const qint64 cpuNs = processCpuNs() - cpuStart;
    const qint64 wallNs = wall.nsecsElapsed();
    QVERIFY2(cpuNs * 5 < wallNs,
             qPrintable(QStringLiteral("CPU %1 ms in %2 ms").arg(cpuNs / 1e6).arg(wallNs / 1e6)));
    QCOMPARE(f.received.size(), 1); // nothing invented after the hang-up
    QCOMPARE(f.closes, 1);
    QTRY_COMPARE(workerThreads(), 0); // a thread may take a moment to leave after it is joined
}

std::unique_ptr<QObject> makeComPortDataTests() {
    return std::make_unique<TestComPortData>();
}

#include "tst_comportdata.moc"
