// TfMain: the window's frame (pages, status bar, the caption), what it reports as the host of the core's
// long operations, its state, closing, and what a desktop window is expected to do (its place, page and last
// files remembered, drops, the way from a difference to its setting). The toolbars' actions are in
// actions.cpp, the commands on the configuration in documentcommands.cpp, those with the unit in
// unitcommands.cpp, the job with the unit in transfercontroller.cpp.
#include "ui/tfmain.h"
#include "app/porthint.h"
#include "app/version.h"
#include "configfile/profile.h"
#include "protocol/jobrunner.h"
#include "serial/comerror.h"
#include "serial/portlist.h"
#include "transfer/backup.h"
#include "transfer/filecommands.h"
#include "transfer/sequences.h"
#include "ui/backupsdialog.h"
#include "ui/bindings.h"
#include "ui/combopage.h"
#include "ui/dialogs.h"
#include "ui/emailhelp.h"
#include "ui/filedrop.h"
#include "ui/findfield.h"
#include "ui/formpage.h"
#include "ui/gridpage.h"
#include "ui/pagecontrol.h"
#include "ui/pictures.h"
#include "ui/progressinfo.h"
#include "ui/tablemodel.h"
#include "ui/terminalpage.h"
#include "ui/texts.h"
#include "ui/toolbars.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace zn::ui {
namespace {

const QString kWebAddress = QStringLiteral("www.kavel.com.tr");

// Tahoma 8 point where it is installed, otherwise the closest sans-serif at hand.
QFont windowFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Noto Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    return font;
}

// The window's own pages after the configuration's pages (the schema's page table): the hidden page of the
// lookup lists and the terminal.
struct WindowPageDef {
    const char* name;
    const char* caption;
};
constexpr WindowPageDef kCombo{"tbCombo", texts::kTbCombo};
constexpr WindowPageDef kTerminal{"tbterminal", texts::kTbTerminal};

} // namespace

TfMain::TfMain(QWidget* parent) : TfMain(Options{}, parent) {}

TfMain::TfMain(Options options, QWidget* parent)
    : QMainWindow(parent), m_options(std::move(options)),
      m_ownClock(m_options.waiter ? nullptr : std::make_unique<EventLoopWaiter>()),
      m_jobs(std::make_unique<JobRunner>(m_options.waiter ? *m_options.waiter : *m_ownClock)),
      m_connection(m_options.port ? std::make_unique<Connection>(*this, *m_options.port, *m_jobs)
                                  : std::make_unique<Connection>(*this, *m_jobs)),
      m_conn(*m_connection) {
    if (!m_options.portList) m_options.portList = [] { return serialPorts(); };
    setObjectName(QStringLiteral("fMain"));
    setFont(windowFont());
    setWindowIcon(programIcon());
    setWindowTitle(translated(texts::kCaption));
    m_frame = new QTimer(this);
    m_frame->setSingleShot(true);
    m_frame->setInterval(16);
    connect(m_frame, &QTimer::timeout, this, &TfMain::showProgress);
    m_transfer = new TransferController(m_conn, *m_jobs, *this, this);
    connect(m_transfer, &TransferController::started, this, &TfMain::transferStarted);
    connect(m_transfer, &TransferController::finishing, this, &TfMain::showProgress);
    connect(m_transfer, &TransferController::readEnded, this, &TfMain::readEnded);
    connect(m_transfer, &TransferController::writeEnded, this, &TfMain::writeEnded);
    connect(m_transfer, &TransferController::identified, this, &TfMain::identified);
    connect(m_transfer, &TransferController::ended, this, &TfMain::transferEnded);
    buildActions();
    buildPages();
    buildStatusBar();
    m_conn.onPortState = [this](bool open) { CP1PortState(open); };
    connect(&m_doc, &ConfigDocument::modifiedChanged, this, &QWidget::setWindowModified);
    connect(&m_doc, &ConfigDocument::provenanceChanged, this, [this] {
        updateCaption();
        showIncomplete();
    });
    connect(&m_doc, &ConfigDocument::historyChanged, this, &TfMain::updateActions);

    resize(984, 542);
    setMinimumSize(600, 300);
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    FormCreate();
    buildComforts();
    updateActions();
}

