// Data through TComPort on a real pseudo-terminal: both directions, terminated lines, closing from a
// handler and the far side going away. Waits are QTRY polls that end as soon as the event has come.
#include "portfixture.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QThread>
#include <QTimer>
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
    void bytesWaitingBeforeOpeningAreNeverDelivered_data();
    void bytesWaitingBeforeOpeningAreNeverDelivered();
    void closeFromInsideReceiveCallBackDoesNotHang();
    void reopenFromInsideReceiveCallBackReceivesOnNewOpening();
    void receivingRunsOnOwningThreadWithoutAnotherThread();
    void handlerThatProcessesEventsIsNotEnteredAgain();
    void silentOpenPortUsesNoCpu();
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

// Bytes that came while nobody held the port belong to no exchange of this connection.
void TestComPortData::bytesWaitingBeforeOpeningAreNeverDelivered_data() {
    QTest::addColumn<bool>("openedBefore");
    QTest::newRow("before the first opening") << false;
    QTest::newRow("between a close and the next opening") << true;
}

void TestComPortData::bytesWaitingBeforeOpeningAreNeverDelivered() {
    QFETCH(bool, openedBefore);
    PortFixture f;
    if (openedBefore) {
        QCOMPARE(openError(f.port), QString());
        f.port.Close();
    }
    f.pty.write("<stale reply [OK]>");
    QCOMPARE(openError(f.port), QString());
    f.pty.write("fresh");
    // Exactly these bytes: the stale ones would come before them.
    QTRY_COMPARE(f.receivedBytes(), QByteArray("fresh"));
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
    QVERIFY(tryOpen(f.port)); // the device was let go at once
}

// Closing and opening again inside a handler: the second opening is watched, the first one's end is not
// taken for a hang-up of the second.
void TestComPortData::reopenFromInsideReceiveCallBackReceivesOnNewOpening() {
    PortFixture f;
    bool reopened = false;
    f.port.ReceiveCallBack = [&](const QByteArray& data) {
        f.received << data;
        if (reopened) return;
        reopened = true;
        f.port.Close();
        QVERIFY(tryOpen(f.port));
    };
    QCOMPARE(openError(f.port), QString());
    f.pty.write("first");
    QTRY_COMPARE(f.opens, 2);
    f.pty.write("second");
    QTRY_COMPARE(f.receivedBytes(), QByteArray("firstsecond"));
    QVERIFY(f.port.IsOpen());
    QCOMPARE(f.closes, 1);
}

void TestComPortData::receivingRunsOnOwningThreadWithoutAnotherThread() {
    const int threadsBefore = threadCount();
    PortFixture f;
    QList<QThread*> threads;
    f.port.ReceiveCallBack = [&](const QByteArray& data) {
        f.received << data;
        threads << QThread::currentThread();
    };
    QCOMPARE(openError(f.port), QString());
    QCOMPARE(threadCount(), threadsBefore);
    for (const char* piece : {"a", "b", "c"}) {
        f.pty.write(piece);
        QTRY_VERIFY(f.receivedBytes().endsWith(piece));
    }
    QCOMPARE(f.receivedBytes(), QByteArray("abc"));
    QCOMPARE(threads, QList<QThread*>(f.received.size(), QThread::currentThread()));
    QCOMPARE(threadCount(), threadsBefore);
}

// A handler that processes events (as a status message does) gets no second receive event inside itself:
// the bytes that came meanwhile wait in the driver and are delivered once it has returned.
void TestComPortData::handlerThatProcessesEventsIsNotEnteredAgain() {
    PortFixture f;
    int depth = 0, deepest = 0;
    f.port.ReceiveCallBack = [&](const QByteArray& data) {
        deepest = std::max(deepest, ++depth);
        f.received << data;
        if (data == "first") {
            f.pty.write("second");
            QTest::qWait(100); // processes events while the bytes are waiting
            f.received << "|";
        }
        --depth;
    };
    QCOMPARE(openError(f.port), QString());
    f.pty.write("first");
    QTRY_COMPARE(f.receivedBytes(), QByteArray("first|second"));
    QCOMPARE(deepest, 1);
}

// An open port whose line is silent costs nothing: the thread sleeps until the descriptor has something.
void TestComPortData::silentOpenPortUsesNoCpu() {
    PortFixture f;
    QCOMPARE(openError(f.port), QString());
    f.pty.write("wake");
    QTRY_COMPARE(f.receivedBytes(), QByteArray("wake"));
    QEventLoop loop;
    QTimer::singleShot(400, &loop, &QEventLoop::quit);
    QElapsedTimer wall;
    wall.start();
    const qint64 cpuStart = processCpuNs();
    loop.exec();
    const qint64 cpuNs = processCpuNs() - cpuStart;
    QVERIFY2(cpuNs * 20 < wall.nsecsElapsed(),
             qPrintable(QStringLiteral("CPU %1 ms in %2 ms").arg(cpuNs / 1e6).arg(wall.elapsed())));
    QCOMPARE(f.received.size(), 1);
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
}

std::unique_ptr<QObject> makeComPortDataTests() {
    return std::make_unique<TestComPortData>();
}

#include "tst_comportdata.moc"
