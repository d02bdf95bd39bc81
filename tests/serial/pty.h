#pragma once
// A real pseudo-terminal for the serial tests: the test holds the master side, TComPort opens the slave
// path like any serial device. Master ioctls on termios reach the slave's settings.
#include <QByteArray>
#include <QString>
#include <functional>
#include <termios.h>

class Pty {
  public:
    Pty();
    ~Pty();
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    bool isValid() const { return m_master >= 0; }
    QString slavePath() const { return m_slavePath; }
    int master() const { return m_master; }

    // Writes all of data into the slave's input in one call.
    void write(const QByteArray& data);
    // What the slave has sent, until count bytes have come or nothing came for idleMs.
    QByteArray read(qsizetype count, int idleMs = 1000);
    // Bytes the slave has sent that are waiting at the master.
    int pending() const;
    // The far side goes away: the slave sees a hang-up.
    void closeMaster();
    // The slave's current line settings.
    termios slaveSettings() const;

  private:
    int m_master = -1;
    QString m_slavePath;
};

// Threads this process has now.
int threadCount();
// Runs body in a child process that leads a new session and has no controlling terminal yet (body can
// give it one), and returns the text body returned; a note of what went wrong if the child failed.
QString inNewSession(const std::function<QString()>& body);
// CPU time this process has used, in nanoseconds (all threads).
qint64 processCpuNs();