TfMain::~TfMain() {
    // A job still running (a test that ends in the middle of one) is cancelled and its stack unwound first:
    // it uses the connection, the log and the window as its host.
    m_transfer->abandon();
    // The pages, grids and terminal hold references to the configuration and the log, which are members:
    // they go first, before the members they use; nothing the document says reaches the window from here on.
    delete takeCentralWidget();
    m_doc.disconnect();
}

// ---- Building the window -------------------------------------------------------------------------------

void TfMain::buildStatusBar() {
    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("SB1"));
    bar->setSizeGripEnabled(true);
    PB1 = new QProgressBar(bar);
    PB1->setObjectName(QStringLiteral("PB1"));
    PB1->setAccessibleName(tr("İlerleme"));
    PB1->setTextVisible(false);
    PB1->setFixedWidth(100);
    PB1->setRange(0, 100);
    PB1->setValue(0);
    m_status = new QLabel(kWebAddress, bar);
    m_status->setTextFormat(Qt::PlainText); // status texts carry file names and values
    m_status->setObjectName(QStringLiteral("StatusLine"));
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_status->setMinimumWidth(1); // a long text is cut, never widens the window
    // Stays in sight while the window holds a read that broke off, whatever the status line says later.
    m_incompleteMark = new QLabel(translated(texts::kEksikOkuma), bar);
    m_incompleteMark->setObjectName(QStringLiteral("incompleteMark"));
    m_incompleteMark->setStyleSheet(
        QStringLiteral("QLabel { color: white; background: #b3261e; padding: 0 6px; }"));
    m_incompleteMark->hide();
    m_defaultsMark = new QLabel(translated(texts::kVarsayilanlarlaTamamlandi), bar);
    m_defaultsMark->setObjectName(QStringLiteral("defaultsMark"));
    m_defaultsMark->setStyleSheet(
        QStringLiteral("QLabel { color: black; background: #f2c94c; padding: 0 6px; }"));
    m_defaultsMark->hide();
    // The unit that answered in this connection; hidden while none has.
    m_unitLabel = new QLabel(bar);
    m_unitLabel->setObjectName(QStringLiteral("cihazLabel"));
    m_unitLabel->setTextFormat(Qt::PlainText);
    m_unitLabel->hide();
    bar->addWidget(PB1);
    bar->addWidget(m_status, 1);
    bar->addPermanentWidget(m_unitLabel);
    bar->addPermanentWidget(m_defaultsMark);
    bar->addPermanentWidget(m_incompleteMark);
    setStatusBar(bar);
}

