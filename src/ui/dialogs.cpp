/*
 * Runs the program's message boxes, file dialogs and other modal dialogs, either for real or from
 * a script. While a ScriptedDialogs object lives, g_script is set and no window is run: each
 * request is recorded and the answer comes from the script's queues or callback. Plain message
 * boxes go through exec(), whereas askInTime handles both modes itself because its question can
 * expire. The asking functions other than askOverwrite reduce unexpected answers to their cautious
 * choice.
 */
#include "ui/dialogs.h"

#include "protocol/waiter.h"
#include "ui/texts.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>

namespace zn::ui {
namespace {
// Not owned, and null in normal running. The script must outlive the ScriptedDialogs object that
// sets it.
DialogScript* g_script = nullptr;

// Writes the entry as "title|text". whileAsked runs before the caller takes an answer from the
// queue, so it can still add one.
void record(const QMessageBox& box) {
    g_script->messages.append(box.windowTitle() + u'|' + box.text());
    g_script->textFormats.append(box.textFormat());
    if (g_script->whileAsked) g_script->whileAsked(g_script->messages.last());
}

QMessageBox::StandardButton exec(QMessageBox& box) {
    // Message texts may contain characters such as < that Qt would otherwise take for markup. Set
    // before recording, so the script sees the format really used.
    box.setTextFormat(Qt::PlainText);
    if (g_script) {
        record(box);
        // A script with no answers left counts as Ok, which askYesNo turns into No and
        // askSaveChanges into Cancel.
        if (g_script->answers.empty()) return QMessageBox::Ok;
        QMessageBox::StandardButton answer = g_script->answers.front();
        g_script->answers.pop_front();
        // Escape (and closing the box) choose the escape button.
        if (answer == QMessageBox::Escape) {
            QAbstractButton* escape = box.escapeButton();
            return escape ? box.standardButton(escape) : QMessageBox::NoButton;
        }
        return answer;
    }
    box.exec();
    if (!box.clickedButton()) return QMessageBox::NoButton;
    return box.standardButton(box.clickedButton());
}
} // namespace

// Qt guesses whether a tool tip is rich text. Text that looks like markup is escaped, so
// "<b>1</b>" appears with its tags; other text passes unchanged.
QString plainToolTip(const QString& text) {
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}

// Groups digits the Turkish way whatever the system locale: 12345 becomes "12.345".
QString countText(qsizetype n) {
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(n);
}

ScriptedDialogs::ScriptedDialogs(DialogScript& script) {
    g_script = &script;
}
// Resets to null and does not restore an earlier script, so these objects must not be nested.
ScriptedDialogs::~ScriptedDialogs() {
    g_script = nullptr;
}

QFileDialog* fileDialog(QWidget* parent, const char* name, QFileDialog::AcceptMode mode,
                        const QString& nameFilter, const QString& suffix) {
    auto* d = new QFileDialog(parent);
    d->setObjectName(QLatin1StringView(name));
    d->setAcceptMode(mode);
    d->setNameFilter(nameFilter);
    d->setDefaultSuffix(suffix);
    d->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The dialog accepts an existing file without a question of its own; askOverwrite holds that
    // question.
    d->setOption(QFileDialog::DontConfirmOverwrite, true);
    d->setSizeGripEnabled(true);
    return d;
}

QFileDialog* iniFileDialog(QWidget* parent, const char* name, QFileDialog::AcceptMode mode) {
    return fileDialog(parent, name, mode, translated(texts::kIniFilter), QStringLiteral("ini"));
}

// Returns an empty string for a cancelled dialog. A script without names left gives the same
// result, so it acts as a cancel.
QString runFileDialog(QFileDialog& dialog) {
    if (g_script) {
        ++g_script->fileDialogs;
        // Folder and offered name are recorded before the answer is taken, so a script can check
        // what the user would have been shown.
        g_script->fileDialogFolders.append(dialog.directory().absolutePath());
        g_script->fileDialogOffers.append(dialog.selectedFiles().value(0));
        QString name;
        if (!g_script->fileNames.empty()) {
            name = g_script->fileNames.front();
            g_script->fileNames.pop_front();
        }
        // A name typed without an extension gets the default one, as the dialog itself would add it.
        if (!name.isEmpty() && QFileInfo(name).suffix().isEmpty() && !dialog.defaultSuffix().isEmpty())
            name += u'.' + dialog.defaultSuffix();
        return name;
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

QMessageBox::StandardButton askOverwrite(QWidget* parent) {
    QMessageBox box(QMessageBox::Information, translated(texts::kOverwriteTitle),
                    translated(texts::kOverwriteQuestion), QMessageBox::Yes | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    // Centred on the screen rather than on the window.
    if (QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        // The box has no final size before it is shown, so it must be adjusted first for its
        // centre to be right. On a 1920 by 1040 area at the origin, a 400 by 150 box moves to 959
        // - 199 = 760 and 519 - 74 = 445.
        box.adjustSize();
        box.move(screen->availableGeometry().center() - box.rect().center());
    }
    return exec(box);
}

int execDialog(QDialog& dialog) {
    if (g_script) {
        g_script->dialogs.append(dialog.objectName());
        // Without a callback a scripted dialog counts as rejected.
        return g_script->onDialog ? g_script->onDialog(dialog) : int(QDialog::Rejected);
    }
    return dialog.exec();
}

void showError(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Critical, translated(texts::kBoxTitle), text, QMessageBox::Ok, parent);
    exec(box);
}

void showWarning(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    exec(box);
}

namespace {
// The standard buttons must be set first, because button() returns null for one the box does not
// have. No is both default and escape button, so a stray Enter or Escape agrees to nothing.
void makeQuestion(QMessageBox& box, const QString& yes, const QString& no) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.button(QMessageBox::Yes)->setText(yes);
    box.button(QMessageBox::No)->setText(no);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
}
} // namespace

QMessageBox::StandardButton askYesNo(QWidget* parent, const QString& title, const QString& text,
                                     const QString& yes, const QString& no) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    makeQuestion(box, yes, no);
    const QMessageBox::StandardButton answer = exec(box);
    return answer == QMessageBox::Yes ? answer : QMessageBox::No;
}

// Returns NoButton only when the time runs out, so a caller can tell silence from a No. Closing
// the box counts as No.
QMessageBox::StandardButton askInTime(QWidget* parent, const QString& title, const QString& text,
                                      const QString& yes, const QString& no, Waiter& waiter,
                                      qint64 timeoutMs) {
    // Taken before the box is built, so the time spent on that counts too: at 10000 ms with a
    // timeout of 30000, the question ends at 40000.
    const qint64 deadline = waiter.nowMs() + timeoutMs;
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    makeQuestion(box, yes, no);
    // exec() is not used here, so the format has to be set before record() reads it.
    box.setTextFormat(Qt::PlainText);
    if (g_script) {
        record(box);
        QMessageBox::StandardButton answer = QMessageBox::NoButton;
        if (!g_script->answers.empty()) {
            answer = g_script->answers.front();
            g_script->answers.pop_front();
        }
        if (answer == QMessageBox::Escape) return QMessageBox::No;
        if (answer != QMessageBox::NoButton) return answer;
        // Nobody answers: the question stands until its time is up.
        waiter.waitUntil(deadline, [] { return false; });
        return QMessageBox::NoButton;
    }
    bool answered = false;
    QObject::connect(&box, &QMessageBox::finished, &box, [&] {
        answered = true;
        // Ends the wait at once instead of leaving it to run until the deadline.
        waiter.wake();
    });
    box.setWindowModality(Qt::WindowModal);
    // open() returns immediately, so the waiter and not the box decides how long the question
    // stands.
    box.open();
    waiter.waitUntil(deadline, [&] { return answered; });
    if (!answered) {
        // Disconnected first, because close() emits finished, which would set answered and wake
        // the waiter after the question has already expired.
        box.disconnect();
        box.close();
        return QMessageBox::NoButton;
    }
    return box.clickedButton() ? box.standardButton(box.clickedButton()) : QMessageBox::No;
}

QMessageBox::StandardButton askSaveChanges(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Warning, title, text,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    // "Kaydetme" says what the button does; Qt's own words for Discard vary by language and read vaguely.
    box.button(QMessageBox::Discard)->setText(QCoreApplication::translate("zn580", "Kaydetme"));
    // Enter and Escape both cancel, so neither saves nor discards by accident; any answer other
    // than Save or Discard also ends as Cancel.
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    const QMessageBox::StandardButton answer = exec(box);
    return answer == QMessageBox::Save || answer == QMessageBox::Discard ? answer : QMessageBox::Cancel;
}

void showWarning(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, translated(texts::kBoxTitle), text, QMessageBox::Ok, parent);
    exec(box);
}

} // namespace zn::ui
