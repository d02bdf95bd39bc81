#pragma once
// The simulated unit served on a pseudo-terminal: a serial client opens the slave side (its path is
// slavePath()) as it would a real port. Received bytes wake a socket notifier on the master; reply chunks
// are written when they fall due, on a timer to the microsecond (a timerfd), so that even one byte each
// 260 us keeps the line's pace. Nothing runs while no command is in flight.
#include "sim/simunit.h"

#include <QObject>
#include <QSocketNotifier>

#include <map>
#include <utility>

namespace zn::sim {

class PtyServer : public QObject {
    Q_OBJECT
  public:
    explicit PtyServer(SimUnit& unit, QObject* parent = nullptr);
    ~PtyServer() override;

    // Opens the master, sets the slave to raw mode at 38400 baud. False with *error set on failure.
    bool open(QString* error);
    QString slavePath() const { return m_slavePath; }
    // Prints every command received, and the fault applied to it, to stderr.
    void setVerbose(bool on) { m_verbose = on; }

  signals:
    // The unit's line went away: the master is closed, clients see a hang-up.
    void lineGone();

  private:
    void onReadable();
    void onWritable();
    void play(const ReplyPlan& plan);
    void send(const QByteArray& bytes);
    void hangUp();
    // Runs what has fallen due and sets the timer for what comes next.
    void onTimer();
    void armTimer();
    struct Due {
        QByteArray bytes;
        bool hangUp = false;
    };

    SimUnit& m_unit;
    int m_master = -1;
    int m_slave = -1; // kept open so the master sees no hang-up while no client is connected
    QString m_slavePath;
    QSocketNotifier* m_readNotifier = nullptr;
    QSocketNotifier* m_writeNotifier = nullptr;
    int m_timer = -1; // timerfd on the monotonic clock
    QSocketNotifier* m_timerNotifier = nullptr;
    std::map<std::pair<qint64, quint64>, Due> m_due; // (monotonic ns, order) -> what to do
    quint64 m_seq = 0;
    qint64 m_lineFreeAt = 0; // monotonic ns when the last reply scheduled is through
    QByteArray m_out;        // bytes the master could not take yet
    bool m_verbose = false;
};

} // namespace zn::sim