void TfMain::buildPages() {
    PC1 = new PageControl(this);
    for (Table t : {Table::tinputs, Table::tregister, Table::tgalarm, Table::tmalarm, Table::tsenaryo})
        m_models[int(t)] = new ConfigTableModel(m_doc, t, this);
    model(Table::tgalarm)->setReference(tgalarm::giris, model(Table::tinputs));
    model(Table::tmalarm)->setReference(tmalarm::register_, model(Table::tregister));

    chv20 = new QCheckBox(translated(texts::kTenPhones));
    chv20->setObjectName(QStringLiteral("chv20"));
    connect(chv20, &QCheckBox::clicked, this, [this](bool on) { guarded([this, on] { chv20Click(on); }); });

    for (const PageDef& p : zn::pages()) {
        QWidget* page = nullptr;
        switch (p.kind) {
        case PageKind::Form: {
            std::map<Setting, QWidget*> extra;
            if (p.id == Page::tbTelefonListe) extra[Setting::cxtel6] = chv20;
            auto* form = new FormPage(m_doc, p.id, extra);
            m_forms.append(form);
            if (p.id == Page::tbEmailAyar) {
                // The help text stands right of the settings.
                page = new QWidget;
                auto* help = new QPlainTextEdit(page);
                help->setObjectName(QStringLiteral("cxMemo1"));
                help->setAccessibleName(tr("Email Ayarları Yardım"));
                help->setReadOnly(true);
                help->setLineWrapMode(QPlainTextEdit::NoWrap);
                help->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
                help->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
                help->setPlainText(emailHelpLines().join(u'\n'));
                help->setMaximumSize(500, 480);
                help->setMinimumWidth(200);
                auto* row = new QHBoxLayout(page);
                row->setContentsMargins(0, 0, 0, 0);
                row->addWidget(form, 0);
                // At most 500 by 480, at the top; smaller when the window is.
                auto* column = new QVBoxLayout;
                column->setContentsMargins(0, 10, 10, 0);
                column->addWidget(help, 1);
                column->addStretch(0);
                row->addLayout(column, 1);
                form->setParent(page);
            } else {
                page = form;
            }
            break;
        }
        case PageKind::Grid: {
            auto* grid = new GridPage(model(p.table), pageCaption(p.id));
            m_grids.append(grid);
            page = grid;
            break;
        }
        }
        page->setObjectName(QString(p.name));
        PC1->addPage(page, pageCaption(p.id));
    }
    tbCombo = new ComboPage;
    tbCombo->setObjectName(QLatin1StringView(kCombo.name));
    PC1->addPage(tbCombo, translated(kCombo.caption));
    tbterminal = new TerminalPage(m_conn.log);
    connect(tbterminal, &TerminalPage::echoChanged, this,
            [this](bool on) { m_conn.exchange.chterminal = on; });
    tbterminal->setObjectName(QLatin1StringView(kTerminal.name));
    PC1->addPage(tbterminal, translated(kTerminal.caption));
    setCentralWidget(PC1);
}

// The start-up order: port, ten-phone option, caption, page control, lookup bindings, "Yeni".
void TfMain::FormCreate() {
    m_settings = readProgramSettings(m_options.settingsFile);
    // The list is there from the start. Without a port of the user's own yet (a first start), the first
    // USB serial adapter plugged in is taken; "COM1" only when there is none.
    const QStringList ports = m_options.portList();
    cxport->addItems(ports);
    // No item is current: the box shows the text given, and a change to the items' data (their hints)
    // cannot put the first item's name in its place.
    cxport->setCurrentIndex(-1);
    const QString adapter = m_settings.portChosen ? QString() : firstUsbSerialPort(ports);
    cxport->setEditText(adapter.isEmpty() ? m_settings.port : adapter);
    chv20->setChecked(m_settings.tenPhones);
    action(Action::Dogrula)->setChecked(m_settings.verifyWrites);
    for (Setting s : tenPhoneOnlySettings())
        formPage(s)->editor(s)->setEnabled(m_settings.tenPhones);
    setWindowTitle(windowTitle() + QString(7, u' ') + FileVersionStr());
    m_caption = windowTitle();
    PC1->setActivePage(PC1->page(0));
    PC1->setPageHidden(tbCombo, true);
    bindLookups(*tbCombo, m_settings.tenPhones,
                [this](QLatin1StringView target, const ComboItems& items, bool pictures) {
                    copyList(target, items, pictures);
                });
    for (GridPage* g : m_grids)
        g->fitLookupColumns();
    Yeni();
    m_doc.resetHistory(); // the first configuration is nothing to undo, and nothing unsaved
    updateCaption();
    // A settings file that cannot be read or written, or a value in it that cannot be used, stops nothing:
    // the defaults are in force, and the user is told in one box once the window is up.
    if (!m_settings.warnings.isEmpty()) {
        const QString text = m_settings.warnings.join(u'\n');
        QTimer::singleShot(0, this, [this, text] { showWarning(this, text); });
    }
}

// ---- TransferHost ----------------------------------------------------------------------------------------

void TfMain::showStatus(const QString& text) {
    m_status->setText(text);
}

