#pragma once
// The "Terminal" page: the log Memo1 (read-only, lime on black, a fixed-pitch font) with its context menu
// ("Temizle", and "Kaydet..." which saves the log as text, passwords masked as the log holds them), and
// below it the check box chterminal that switches the echo of the exchanges, how many lines the log holds
// and a "Kaydet..." button.
// Entries of the terminal log are queued and appended in batches, so a read-all's 2,700 lines cost the
// transfer nothing noticeable, and the view follows the end only while the user is at the bottom.
#include <QStringList>
#include <QTimer>
#include <QWidget>

class QCheckBox;
class QFileDialog;
class QLabel;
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
    QLabel* lineCountLabel() const { return m_lines; }
    // "Kaydet...": asks for a file and writes the log into it as UTF-8 text, one line per line.
    void saveLog();
    // The log as saveLog writes it.
    QString logText() const;
    // Appends what is queued now (the batch timer does this on its own).
    void flush();

  signals:
    void echoChanged(bool on);

  private:
    void queue(const QString& entry);
    void clearView();
    void showMenu(const QPoint& pos);
    void showLineCount();

    TerminalLog& m_log;
    QPlainTextEdit* m_memo;
    QCheckBox* m_echo;
    QMenu* m_menu;
    QLabel* m_lines;
    QFileDialog* m_saveDialog = nullptr;
    QStringList m_pending;
    QTimer m_flushTimer;
};

} // namespace zn::ui
