#pragma once
// Every message box and file dialog of the window goes through here. In tests a DialogScript answers them
// instead of a person: the next file name or button is taken from its queue and every message is recorded,
// so no test waits on a live modal dialog.
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>
#include <deque>
#include <functional>

class QDialog;

namespace zn {
class Waiter;
}

namespace zn::ui {

struct DialogScript {
    std::deque<QString> fileNames; // an empty name cancels the dialog
    // QMessageBox::Escape stands for the Escape key; in askInTime, NoButton (or an empty queue) for nobody
    // answering in time.
    std::deque<QMessageBox::StandardButton> answers;
    QStringList messages;              // "title|text" of every box shown
    QList<Qt::TextFormat> textFormats; // the text format of each of them
    // Runs while a message box stands, before it is answered: what may happen meanwhile (a unit pulled out).
    std::function<void(const QString& message)> whileAsked;
    int fileDialogs = 0;           // file dialogs shown
    QStringList fileDialogFolders; // the folder each file dialog started in
    QStringList fileDialogOffers;  // the file each file dialog offered (its folder when it offered none)
    // Answers any other dialog run through execDialog (its contents can be looked at); without it a
    // dialog is rejected. Each dialog's object name is recorded in dialogs.
    std::function<int(QDialog&)> onDialog;
    QStringList dialogs;
};

// Installs script for the lifetime of the guard (tests only).
class ScriptedDialogs {
  public:
    explicit ScriptedDialogs(DialogScript& script);
    ~ScriptedDialogs();
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;
};

// Every box takes its text as plain text: it carries names, values and paths from files, the unit and the
// user, and "<b>12</b>" is to be seen as typed, not as a bold "12". A label or hint that shows such text
// does the same: a label with setTextFormat(Qt::PlainText), a hint through plainToolTip.

// text as a hint shows it, character for character: a hint that looks like rich text ("<u>" in a file
// name) is escaped, any other is left as it is.
QString plainToolTip(const QString& text);

// A dialog choosing a file to open or to save, of the kind nameFilter names ("PDF Dosya (*.pdf)") and given
// suffix when typed without one; made once and kept by its parent so that it remembers its folder and file.
// Saving, it does not ask before writing over a file: the window asks its own question.
QFileDialog* fileDialog(QWidget* parent, const char* name, QFileDialog::AcceptMode mode,
                        const QString& nameFilter, const QString& suffix);
// The same for a configuration file (*.ini).
QFileDialog* iniFileDialog(QWidget* parent, const char* name, QFileDialog::AcceptMode mode);

// Runs dialog and returns the chosen file, or an empty text when it was cancelled.
QString runFileDialog(QFileDialog& dialog);

// The question before a save overwrites a file: Yes (the default) or Cancel (also Escape and closing).
QMessageBox::StandardButton askOverwrite(QWidget* parent);

// Runs a dialog of the window's own (comparison, review) and returns its result (QDialog::Accepted or
// QDialog::Rejected).
int execDialog(QDialog& dialog);

// A count as a box shows it, grouped the Turkish way ("1.301").
QString countText(qsizetype n);

// An error box with the text and an OK button.
void showError(QWidget* parent, const QString& text);
// A warning box with a title, the text and an OK button.
void showWarning(QWidget* parent, const QString& title, const QString& text);

// A question answered Yes or No; No is the default and the Escape key's answer. yes and no name the
// buttons.
QMessageBox::StandardButton askYesNo(QWidget* parent, const QString& title, const QString& text,
                                     const QString& yes, const QString& no);

// The same question, left standing for at most timeoutMs on waiter's clock while the window goes on
// processing events; NoButton when nobody answered in time (the box is then closed).
QMessageBox::StandardButton askInTime(QWidget* parent, const QString& title, const QString& text,
                                      const QString& yes, const QString& no, Waiter& waiter,
                                      qint64 timeoutMs);
// The question before unsaved changes would be dropped: Save, Discard or Cancel (Qt's own buttons, in the
// user's language); Cancel is the default and the answer of Escape and of closing the box.
QMessageBox::StandardButton askSaveChanges(QWidget* parent, const QString& title, const QString& text);

// A warning box with the text and an OK button: something was not as expected, and the work went on.
void showWarning(QWidget* parent, const QString& text);

} // namespace zn::ui
