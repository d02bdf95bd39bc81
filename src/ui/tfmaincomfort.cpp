// What a technician expects of a desktop program, kept apart from the window's first commands: the window
// remembers its place, page, folders and last files; opens a file given on the command line, dropped on it
// or chosen from "Son Dosyalar"; lists the backups; goes from a difference to its setting; says how far a
// transfer is; and fits its toolbars to what they hold.
#include "transfer/backup.h"
#include "transfer/filecommands.h"
#include "ui/backupsdialog.h"
#include "ui/dialogs.h"
#include "ui/filedrop.h"
#include "ui/formpage.h"
#include "ui/gridpage.h"
#include "ui/pagecontrol.h"
#include "ui/progressinfo.h"
#include "ui/tablemodel.h"
#include "ui/texts.h"
#include "ui/tfmain.h"

#include "configfile/profile.h"
#include "ui/toolbars.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

namespace zn::ui {

void TfMain::buildComforts() {
    // The hint is the window's own (the caption "Refresh" is not).
    btnrefresh->setToolTip(translated(texts::kRefreshHint));
    fitPortBox(cxport);
    wrapToolBars(this, m_bar, m_extraBar);

    m_progressInfo = new ProgressInfo(statusBar());
    statusBar()->insertWidget(1, m_progressInfo);

    // "Son Dosyalar" under the arrow beside "Aç"; a click on "Aç" itself opens its dialog as always.
    m_recentMenu = new QMenu(this);
    m_recentMenu->setObjectName(QStringLiteral("recentFiles"));
    m_recentMenu->setTitle(translated(texts::kSonDosyalar));
    if (auto* button = qobject_cast<QToolButton*>(m_bar->widgetForAction(btnac))) {
        button->setMenu(m_recentMenu);
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
    connect(m_recentMenu, &QMenu::aboutToShow, this, &TfMain::fillRecentMenu);

    // Ctrl+Q closes as the window's close button does.
    auto* quit = new QAction(translated(texts::kCikis), this);
    quit->setObjectName(QStringLiteral("btncikis"));
    quit->setShortcut(QKeySequence::Quit);
    quit->setShortcutContext(Qt::WindowShortcut);
    addAction(quit);
    connect(quit, &QAction::triggered, this, &QWidget::close);

    acceptFileDrops(this, [this](const QString& path) { openFile(path); });

    // The place, size and page of the last run; a place off every screen is left to the window manager.
    m_memory = readWindowMemory(m_options.settingsFile);
    if (!m_memory.geometry.isEmpty()) {
        resize(m_memory.geometry.size());
        for (QScreen* s : QGuiApplication::screens())
            if (s->availableGeometry().contains(m_memory.geometry.topLeft())) {
                move(m_memory.geometry.topLeft());
                break;
            }
    }
    if (m_memory.maximised) setWindowState(windowState() | Qt::WindowMaximized);
    for (int i = 0; i < PC1->count(); ++i)
        if (!m_memory.page.isEmpty() && PC1->page(i)->objectName() == m_memory.page)
            PC1->setActivePage(PC1->page(i)); // not when hidden
    fillRecentMenu();
}

void TfMain::fillRecentMenu() {
    m_recentMenu->clear();
    QAction* title = m_recentMenu->addAction(translated(texts::kSonDosyalar));
    title->setEnabled(false);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    m_recentMenu->addSeparator();
    if (m_memory.recentFiles.isEmpty()) {
        m_recentMenu->addAction(tr("(henüz yok)"))->setEnabled(false);
        return;
    }
    const QFontMetrics fm(m_recentMenu->font());
    for (int i = 0; i < m_memory.recentFiles.size(); ++i) {
        const QString path = m_memory.recentFiles[i];
        const QString shown = fm.elidedText(QDir::toNativeSeparators(path), Qt::ElideMiddle, 480);
        QAction* a = m_recentMenu->addAction(
            QStringLiteral("&%1  %2").arg(i + 1).arg(QString(shown).replace(u'&', QStringLiteral("&&"))));
        a->setObjectName(QStringLiteral("son%1").arg(i + 1));
        a->setData(path);
        a->setToolTip(plainToolTip(path));
        connect(a, &QAction::triggered, this, [this, path] { openFile(path); });
    }
}

// ---- Files ------------------------------------------------------------------------------------------------

void TfMain::openFile(const QString& path) {
    guarded([this, path] {
        // A file chosen from "Son Dosyalar", dropped or picked in "Yedekler" waits for the job to end.
        if (!allowed(Action::Ac)) {
            Bilgi(tr("Cihazla işlem sürerken dosya açılamaz: %1").arg(QDir::toNativeSeparators(path)));
            return;
        }
        beginFileCommand(*this, m_conn.log);
        const QString full = QFileInfo(path).absoluteFilePath();
        if (!QFileInfo(full).isFile()) {
            showError(this, tr("Dosya bulunamadı: %1").arg(QDir::toNativeSeparators(full)));
            m_memory.forgetRecentFile(full);
            storeMemory();
            return;
        }
        commitPending();
        if (!maySpoilEdits(translated(texts::kAc)) || !stillFree(false)) return;
        loadFile(full);
    });
}

void TfMain::loadFile(const QString& path) {
    // A file that cannot be loaded (not a regular file, too large, unreadable) leaves the configuration, its
    // edits and "Geri Al" as they were.
    IniFile ini;
    if (const QString error = loadIni(path, ini); !error.isEmpty()) {
        Bilgi(openFailedStatus(error));
        showError(this, error);
        return;
    }
    QStringList notes;
    const QString error =
        runOpen(m_doc.beginReplace(), path, ini, m_settings.defaultPassword, *this, m_conn.log, &notes);
    m_doc.endReplace(tr("Aç: %1").arg(QFileInfo(path).fileName()),
                     {{Origin::File, path, {}}, QString()});
    if (error.isEmpty()) m_doc.setClean(); // a file that failed half-way is not what the disk holds
    // What the reading changed or lost goes with the error, or stands alone in one box after the file.
    const QString noted = notes.isEmpty() ? QString() : path + u'\n' + notes.join(u'\n');
    if (!error.isEmpty()) {
        showError(this, noted.isEmpty() ? error : error + QStringLiteral("\n\n") + noted);
        return;
    }
    if (!noted.isEmpty()) showWarning(this, noted);
    m_memory.openFolder = QFileInfo(path).absolutePath();
    m_memory.addRecentFile(QFileInfo(path).absoluteFilePath());
    storeMemory();
}

void TfMain::fileSaved(const QString& path) {
    m_memory.saveFolder = QFileInfo(path).absolutePath();
    m_memory.addRecentFile(QFileInfo(path).absoluteFilePath());
    storeMemory();
}

void TfMain::useLastFolder(QFileDialog& dialog, const QString& folder) {
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) dialog.setDirectory(folder);
}

// ---- Remembering ---------------------------------------------------------------------------------------

void TfMain::storeMemory() {
    // Remembering is a convenience: a settings file that cannot be written costs the user nothing else.
    writeWindowMemory(m_memory, m_options.settingsFile);
}

void TfMain::rememberWindow() {
    m_memory.maximised = isMaximized();
    m_memory.geometry = isMaximized() || isFullScreen()
                            ? QRect(normalGeometry().topLeft(), normalGeometry().size())
                            : QRect(pos(), size());
    if (QWidget* page = PC1->activePage()) m_memory.page = page->objectName();
    storeMemory();
}

// ---- Backups ----------------------------------------------------------------------------------------------

QString TfMain::backupFolder() const {
    return m_backupFolder.isEmpty() ? defaultBackupFolder() : m_backupFolder;
}

void TfMain::showBackups() {
    BackupsDialog::Actions actions;
    actions.open = [this](const QString& path) { openFile(path); };
    actions.compare = [this](const QString& path) { guarded([this, path] { compareWithFile(path); }); };
    BackupsDialog dialog(backupFolder(), actions, this);
    execDialog(dialog);
}

// ---- From a difference to its setting ----------------------------------------------------------------

void TfMain::showItem(const TransferItem& item) {
    QWidget* target = nullptr;
    if (item.table == Table::Count) {
        if (FormPage* form = formPage(item.setting)) target = form->editor(item.setting);
    } else if (GridPage* grid = gridPage(item.table)) {
        const QModelIndex cell = grid->model()->index(item.row, item.field);
        if (cell.isValid()) {
            grid->view()->setCurrentIndex(cell);
            grid->view()->scrollTo(cell);
            target = grid->view();
        }
    }
    if (!target) return;
    // The page is the page control's child that holds the editor (the e-mail page wraps its form).
    for (int i = 0; i < PC1->count(); ++i)
        if (PC1->page(i)->isAncestorOf(target) || PC1->page(i) == target) PC1->setActivePage(PC1->page(i));
    activateWindow();
    target->setFocus(Qt::OtherFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(target)) line->selectAll();
}

} // namespace zn::ui
