#pragma once
// What a long operation needs of whoever runs it: the window shows it, zn580ctl prints it, tests record it.
#include "config/schema.h"

#include <QString>

namespace zn {

class TerminalLog;

// One exchange of a transfer: the parameter number and the setting or table cell it carries (neither for
// parameter 11, which is only shown in the log).
struct TransferItem {
    int parameter = -1;
    Setting setting = Setting::None;
    Table table = Table::Count; // Table::Count for a setting
    int row = -1;               // the row's index in the table
    int field = -1;
};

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
    // A read that gave no usable value (its failure value was stored), or a write the unit did not
    // acknowledge. The run goes on; the window ignores it, zn580ctl names the parameters at the end.
    virtual void itemFailed(const TransferItem&) {}
    // How many of the run's settings (parameters) have been read or sent, of how many: the count a user
    // knows from the question before "Yaz" and from the box of a run that broke off. The progress bar's own
    // scale (setProgress) is the walk's, which holds steps that move nothing.
    virtual void settingsMoved(int /*done*/, int /*total*/) {}
};

// The status message every long operation gives: the status line, one line of the terminal log, then
// pending window messages.
void Bilgi(TransferHost& host, TerminalLog& log, const QString& text);

} // namespace zn
