#include "ui/tfmain.h"

#include "app/porthint.h"
#include "app/version.h"
#include "configfile/profile.h"
#include "protocol/jobrunner.h"
#include "serial/comerror.h"
#include "serial/portlist.h"
#include "transfer/filecommands.h"
#include "transfer/sequences.h"
#include "ui/bindings.h"
#include "ui/combopage.h"
#include "ui/dialogs.h"
#include "ui/emailhelp.h"
#include "ui/formpage.h"
#include "ui/gridpage.h"
#include "ui/pagecontrol.h"
#include "ui/pictures.h"
#include "ui/progressinfo.h"
#include "ui/tablemodel.h"
#include "ui/terminalpage.h"
#include "ui/texts.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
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

// The pages in their order: object name, caption; a form page shows the settings whose page is the caption,
// a grid page the table. The caption is the translation source: the schema names the pages by it.
struct PageDef {
    const char* name;
    const char* caption;
    enum { Form, Grid, Combo, Terminal } kind;
    Table table = Table::Count;
};
const PageDef kPages[] = {
    {"tbCihazAyar", texts::kTbCihazAyar, PageDef::Form},
    {"tbModbusAyar", texts::kTbModbusAyar, PageDef::Form},
    {"tbModbusRegister", texts::kTbModbusRegister, PageDef::Grid, Table::tregister},
    {"tbGirisIsim", texts::kTbGirisIsim, PageDef::Grid, Table::tinputs},
    {"tbTelefonListe", texts::kTbTelefonListe, PageDef::Form},
    {"tbEmailAyar", texts::kTbEmailAyar, PageDef::Form},
    {"tbGsmAlarm", texts::kTbGsmAlarm, PageDef::Form},
    {"tbGirisAlarm", texts::kTbGirisAlarm, PageDef::Grid, Table::tgalarm},
    {"tbModbusAlarm", texts::kTbModbusAlarm, PageDef::Grid, Table::tmalarm},
    {"tbHataAlarm", texts::kTbHataAlarm, PageDef::Form},
    {"tbSenaryolar", texts::kTbSenaryolar, PageDef::Grid, Table::tsenaryo},
    {"tbCombo", texts::kTbCombo, PageDef::Combo},
    {"tbterminal", texts::kTbTerminal, PageDef::Terminal},
};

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
    connect(m_transfer, &TransferController::ended, this, &TfMain::transferEnded);
    buildToolbar();
    buildExtraActions();
    buildBeyond();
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
    // The actions the window's state decides, found once by name: updateActions runs at every edit.
    for (int i = 0; i < kActionCount; ++i) {
        m_stateActions[i] = findChild<QAction*>(actionName(Action(i)));
        if (!m_stateActions[i]) qFatal("the window has no action %s", actionName(Action(i)).data());
    }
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

// A toolbar that stays where it is: it can be neither moved, floated, closed nor customised.
QToolBar* TfMain::addFixedToolBar(const QString& title, const QString& name) {
    auto* bar = new QToolBar(title, this);
    bar->setObjectName(name);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->setIconSize(QSize(16, 16));
    addToolBar(Qt::TopToolBarArea, bar);
    return bar;
}

QAction* TfMain::addButton(QToolBar* bar, const char* name, const QString& caption, int pic) {
    QAction* a = bar->addAction(picture(pic), caption);
    a->setObjectName(QLatin1StringView(name));
    a->setToolTip(caption);
    if (QWidget* button = bar->widgetForAction(a)) {
        button->setObjectName(QLatin1StringView(name) + QLatin1StringView("Button"));
        button->setFocusPolicy(Qt::TabFocus); // the toolbar is reached with Tab like any control
        button->setAccessibleName(caption);
    }
    return a;
}

