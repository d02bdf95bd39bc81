#pragma once
// The "Terminal" page: the log Memo1 (read-only, lime on black, a fixed-pitch font) with its one-item
// context menu "Temizle", and below it the check box chterminal that switches the echo of the exchanges.
// Entries of the terminal log are queued and appended in batches, so a read-all's 2,700 lines cost the
// transfer nothing noticeable, and the view follows the end only while the user is at the bottom.
#include <QStringList>
#include <QTimer>
#include <QWidget>

class QCheckBox;
class QMenu;
class QPlainTextEdit;

namespace zn {
class TerminalLog;
}

namespace zn::ui {

class TerminalPage : public QWidget {
    Q_OBJECT
  public:
    TerminalPage(TerminalLog& log, QWidget* parent = nullptr);

    QPlainTextEdit* memo() const { return m_memo; }
    QCheckBox* echo() const { return m_echo; }
    QMenu* menu() const { return m_menu; }
    // Appends what is queued now (the batch timer does this on its own).
    void flush();

  signals:
    void echoChanged(bool on);

  private:
    void queue(const QString& entry);
    void clearView();
    void showMenu(const QPoint& pos);

    TerminalLog& m_log;
    QPlainTextEdit* m_memo;
    QCheckBox* m_echo;
    QMenu* m_menu;
    QStringList m_pending;
    QTimer m_flushTimer;
};

} // namespace zn::ui
