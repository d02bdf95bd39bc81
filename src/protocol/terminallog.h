#pragma once
// The terminal log: every command, reply and status message, as whole entries appended at the end. An entry
// may hold several lines (a reply's continuation lines are indented by a TAB); the size limit counts lines.
#include <QObject>
#include <QStringList>

namespace zn {

class TerminalLog : public QObject {
    Q_OBJECT
  public:
    static constexpr qsizetype kMaxLines = 50000;

    void append(const QString& entry);
    // "Temizle".
    void clear();
    // Called as each received chunk arrives: a log of more than kMaxLines lines is emptied whole.
    void enforceLimit();

    qsizetype lineCount() const { return m_lineCount; }
    const QStringList& entries() const { return m_entries; }

  signals:
    void appended(const QString& entry);
    void cleared();

  private:
    QStringList m_entries;
    qsizetype m_lineCount = 0;
};

} // namespace zn
