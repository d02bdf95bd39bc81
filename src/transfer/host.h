#pragma once
// What a long operation needs of whoever runs it: the window shows it, zn580ctl prints it, tests record it.
#include <QString>

namespace zn {

class TerminalLog;

class TransferHost {
  public:
    virtual ~TransferHost() = default;
    // The status line.
    virtual void showStatus(const QString& text) = 0;
    // The progress bar.
    virtual void setProgress(int position, int maximum) = 0;
    // Lets pending window messages run: clicks such as "İptal" and port events arrive here.
    virtual void processEvents() = 0;
    // Enables or disables "Oku" and "Yaz".
    virtual void setReadWriteEnabled(bool enabled) = 0;
    // Suspends or resumes the grids' updating from the tables around bulk changes.
    virtual void suspendTables(bool suspended) = 0;
    // True while the port is open.
    virtual bool PortAcik() const = 0;
};

// The status message every long operation gives: the status line, one line of the terminal log, then
// pending window messages.
void Bilgi(TransferHost& host, TerminalLog& log, const QString& text);

} // namespace zn
