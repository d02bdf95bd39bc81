#include "ui/tfmain.h"

#include "app/porthint.h"
#include "app/version.h"
#include "configfile/profile.h"
#include "protocol/noanswer.h"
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
const QString kTenPhonesCaption =
    QStringLiteral("Kullandığım cihaz 10 telefon numarası destekliyor. (V:2.0 üzeri cihazlar için)");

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
// a grid page the table.
struct PageDef {
    const char* name;
    QStringView caption;
    enum { Form, Grid, Combo, Terminal } kind;
    Table table = Table::Count;
};
const PageDef kPages[] = {
    {"tbCihazAyar", u"Cihaz Ayarları", PageDef::Form},
    {"tbModbusAyar", u"Modbus Ayarları", PageDef::Form},
    {"tbModbusRegister", u"Modbus Register", PageDef::Grid, Table::tregister},
    {"tbGirisIsim", u"Giriş İsimleri", PageDef::Grid, Table::tinputs},
    {"tbTelefonListe", u"Telefon Listesi", PageDef::Form},
    {"tbEmailAyar", u"Email Ayarları", PageDef::Form},
    {"tbGsmAlarm", u"GSM Alarm", PageDef::Form},
    {"tbGirisAlarm", u"Giriş Alarmları", PageDef::Grid, Table::tgalarm},
    {"tbModbusAlarm", u"Modbus Alarm", PageDef::Grid, Table::tmalarm},
    {"tbHataAlarm", u"Modbus Hata Alarm", PageDef::Form},
    {"tbSenaryolar", u"Senaryolar", PageDef::Grid, Table::tsenaryo},
    {"tbCombo", u"Combo", PageDef::Combo},
    {"tbterminal", u"Terminal", PageDef::Terminal},
};

} // namespace

TfMain::TfMain(QWidget* parent) : TfMain(Options{}, parent) {}

TfMain::TfMain(Options options, QWidget* parent)
    : QMainWindow(parent), m_options(std::move(options)),
      m_connection(m_options.port ? std::make_unique<Connection>(*this, *m_options.port, *m_options.waiter)
                                  : std::make_unique<Connection>(*this)),
      m_conn(*m_connection) {
    if (!m_options.portList) m_options.portList = [] { return serialPorts(); };
    setObjectName(QStringLiteral("fMain"));
    setFont(windowFont());
    setWindowIcon(programIcon());
    setWindowTitle(QStringLiteral("KAVEL - ZN580"));
    buildToolbar();
    buildExtraActions();
    buildBeyond();
    buildPages();
    buildStatusBar();
    m_conn.onPortState = [this](bool open) { CP1PortState(open); };

    resize(984, 542);
    setMinimumSize(600, 300);
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    FormCreate();
    buildComforts();
}

TfMain::~TfMain() {
    // The pages, grids and terminal hold references to the configuration and the log, which are members:
    // they go first, before the members they use.
    delete takeCentralWidget();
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
    m_bar = addFixedToolBar(QStringLiteral("Menu"), QStringLiteral("dxBarManager1Bar1"));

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
        add("btnyeni", QStringLiteral("Yeni"), pic::BlankPage, &TfMain::btnyeniClick, QKeySequence::New);
    btnac = add("btnac", QStringLiteral("Aç"), pic::OpenFolder, &TfMain::btnacClick, QKeySequence::Open);
    btnkaydet =
        add("btnkaydet", QStringLiteral("Kaydet"), pic::Floppy, &TfMain::btnkaydetClick, QKeySequence::Save);
    m_bar->addSeparator();
    cxport = new QComboBox(m_bar);
    cxport->setObjectName(QStringLiteral("cxport"));
    cxport->setEditable(true);
    cxport->setInsertPolicy(QComboBox::NoInsert);
    cxport->setAccessibleName(QStringLiteral("Port"));
    cxport->setToolTip(QStringLiteral("Port"));
    cxport->setMinimumContentsLength(8);
    cxport->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cxport->setMinimumWidth(69);
    cxport->lineEdit()->setAccessibleName(QStringLiteral("Port"));
    connect(cxport, &QComboBox::currentTextChanged, cxport, &QWidget::setToolTip);
    m_bar->addWidget(cxport);
    btnrefresh = add("btnrefresh", QStringLiteral("Refresh"), pic::Refresh, &TfMain::btnrefreshClick,
                     QKeySequence(Qt::Key_F5));
    if (auto* b = qobject_cast<QToolButton*>(m_bar->widgetForAction(btnrefresh)))
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    btnbaglan = add("btnbaglan", QStringLiteral("Bağlan"), pic::Unplugged, &TfMain::btnbaglanClick);
    btnkes = add("btnkes", QStringLiteral("Kes"), pic::Plugged, &TfMain::btnkesClick);
    m_bar->addSeparator();
    btnoku = add("btnoku", QStringLiteral("Oku"), pic::CloudUp, &TfMain::btnokuClick);
    btnyaz = add("btnyaz", QStringLiteral("Yaz"), pic::CloudDown, &TfMain::btnyazClick);
    btniptal = add("btniptal", QStringLiteral("İptal"), pic::BlackNoEntry, &TfMain::btniptalClick);
    updateActions();
}