void TfMain::buildToolbar() {
    m_bar = addFixedToolBar(translated(texts::kMenu), QStringLiteral("dxBarManager1Bar1"));

    auto add = [this](const char* name, const QString& caption, int pic, void (TfMain::*handler)(),
                      QKeySequence shortcut = {}) {
        QAction* a = addButton(m_bar, name, caption, pic);
        if (!shortcut.isEmpty()) {
            a->setShortcut(shortcut);
            a->setToolTip(caption + QStringLiteral(" (") + shortcut.toString(QKeySequence::NativeText) +
                          u')');
        }
        connect(a, &QAction::triggered, this,
                [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
        return a;
    };
    btnyeni =
        add("btnyeni", translated(texts::kYeni), pic::BlankPage, &TfMain::btnyeniClick, QKeySequence::New);
    btnac = add("btnac", translated(texts::kAc), pic::OpenFolder, &TfMain::btnacClick, QKeySequence::Open);
    btnkaydet =
        add("btnkaydet", translated(texts::kKaydet), pic::Floppy, &TfMain::btnkaydetClick, QKeySequence::Save);
    m_bar->addSeparator();
    cxport = new QComboBox(m_bar);
    cxport->setObjectName(QStringLiteral("cxport"));
    cxport->setEditable(true);
    cxport->setInsertPolicy(QComboBox::NoInsert);
    cxport->setAccessibleName(translated(texts::kPort));
    cxport->setToolTip(translated(texts::kPort));
    cxport->setMinimumContentsLength(8);
    cxport->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cxport->setMinimumWidth(69);
    cxport->lineEdit()->setAccessibleName(translated(texts::kPort));
    connect(cxport, &QComboBox::currentTextChanged, cxport,
            [this](const QString& t) { cxport->setToolTip(plainToolTip(t)); });
    m_bar->addWidget(cxport);
    btnrefresh = add("btnrefresh", translated(texts::kRefresh), pic::Refresh, &TfMain::btnrefreshClick,
                     QKeySequence(Qt::Key_F5));
    if (auto* b = qobject_cast<QToolButton*>(m_bar->widgetForAction(btnrefresh)))
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    btnbaglan = add("btnbaglan", translated(texts::kBaglan), pic::Unplugged, &TfMain::btnbaglanClick);
    btnkes = add("btnkes", translated(texts::kKes), pic::Plugged, &TfMain::btnkesClick);
    m_bar->addSeparator();
    btnoku = add("btnoku", translated(texts::kOku), pic::CloudUp, &TfMain::btnokuClick);
    btnyaz = add("btnyaz", translated(texts::kYaz), pic::CloudDown, &TfMain::btnyazClick);
    btniptal = add("btniptal", translated(texts::kIptal), pic::BlackNoEntry, &TfMain::btniptalClick);
    updateActions();
}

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
    bar->addWidget(PB1);
    bar->addWidget(m_status, 1);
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

    for (const PageDef& p : kPages) {
        QWidget* page = nullptr;
        switch (p.kind) {
        case PageDef::Form: {
            std::map<Setting, QWidget*> extra;
            if (p.caption == texts::kTbTelefonListe) extra[Setting::cxtel6] = chv20;
            auto* form = new FormPage(m_doc, QString::fromUtf8(p.caption), extra);
            m_forms.append(form);
            if (p.caption == texts::kTbEmailAyar) {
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
        case PageDef::Grid: {
            auto* grid = new GridPage(model(p.table), translated(p.caption));
            m_grids.append(grid);
            page = grid;
            break;
        }
        case PageDef::Combo:
            page = tbCombo = new ComboPage;
            break;
        case PageDef::Terminal:
            page = tbterminal = new TerminalPage(m_conn.log);
            connect(tbterminal, &TerminalPage::echoChanged, this,
                    [this](bool on) { m_conn.exchange.chterminal = on; });
            break;
        }
        page->setObjectName(QLatin1StringView(p.name));
        PC1->addPage(page, translated(p.caption));
    }
    setCentralWidget(PC1);
}

// The start-up order: port, ten-phone option, caption, page control, lookup bindings, "Yeni".
void TfMain::FormCreate() {
    m_settings = readProgramSettings(m_options.settingsFile);
    cxport->setEditText(m_settings.port);
    chv20->setChecked(m_settings.tenPhones);
    btndogrula->setChecked(m_settings.verifyWrites);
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
    m_pendingPosition = position;
    m_pendingMaximum = maximum;
    if (!transferRunning()) {
        showProgress();
        return;
    }
    if (!m_frame->isActive()) m_frame->start();
}

void TfMain::showProgress() {
    m_frame->stop();
    if (m_pendingPosition < 0) return;
    const int maximum = m_pendingMaximum, position = std::min(m_pendingPosition, maximum);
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

void TfMain::Yeni() {
    runYeni(m_doc.beginReplace(), m_settings.defaultPassword, *this, m_conn.log);
    m_doc.endReplace(translated(texts::kYeni), {});
    m_doc.setClean();
}

void TfMain::btnyeniClick() {
    if (!allowed(Action::Yeni)) return;
    commitPending();
    if (!maySpoilEdits(translated(texts::kYeni)) || !stillFree(false)) return;
    Yeni();
}

void TfMain::btnacClick() {
    if (!allowed(Action::Ac)) return;
    commitPending();
    if (!maySpoilEdits(translated(texts::kAc)) || !stillFree(false)) return;
    Ac();
}

void TfMain::Ac() {
    beginFileCommand(*this, m_conn.log);
    // The dialogs are made when first needed: each starts threads of its own that start-up can do without.
    if (!OD1) OD1 = iniFileDialog(this, "OD1", QFileDialog::AcceptOpen);
    useLastFolder(*OD1, m_memory.openFolder);
    const QString path = runFileDialog(*OD1);
    if (path.isEmpty() || !stillFree(false)) return;
    OD1->selectFile(path);
    if (!QFileInfo::exists(path)) return;
    loadFile(path);
}

void TfMain::btnkaydetClick() {
    if (!allowed(Action::Kaydet)) return;
    Kaydet();
}

void TfMain::Kaydet() {
    if (transferRunning()) return; // a read that runs is not what the window will hold
    commitPending();
    if (!confirmIncomplete(translated(texts::kKaydet), tr("Yine de kaydedilsin mi?"))) return;
    beginFileCommand(*this, m_conn.log);
    if (!SD1) SD1 = iniFileDialog(this, "SD1", QFileDialog::AcceptSave);
    useLastFolder(*SD1, m_memory.saveFolder);
    const QString path = runFileDialog(*SD1);
    if (path.isEmpty() || !stillFree(false)) return;
    SD1->selectFile(path);
    if (QFileInfo::exists(path) && askOverwrite(this) != QMessageBox::Yes) return;
    if (!stillFree(false)) return;
    if (const QString error = runSave(m_doc.config(), path, *this, m_conn.log); !error.isEmpty()) {
        showError(this, error);
        return;
    }
    m_doc.setProvenance({{Origin::File, path, {}}, m_doc.incomplete()});
    m_doc.setClean();
    fileSaved(path);
}

void TfMain::btnrefreshClick() {
    const QStringList ports = m_options.portList();
    const QString text = cxport->currentText();
    cxport->clear();
    if (ports.isEmpty()) {
        cxport->setEditText(text);
        return;
    }
    cxport->addItems(ports);
    cxport->setEditText(ports.first());
}

void TfMain::btnbaglanClick() {
    if (!allowed(Action::Baglan)) return;
    const QString port = cxport->currentText();
    // Stored before opening, so a name that fails to open is remembered all the same.
    if (QString error; !writePort(port, m_options.settingsFile, &error))
        throw std::runtime_error(error.toStdString());
    try {
        m_conn.Baglan(port);
    } catch (const EComError& e) {
        // Under the component's own words: what the technician can do about it.
        throw EComError(withPortHint(e.message(), TComPort::devicePath(port), e.code(), m_options.portList()),
                        e.code());
    }
}

void TfMain::btnkesClick() {
    if (!allowed(Action::Kes)) return;
    // "<EXIT>" is an exchange like any other: a job of its own, then the port closes.
    m_transfer->startSignOff();
}

void TfMain::btniptalClick() {
    m_transfer->cancel();
}

void TfMain::btnokuClick() {
    if (!allowed(Action::Oku)) return;
    commitPending();
    if (!maySpoilEdits(translated(texts::kOku)) || !stillFree(true)) return;
    m_transfer->startRead(TransferController::Kind::Read, transferSetup());
}

void TfMain::btnyazClick() {
    if (!allowed(Action::Yaz)) return;
    commitPending();
    if (!confirmWrite() || !stillFree(true)) return; // nothing is sent
    // What the unit gets is the configuration the user said yes to, whatever happens in the window meanwhile.
    m_transfer->startWrite(TransferController::Kind::Write, config(), WriteOptions{nullptr, verifyWrites()},
                           transferSetup());
}

TransferController::Setup TfMain::transferSetup() const {
    return {tenPhones(), m_settings.defaultPassword};
}

void TfMain::chv20Click(bool on) {
    applyTenPhones(on);
    // Reads and writes with six phones never touch phones 7 to 10: what the unit holds there is unknown.
    if (on) {
        m_unitHolds.reset();
        updateActions();
    }
    if (QString error; !writeTenPhones(on, m_options.settingsFile, &error))
        throw std::runtime_error(error.toStdString());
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
    if (!open) m_unitHolds.reset(); // what the unit holds is known for one connection only
    updateActions();
}

WindowState TfMain::state() const {
    // A transfer whose line went keeps its state until it has ended.
    const WindowState::Mode mode = transferRunning() ? WindowState::Transferring
                                   : m_conn.PortAcik() ? WindowState::Idle
                                                       : WindowState::Closed;
    return {mode, m_conn.PortAcik(), m_unitHolds.has_value(), m_doc.canUndo(), m_doc.canRedo()};
}

bool TfMain::allowed(Action action) const {
    return actionState(action, state()).enabled;
}

void TfMain::updateActions() {
    if (!m_stateActions[0]) return; // while the window is being built
    const WindowState now = state();
    for (int i = 0; i < kActionCount; ++i) {
        const ActionState s = actionState(Action(i), now);
        m_stateActions[i]->setEnabled(s.enabled);
        m_stateActions[i]->setVisible(s.visible);
    }
    chv20->setEnabled(!transferRunning()); // the running job keeps the option it started with
    updateExtraActions();
}

bool TfMain::maySpoilEdits(const QString& what) {
    if (!m_options.askToSave || !m_doc.isModified()) return true;
    const Origin& origin = m_doc.origin();
    QString text;
    switch (origin.kind) {
    case Origin::File:
        text = tr("\"%1\" dosyasındaki değişiklikler kaydedilmedi.").arg(QFileInfo(origin.file).fileName());
        break;
    case Origin::Unit:
        text = tr("Cihazdan okunan yapılandırma (%1) kaydedilmedi.")
                   .arg(origin.at.toString(QStringLiteral("HH:mm")));
        break;
    case Origin::New:
        text = tr("Yeni yapılandırmadaki değişiklikler kaydedilmedi.");
        break;
    }
    text += tr("\n\nKaydedilsin mi? Kaydedilmezse değişiklikler \"%1\" ile kaybolur.").arg(what);
    switch (askSaveChanges(this, what, text)) {
    case QMessageBox::Save:
        Kaydet();
        return !m_doc.isModified(); // the save dialog cancelled, or the save failed: nothing goes
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

void TfMain::updateCaption() {
    const QString file = m_doc.fileName();
    setWindowTitle(m_caption + (file.isEmpty() ? QString() : QStringLiteral(" - ") + QFileInfo(file).fileName()) +
                   QStringLiteral("[*]"));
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
    if (!maySpoilEdits(translated(texts::kCikis))) {
        event->ignore();
        return;
    }
    m_conn.close(); // FormClose: the close handling runs, nothing is sent to the unit
    tbterminal->flush();
    rememberWindow();
    event->accept();
}

} // namespace zn::ui
