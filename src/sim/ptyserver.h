#pragma once
// The simulated unit served on a pseudo-terminal: a serial client opens the slave side (its path is
// slavePath()) as it would a real port. Received bytes wake a socket notifier on the master; reply chunks
// are written when their single-shot timers fire. Nothing runs while no command is in flight.
#include "sim/simunit.h"

#include <QObject>
#include <QSocketNotifier>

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

    SimUnit& m_unit;
    int m_master = -1;
    int m_slave = -1; // kept open so the master sees no hang-up while no client is connected
    QString m_slavePath;
    QSocketNotifier* m_readNotifier = nullptr;
    QSocketNotifier* m_writeNotifier = nullptr;
    QByteArray m_out; // bytes the master could not take yet
    bool m_verbose = false;
};

} // namespace zn::sim
