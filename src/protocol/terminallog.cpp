/*
 * Keeps a running line count beside the entries, so checking the limit never has to rescan the
 * text.
 */
#include "protocol/terminallog.h"

namespace zn {

void TerminalLog::append(const QString& entry) {
    m_entries.append(entry);
    m_lineCount += 1 + entry.count(u'\n');
    emit appended(entry);
}

void TerminalLog::clear() {
    m_entries.clear();
    m_lineCount = 0;
    emit cleared();
}

void TerminalLog::enforceLimit() {
    if (m_lineCount > kMaxLines) clear();
}

} // namespace zn