void TfMain::buildStatusBar() {
    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("SB1"));
    bar->setSizeGripEnabled(true);
    PB1 = new QProgressBar(bar);
    PB1->setObjectName(QStringLiteral("PB1"));
    PB1->setAccessibleName(QStringLiteral("İlerleme"));
    PB1->setTextVisible(false);
    PB1->setFixedWidth(100);
    PB1->setRange(0, 100);
    PB1->setValue(0);
    m_status = new QLabel(kWebAddress, bar);
    m_status->setObjectName(QStringLiteral("StatusLine"));
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_status->setMinimumWidth(1); // a long text is cut, never widens the window
    // Stays in sight while the window holds a read that broke off, whatever the status line says later.
    m_incompleteMark = new QLabel(QStringLiteral("Eksik okuma"), bar);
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
        m_models[int(t)] = new ConfigTableModel(m_config, t, this);
    model(Table::tgalarm)->setReference(tgalarm::giris, model(Table::tinputs));
    model(Table::tmalarm)->setReference(tmalarm::register_, model(Table::tregister));

    chv20 = new QCheckBox(kTenPhonesCaption);
    chv20->setObjectName(QStringLiteral("chv20"));
    connect(chv20, &QCheckBox::clicked, this, [this](bool on) { guarded([this, on] { chv20Click(on); }); });

    for (const PageDef& p : kPages) {
        QWidget* page = nullptr;
        switch (p.kind) {
        case PageDef::Form: {
            std::map<Setting, QWidget*> extra;
            if (p.caption == u"Telefon Listesi") extra[Setting::cxtel6] = chv20;
            auto* form = new FormPage(m_config, p.caption, extra);
            m_forms.append(form);
            if (p.caption == u"Email Ayarları") {
                // The help text stands right of the settings.
                page = new QWidget;
                auto* help = new QPlainTextEdit(page);
                help->setObjectName(QStringLiteral("cxMemo1"));
                help->setAccessibleName(QStringLiteral("Email Ayarları Yardım"));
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
            auto* grid = new GridPage(model(p.table), p.caption.toString());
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
        PC1->addPage(page, p.caption.toString());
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
    PC1->setActivePage(PC1->page(0));
    PC1->setPageHidden(tbCombo, true);
    bindLookups(*tbCombo, m_settings.tenPhones,
                [this](QLatin1StringView target, const ComboItems& items, bool pictures) {
                    copyList(target, items, pictures);
                });
    for (GridPage* g : m_grids)
        g->fitLookupColumns();
    Yeni();
    m_origin = {};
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
    if (PB1->maximum() != maximum) PB1->setRange(0, maximum);
    PB1->setValue(std::min(position, maximum));
    if (m_progressInfo) m_progressInfo->report(position, maximum, m_transferRunning);
}

void TfMain::processEvents() {
    QApplication::processEvents();
    // The form pages follow a transfer as it goes (the grids are brought up to date at its end).
    if (m_transferRunning)
        for (FormPage* f : m_forms)
            if (f->isVisible()) f->refresh();
}

void TfMain::setReadWriteEnabled(bool enabled) {
    m_readWriteEnabled = enabled;
    updateActions();
}

void TfMain::suspendTables(bool suspended) {
    if (!suspended) refreshViews();
}

void TfMain::Bilgi(const QString& text) {
    zn::Bilgi(*this, m_conn.log, text);
}

// ---- Commands ---------------------------------------------------------------------------------------------

void TfMain::guarded(const std::function<void()>& handler) {
    ++m_busy;
    try {
        handler();
    } catch (const EComError& e) {
        QString text = e.message();
        showError(this, text.replace(u'\r', u'\n'));
    } catch (const std::exception& e) {
        showError(this, QString::fromLocal8Bit(e.what()));
    }
    --m_busy;
    // A close that came while a command ran is carried out once it has ended.
    if (m_busy == 0 && m_closeWhenIdle) QTimer::singleShot(0, this, &QWidget::close);
}

void TfMain::Yeni() {
    runYeni(m_config, m_settings.defaultPassword, *this, m_conn.log);
}

void TfMain::btnyeniClick() {
    rememberForUndo();
    Yeni();
    m_origin = {};
    setIncomplete({});
}

void TfMain::btnacClick() {
    Ac();
}

void TfMain::Ac() {
    beginFileCommand(*this, m_conn.log);
    // The dialogs are made when first needed: each starts threads of its own that start-up can do without.
    if (!OD1) OD1 = iniFileDialog(this, "OD1", QFileDialog::AcceptOpen);
    useLastFolder(*OD1, m_memory.openFolder);
    const QString path = runFileDialog(*OD1);
    if (path.isEmpty()) return;
    OD1->selectFile(path);
    if (!QFileInfo::exists(path)) return;
    loadFile(path);
}

void TfMain::btnkaydetClick() {
    Kaydet();
}

void TfMain::Kaydet() {
    commitPending();
    if (!confirmIncomplete(QStringLiteral("Kaydet"), QStringLiteral("Yine de kaydedilsin mi?"))) return;
    beginFileCommand(*this, m_conn.log);
    if (!SD1) SD1 = iniFileDialog(this, "SD1", QFileDialog::AcceptSave);
    useLastFolder(*SD1, m_memory.saveFolder);
    const QString path = runFileDialog(*SD1);
    if (path.isEmpty()) return;
    SD1->selectFile(path);
    if (QFileInfo::exists(path) && askOverwrite(this) != QMessageBox::Yes) return;
    if (const QString error = runSave(m_config, path, *this, m_conn.log); !error.isEmpty()) {
        showError(this, error);
        return;
    }
    m_origin = {Origin::File, path, {}};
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
    m_conn.Kes();
}

void TfMain::btniptalClick() {
    m_conn.exchange.setIptal(true);
}

void TfMain::btnokuClick() {
    runTransfer(false);
}

void TfMain::btnyazClick() {
    commitPending();
    runTransfer(true);
}

void TfMain::runTransfer(bool write) {
    if (m_transferRunning) return;
    if (write && !confirmWrite()) return; // nothing is sent
    std::optional<ReadResult> read;
    std::optional<WriteResult> written;
    asTransfer([&](TransferContext& ctx) {
        if (write) {
            written = writeAll(ctx, WriteOptions{nullptr, verifyWrites()});
            afterWrite(*written);
        } else {
            rememberForUndo();
            read = readAll(ctx);
            afterRead(*read, m_config);
        }
    });
    if (read) reportRead(*read);
    if (written) reportWrite(*written);
}

// One transfer at a time: a second one started inside the first's waits would walk the same tables. Whatever
// way job ends, the pages show the configuration again and "Oku" and "Yaz" follow the port.
bool TfMain::asTransfer(const std::function<void(TransferContext&)>& job, Configuration* into) {
    if (m_transferRunning) return false;
    m_transferRunning = true;
    m_failedItems.clear();
    m_gaveUp = false;
    TransferContext ctx{into ? *into : m_config, m_conn.device, *this, tenPhones(),
                        m_settings.defaultPassword};
    NoAnswerGuard guard(m_conn.exchange, kGiveUpAfter, [this](int n) { return askStopOnNoAnswer(n); });
    try {
        job(ctx);
    } catch (...) {
        m_transferRunning = false;
        refreshViews();
        setReadWriteEnabled(PortAcik());
        throw;
    }
    m_gaveUp = guard.gaveUp();
    m_transferRunning = false;
    refreshViews();
    return true;
}

void TfMain::chv20Click(bool on) {
    applyTenPhones(on);
    // Reads and writes with six phones never touch phones 7 to 10: what the unit holds there is unknown.
    if (on) {
        m_unitHolds.reset();
        updateExtraActions();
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
    m_readWriteEnabled = open;
    updateActions();
}

void TfMain::updateActions() {
    const bool open = m_conn.PortAcik();
    btnbaglan->setVisible(!open);
    btnkes->setVisible(open);
    btnoku->setEnabled(m_readWriteEnabled);
    btnyaz->setEnabled(m_readWriteEnabled);
    btniptal->setEnabled(open);
    updateExtraActions();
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
}

void TfMain::refreshViews() {
    for (FormPage* f : m_forms)
        f->refresh();
    for (ConfigTableModel* m : m_models)
        m->refresh();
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
    if (m_busy > 0) {
        // A command is running inside its waits: the port is closed (which stops a transfer), the window
        // goes out of sight, and it closes once the command has ended.
        m_closeWhenIdle = true;
        hide();
        m_conn.close();
        event->ignore();
        return;
    }
    m_conn.close(); // FormClose: the close handling runs, nothing is sent to the unit
    tbterminal->flush();
    rememberWindow();
    event->accept();
}

} // namespace zn::ui
