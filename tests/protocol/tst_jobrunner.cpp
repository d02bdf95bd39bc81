// JobRunner: a job runs on its own stack and each of its waits gives the event loop back; nothing else runs
// inside the job, and the job never runs inside another handler.
#include "protocol/fiber.h"
#include "protocol/jobrunner.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace zn;

class JobRunnerTests : public QObject {
    Q_OBJECT
  private slots:
    // On a virtual clock: the loop gets a turn inside the wait, the clock's event ends it, and the end is
    // told on the thread's own stack.
    void aWaitGivesTheEventLoopATurn() {
        VirtualClock clock;
        JobRunner runner(clock);
        QStringList order;
        bool arrived = false;
        bool finishedOutside = false;
        connect(&runner, &JobRunner::finished, this, [&] { finishedOutside = !Fiber::current(); });
        QVERIFY(runner.start([&] {
            order << QStringLiteral("job starts");
            QTimer::singleShot(0, this, [&] { order << QStringLiteral("the loop ran"); });
            clock.schedule(500, [&] { arrived = true; });
            runner.waitUntil(1000, [&] { return arrived; });
            order << QStringLiteral("job goes on at %1").arg(clock.nowMs());
        }));
        QVERIFY(!runner.start([] {})); // one job at a time
        QSignalSpy ended(&runner, &JobRunner::finished);
        QVERIFY(ended.wait(5000));
        QCOMPARE(order, (QStringList{QStringLiteral("job starts"), QStringLiteral("the loop ran"),
                                     QStringLiteral("job goes on at 500")}));
        QVERIFY(finishedOutside);
        QVERIFY(!runner.running());
    }

    // In real time: a wake() whose condition holds resumes the job long before its deadline; one that does
    // not hold leaves it waiting.
    void wakeResumesTheJobWhenItsConditionHolds() {
        EventLoopWaiter clock;
        JobRunner runner(clock);
        int value = 0;
        qint64 woke = -1;
        runner.start([&] {
            const qint64 from = runner.nowMs();
            runner.waitUntil(from + 60000, [&] { return value == 2; });
            woke = runner.nowMs() - from;
        });
        QTimer::singleShot(5, this, [&] {
            value = 1;
            runner.wake();
        });
        QTimer::singleShot(20, this, [&] {
            value = 2;
            runner.wake();
        });
        QSignalSpy ended(&runner, &JobRunner::finished);
        QVERIFY(ended.wait(30000));
        QVERIFY(woke >= 0 && woke < 60000);
        QCOMPARE(value, 2);
    }

    // A job left waiting when its owner goes is wound down: every wait ends at once and its stack unwinds
    // (the objects on it are destroyed).
    void windDownEndsAWaitingJob() {
        VirtualClock clock;
        bool unwound = false;
        {
            JobRunner runner(clock);
            struct Guard {
                bool& flag;
                ~Guard() { flag = true; }
            };
            runner.start([&] {
                Guard g{unwound};
                for (int i = 0; i < 1000; ++i)
                    runner.waitUntil(clock.nowMs() + 9000, [] { return false; });
            });
            QCoreApplication::processEvents(); // the job starts and waits
            QVERIFY(runner.running());
        }
        QVERIFY(unwound);
    }

    // A wait made outside any job goes to the clock as it is.
    void aWaitOutsideAJobIsTheClocks() {
        VirtualClock clock;
        JobRunner runner(clock);
        bool ran = false;
        clock.schedule(300, [&] { ran = true; });
        runner.waitUntil(1000, [&] { return ran; });
        QVERIFY(ran);
        QCOMPARE(clock.nowMs(), 300);
    }
};

std::unique_ptr<QObject> makeJobRunnerTests() {
    return std::make_unique<JobRunnerTests>();
}

#include "tst_jobrunner.moc"
