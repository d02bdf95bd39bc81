#pragma once
// The programs as processes for the end-to-end tests: zn580-sim on its pseudo-terminal and zn580ctl run as a
// portable copy of its own, with what it printed, its exit status, wall time and CPU.
#include "configfile/profile.h"
#include "testhelpers.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <sys/resource.h>

namespace e2e {

using namespace testhelpers;

// zn580-sim on its own pseudo-terminal, stopped when the test ends.
class Sim {
  public:
    explicit Sim(const QStringList& args = {}) {
        m_proc.start(QStringLiteral(ZN580_SIM), args);
        if (m_proc.waitForReadyRead(5000)) m_path = QString::fromLocal8Bit(m_proc.readLine()).trimmed();
    }
    ~Sim() {
        m_proc.terminate();
        if (!m_proc.waitForFinished(3000)) m_proc.kill();
    }
    const QString& path() const { return m_path; }
    // What the simulator printed on standard error so far (with --verbose: every command received).
    QString printed() {
        m_err += QString::fromLocal8Bit(m_proc.readAllStandardError());
        return m_err;
    }
    // Waits up to ms for more output.
    void waitForOutput(int ms) { m_proc.waitForReadyRead(ms); }

  private:
    QString m_err;
    QProcess m_proc;
    QString m_path;
};

struct Run {
    int status = -1;
    QString err;
    double cpuSeconds = 0;
    qint64 wallMs = 0;
};

inline double childCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// zn580ctl copied into a folder of the run's own as a portable set-up, so the program settings it keeps
// beside itself stay out of the build tree and the user's folder; settings, when given, are written there
// first.
inline QString privateCtl(const QByteArray& settings = {}) {
    static QTemporaryDir dir;
    static int n = 0;
    const QString folder = dir.filePath(QString::number(++n));
    QDir().mkpath(folder);
    const QString program = folder + QStringLiteral("/zn580ctl");
    QFile::copy(QStringLiteral(ZN580_CTL), program);
    QFile(folder + u'/' + QLatin1StringView(zn::kPortableMarker)).open(QIODevice::WriteOnly);
    if (!settings.isEmpty()) writeFile(folder + QStringLiteral("/zn580.ini"), settings);
    return program;
}

inline Run ctl(const QStringList& args, int timeoutMs = 60000, const QString& program = privateCtl()) {
    QProcess p;
    Run r;
    const double cpuBefore = childCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    // The backups of a complete read go into a data folder beside the program, not the user's.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), QFileInfo(program).absolutePath() + QStringLiteral("/data"));
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        r.err = QStringLiteral("zn580ctl did not finish");
        return r;
    }
    r.wallMs = wall.elapsed();
    r.cpuSeconds = childCpuSeconds() - cpuBefore;
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace e2e