void TfMain::setProgress(int position, int maximum) {
    // A job's bar counts the settings it moves (settingsMoved), not the walk's own steps.
    if (transferRunning()) return;
    m_pendingPosition = position;
    m_pendingMaximum = maximum;
    showProgress();
}

void TfMain::settingsMoved(int done, int total) {
    m_pendingPosition = done;
    m_pendingMaximum = total;
    if (!transferRunning()) {
        showProgress();
        return;
    }
    if (!m_frame->isActive()) m_frame->start();
}

void TfMain::showProgress() {
    m_frame->stop();
    if (m_pendingPosition < 0) return;
    // A run of nothing (a total of 0) shows a full bar, never Qt's busy bar of a range 0 to 0.
    const int maximum = std::max(m_pendingMaximum, 1),
              position = m_pendingMaximum > 0 ? std::min(m_pendingPosition, maximum) : 1;
    m_pendingPosition = -1;
    if (PB1->maximum() != maximum) PB1->setRange(0, maximum);
    if (PB1->value() != position) PB1->setValue(position);
    if (m_progressInfo) m_progressInfo->report(position, maximum, transferRunning());
}

void TfMain::setReadWriteEnabled(bool) {
    // "Oku" and "Yaz" follow the window's state, which a transfer's start and end set.
    updateActions();
}

void TfMain::suspendTables(bool) {
    // Nothing to do: the grids follow the document, which tells them once a replacement has ended.
}

void TfMain::Bilgi(const QString& text) {
    zn::Bilgi(*this, m_conn.log, text);
}

// ---- Commands ---------------------------------------------------------------------------------------------

void TfMain::guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const EComError& e) {
        QString text = e.message();
        showError(this, text.replace(u'\r', u'\n'));
    } catch (const std::exception& e) {
        showError(this, QString::fromLocal8Bit(e.what()));
    }
}

bool TfMain::stillFree(bool needsPort) {
    if (transferRunning()) return false; // another command took over while the question stood
    if (needsPort && !PortAcik()) {
        Bilgi(tr("Com Port Bağlantı Kesildi: komut başlatılmadı."));
        return false;
    }
    return true;
}

void TfMain::chv20Click(bool on) {
    applyTenPhones(on);
    // Reads and writes with six phones never touch phones 7 to 10: what the unit holds there is unknown.
    if (on) {
        m_unitHolds.reset();
        updateActions();
    }
    if (const Result<> stored = writeTenPhones(on, m_options.settingsFile); !stored)
        showError(this, stored.error());
}

void TfMain::applyTenPhones(bool on) {
    for (Setting s : tenPhoneOnlySettings())
        formPage(s)->editor(s)->setEnabled(on);
    bindPhoneLists(*tbCombo, on, [this](QLatin1StringView target, const ComboItems& items, bool pictures) {
        copyList(target, items, pictures);
    });
}

// A list copied into its target: a lookup editor, or a grid column named like "cxtv2durum".
void TfMain::copyList(QLatin1StringView target, const ComboItems& items, bool pictures) {
    if (auto* combo = findChild<ImageCombo*>(QString(target))) {
        combo->setItems(items);
        combo->setShowPictures(pictures);
        return;
    }
    for (GridPage* g : m_grids)
        for (int f = 0; f < g->model()->columnCount(); ++f)
            if (GridPage::columnName(g->model()->table(), f) == target)
                g->model()->setColumnItems(f, items, pictures);
}

bool TfMain::tenPhones() const {
    return chv20->isChecked();
}

// ---- The connection
// ----------------------------------------------------------------------------------------

void TfMain::CP1PortState(bool open) {
    if (!open) {
        m_unitHolds.reset(); // what the unit holds is known for one connection only
        setUnitName(std::nullopt);
    }
    updateActions();
}

WindowState TfMain::state() const {
    // A transfer whose line went keeps its state until it has ended.
    const WindowState::Mode mode = transferRunning()   ? WindowState::Transferring
                                   : m_conn.PortAcik() ? WindowState::Idle
                                                       : WindowState::Closed;
    return {mode, m_conn.PortAcik(), m_unitHolds.has_value(), m_doc.canUndo(), m_doc.canRedo()};
}

