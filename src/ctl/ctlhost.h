#pragma once
// zn580ctl's face for a long operation: status texts one per line on standard error, a progress bar there
// when it is a terminal, and with --verbose the terminal log (passwords masked) instead of the bare texts.
#include "protocol/terminallog.h"
#include "transfer/host.h"

#include <QTextStream>
#include <functional>

namespace zn::ctl {

class CtlHost : public TransferHost {
  public:
    CtlHost(QTextStream& err, bool progressBar, bool verbose);

    void showStatus(const QString& text) override;
    void setProgress(int position, int maximum) override;
    void processEvents() override;
    void setReadWriteEnabled(bool) override {}
    void suspendTables(bool) override {}
    bool PortAcik() const override { return portOpen ? portOpen() : false; }

    // Prints every log entry as it is appended (verbose mode).
    void follow(TerminalLog& log);

    std::function<bool()> portOpen;

  private:
    void clearBar();
    void drawBar();

    QTextStream& m_err;
    bool m_bar;
    bool m_verbose;
    bool m_barShown = false;
    int m_position = 0;
    int m_maximum = 0;
};

} // namespace zn::ctl
