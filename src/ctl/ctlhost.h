#pragma once
// zn580ctl's face for a long operation: status texts one per line on standard error, a progress bar there
// when it is a terminal and a short progress line every few seconds when it is not (a script, a log file),
// and with --verbose the terminal log (passwords masked) instead of the bare texts. It also keeps the
// parameters that failed, so that the run can name them at its end.
#include "protocol/terminallog.h"
#include "transfer/host.h"

#include <QList>
#include <QTextStream>
#include <functional>

namespace zn::ctl {

class CtlHost : public TransferHost {
  public:
    static constexpr qint64 kProgressLineMs = 5000;

    // clockMs gives the time the progress lines are spaced by (the exchange's waiter in the program, a
    // virtual clock in tests).
    CtlHost(QTextStream& err, bool terminal, bool verbose, std::function<qint64()> clockMs);

    void showStatus(const QString& text) override;
    void setProgress(int position, int maximum) override;
    void processEvents() override;
    void setReadWriteEnabled(bool) override {}
    void suspendTables(bool) override {}
    bool PortAcik() const override { return portOpen ? portOpen() : false; }
    void itemFailed(const TransferItem& item) override { m_failed.append(item); }

    // Prints every log entry as it is appended (verbose mode).
    void follow(TerminalLog& log);
    // A line of zn580ctl's own between the status texts (the bar, if shown, is drawn again after it).
    void say(const QString& line);
    // The run is being stopped (Ctrl+C, a unit that does not answer): the status texts of the groups that
    // are only passed over, and the final text of the core, are no longer printed; the last line will say
    // how the run ended.
    void stopping() { m_stopping = true; }
    // Prints a progress line when one is due (not a terminal, every kProgressLineMs). The program also calls
    // it from a timer, so a long wait for a silent unit is not silent.
    void tick();

    const QList<TransferItem>& failedItems() const { return m_failed; }

    std::function<bool()> portOpen;

  private:
    void clearBar();
    void drawBar();
    int percent() const { return m_maximum > 0 ? int(qint64(m_position) * 100 / m_maximum) : 0; }

    QTextStream& m_err;
    bool m_terminal;
    bool m_verbose;
    std::function<qint64()> m_clock;
    bool m_barShown = false;
    bool m_stopping = false;
    int m_position = 0;
    int m_maximum = 0;
    qint64 m_lastLine = 0;
    QString m_status; // the last status text, shown in the progress line
    QList<TransferItem> m_failed;
};

} // namespace zn::ctl