void TfMain::updateCaption() {
    const QString file = m_doc.fileName();
    setWindowTitle(
        m_caption + (file.isEmpty() ? QString() : QStringLiteral(" - ") + QFileInfo(file).fileName()) +
        QStringLiteral("[*]") +
        (m_unitLabel && !m_unitLabel->text().isEmpty() ? QStringLiteral(" - ") + m_unitLabel->text()
                                                       : QString()));
    setWindowModified(m_doc.isModified());
}

// ---- Pages
// -------------------------------------------------------------------------------------------------

FormPage* TfMain::formPage(Setting s) const {
    for (FormPage* f : m_forms)
        if (f->editor(s)) return f;
    return nullptr;
}

GridPage* TfMain::gridPage(Table t) const {
    for (GridPage* g : m_grids)
        if (g->model()->table() == t) return g;
    return nullptr;
}

ConfigTableModel* TfMain::model(Table t) const {
    return m_models[int(t)];
}

void TfMain::commitPending() {
    for (FormPage* f : m_forms)
        f->commitPending();
    for (GridPage* g : m_grids)
        g->commitPending();
    m_doc.endTyping();
}

// ---- Window events
// -----------------------------------------------------------------------------------------

void TfMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (m_minimumSet) return;
    m_minimumSet = true;
    // The limits hold for the outer size, frame included.
    const QSize frame = frameGeometry().size() - geometry().size();
    setMinimumSize(std::max(1, 600 - frame.width()), std::max(1, 300 - frame.height()));
}

void TfMain::closeEvent(QCloseEvent* event) {
    if (transferRunning()) {
        // The window stays in sight: the job is stopped first (if the user says so), then the window closes
        // as an idle one does, with its own question.
        event->ignore();
        if (m_closeAfterTransfer || !askStopToClose()) return; // already stopping, or "Vazgeç"
        m_closeAfterTransfer = true;
        if (!transferRunning()) { // it ended while the question stood
            QTimer::singleShot(0, this, &QWidget::close);
            return;
        }
        m_transfer->cancel();
        Bilgi(tr("İşlem durduruluyor; bitince pencere kapanacak."));
        return;
    }
    m_closeAfterTransfer = false;
    commitPending();
    if (!maySpoilEdits(translated(texts::kCikis), true)) {
        event->ignore();
        return;
    }
    m_conn.close(); // FormClose: the close handling runs, nothing is sent to the unit
    tbterminal->flush();
    rememberWindow();
    event->accept();
}

// ---- What a desktop window is expected to do ---------------------------------------------------------

void TfMain::buildComforts() {
    fitPortBox(cxport);
    wrapToolBars(this, m_bar, m_extraBar);

    m_progressInfo = new ProgressInfo(statusBar());
    statusBar()->insertWidget(1, m_progressInfo);

    // "Son Dosyalar" under the arrow beside "Aç"; a click on "Aç" itself opens its dialog as always.
    m_recentMenu = new QMenu(this);
    m_recentMenu->setObjectName(QStringLiteral("recentFiles"));
    m_recentMenu->setTitle(translated(texts::kSonDosyalar));
    if (auto* button = qobject_cast<QToolButton*>(m_bar->widgetForAction(action(Action::Ac)))) {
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

// ---- Files ------------------------------------------------------------------------------------------------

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
    // On a real display the closing drop-down of "Bul" and the window manager's activation give the focus
    // back to where it was after this has run; once they have, the setting takes it again.
    QTimer::singleShot(50, target, [this, target] {
        QWidget* now = QApplication::focusWidget();
        const bool givenBack = !now || now == m_findField || now->objectName() == u"PC1Tabs";
        if (givenBack && target->isVisible() && !target->hasFocus()) target->setFocus(Qt::OtherFocusReason);
    });
}

} // namespace zn::ui
