// The window's commands beyond its first toolbar: comparing with a file or the unit, writing only what
// changed after a review, the verify option, the backups, undo of a replaced configuration and the port
// list following hot-plug. Kept apart from tfmain.cpp: the first commands there behave as they always did.
#include "config/defaults.h"
#include "configfile/configfile.h"
#include "configfile/profile.h"
#include "serial/portwatcher.h"
#include "transfer/backup.h"
#include "transfer/changes.h"
#include "transfer/compare.h"
#include "transfer/filecommands.h"
#include "transfer/sequences.h"
#include "ui/comparedialog.h"
#include "ui/dialogs.h"
#include "ui/formpage.h"
#include "ui/tablemodel.h"
#include "ui/pictures.h"
#include "ui/reviewdialog.h"
#include "ui/tfmain.h"
#include "ui/texts.h"
#include "ui/toolbars.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <algorithm>

namespace zn::ui {
namespace {

QString nothingKnownHint() {
    return TfMain::tr("Değişenleri Yaz: cihazda ne olduğu bilinmiyor; önce bu bağlantıda \"Oku\" ya da \"Yaz\"");
}
QString changedHint() {
    return TfMain::tr("Değişenleri Yaz: yalnızca cihazdakinden farklı değerleri yazar, sonra EEPROM'a kaydeder");
}

} // namespace

void TfMain::buildExtraActions() {
    // A toolbar of their own, beside the first one, which stays as it always was.
    m_extraBar = addFixedToolBar(translated(texts::kAraclar), QStringLiteral("extraBar"));
    auto add = [this](const char* name, const QString& caption, int pic) {
        return addButton(m_extraBar, name, caption, pic);
    };
    auto run = [this](void (TfMain::*handler)()) {
        return [this, handler] { guarded([this, handler] { (this->*handler)(); }); };
    };

    // Undo and redo of the document's steps; the step's text is in the hint ("Geri Al: Cihaz İsmi").
    btngerial = add("btngerial", translated(texts::kGeriAl), pic::BlankPage);
    btngerial->setIcon(QIcon::fromTheme(QStringLiteral("edit-undo"), style()->standardIcon(QStyle::SP_ArrowBack)));
    btngerial->setShortcut(QKeySequence::Undo);
    btngerial->setShortcutContext(Qt::WindowShortcut);
    connect(btngerial, &QAction::triggered, this, run(&TfMain::btngerialClick));
    btnyinele = add("btnyinele", translated(texts::kYinele), pic::BlankPage);
    btnyinele->setIcon(
        QIcon::fromTheme(QStringLiteral("edit-redo"), style()->standardIcon(QStyle::SP_ArrowForward)));
    btnyinele->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    btnyinele->setShortcutContext(Qt::WindowShortcut);
    connect(btnyinele, &QAction::triggered, this, run(&TfMain::btnyineleClick));

    m_extraBar->addSeparator();

    btnkarsilastir = add("btnkarsilastir", translated(texts::kKarsilastir), pic::Fx);
    auto* menu = new QMenu(this);
    btnkarsilastirdosya = menu->addAction(translated(texts::kDosyaIleKarsilastir));
    btnkarsilastirdosya->setObjectName(QStringLiteral("btnkarsilastirdosya"));
    btnkarsilastircihaz = menu->addAction(translated(texts::kCihazIleKarsilastir));
    btnkarsilastircihaz->setObjectName(QStringLiteral("btnkarsilastircihaz"));
    btnkarsilastir->setMenu(menu);
    if (auto* b = qobject_cast<QToolButton*>(m_extraBar->widgetForAction(btnkarsilastir)))
        b->setPopupMode(QToolButton::InstantPopup);
    connect(btnkarsilastirdosya, &QAction::triggered, this, run(&TfMain::compareWithFile));
    connect(btnkarsilastircihaz, &QAction::triggered, this, run(&TfMain::compareWithUnit));

    btndegisenleriyaz = add("btndegisenleriyaz", translated(texts::kDegisenleriYaz), pic::CloudDown);
    connect(btndegisenleriyaz, &QAction::triggered, this, run(&TfMain::btndegisenleriyazClick));

    // A check box that says what it does; the action keeps its short name and picture.
    btndogrula = addCheckBoxAction(m_extraBar, QStringLiteral("btndogrula"),
                                   translated(texts::kYazdiktanSonraDogrula),
                                   tr("Doğrula: \"Yaz\" ve \"Değişenleri Yaz\" EEPROM'a kaydetmeden "
                                                  "önce yazılanları geri okur; farklı olan varsa kaydetmez"));
    btndogrula->setText(translated(texts::kDogrula));
    btndogrula->setIcon(picture(pic::Tick));
    // Its state comes from the program settings at start-up; only the user's choice is stored back.
    connect(btndogrula, &QAction::triggered, this,
            [this](bool on) { guarded([this, on] { storeVerifyOption(on); }); });

    btnyedekler = add("btnyedekler", translated(texts::kYedekler), pic::OpenFolder);
    btnyedekler->setToolTip(tr("Yedekler: her tam okumanın yedeklerini listeler"));
    connect(btnyedekler, &QAction::triggered, this, run(&TfMain::btnyedeklerClick));

    // Plugging or pulling an adapter updates the list; a test gives its own list and no watcher.
    if (!m_options.port) {
        m_portWatcher = new PortWatcher(this);
        connect(m_portWatcher, &PortWatcher::portsChanged, this, &TfMain::portsPlugged);
    }
    updateActions();
}

// The hints that say more than the enabled state: what "Değişenleri Yaz" needs, and which step undo and
// redo take.
void TfMain::updateExtraActions() {
    if (!btnyinele) return; // while the toolbars are being built
    btndegisenleriyaz->setToolTip(m_unitHolds ? changedHint() : nothingKnownHint());
    btndegisenleriyaz->setStatusTip(btndegisenleriyaz->toolTip());
    const QUndoStack* stack = m_doc.undoStack();
    const QString redo = stack->canRedo() ? stack->redoText() : QString();
    btngerial->setToolTip(undoHint(m_doc));
    btnyinele->setToolTip(redo.isEmpty() ? translated(texts::kYinele) : translated(texts::kYineleStep).arg(redo));
}

// ---- Undo -------------------------------------------------------------------------------------------------

void TfMain::btngerialClick() {
    if (!allowed(Action::GeriAl)) return;
    commitPending();
    const QString step = m_doc.undoStack()->undoText();
    m_doc.undo();
    Bilgi(tr("Geri alındı: %1").arg(step));
}

void TfMain::btnyineleClick() {
    if (!allowed(Action::Yinele)) return;
    commitPending();
    const QString step = m_doc.undoStack()->redoText();
    m_doc.redo();
    Bilgi(tr("Yinelendi: %1").arg(step));
}

// ---- A job's start and end -------------------------------------------------------------------------

void TfMain::transferStarted() {
    setPagesReadOnly(true);
    updateActions();
}

void TfMain::transferEnded() {
    setPagesReadOnly(false);
    updateActions();
    if (m_closeAfterTransfer) QTimer::singleShot(0, this, &QWidget::close);
}

void TfMain::setPagesReadOnly(bool readOnly) {
    for (FormPage* f : m_forms)
        f->setReadOnly(readOnly);
    for (ConfigTableModel* m : m_models)
        if (m) m->setReadOnly(readOnly);
}

void TfMain::readEnded(TransferController::Kind kind, const ReadResult& r, const Configuration& read) {
    if (kind == TransferController::Kind::CompareRead) {
        if (r.cancelled || r.failures > 0) {
            Bilgi(r.cancelled ? tr("Karşılaştırma iptal edildi.")
                              : tr("Cihaz tam okunamadı (%1 parametre): karşılaştırılmadı.").arg(r.failures));
            return;
        }
        afterRead(r, read);
        if (m_closeAfterTransfer) return;
        showComparison(compareConfigurations(read, config(), {tenPhones()}), QStringLiteral("Cihazda"),
                       QStringLiteral("Pencerede"));
        return;
    }
    // The read becomes the window's configuration in one step, which "Geri Al" undoes.
    const ConfigDocument::Provenance provenance = readProvenance(r);
    m_doc.replace(read, translated(texts::kOku), provenance);
    afterRead(r, read);
    m_transfer->reportRead(r, provenance.incomplete, !m_closeAfterTransfer); // a closing window shows no box
}

void TfMain::writeEnded(TransferController::Kind, const WriteResult& r, const Configuration& written) {
    afterWrite(r, written);
    m_transfer->reportWrite(r, !m_closeAfterTransfer);
}

bool TfMain::askStopToClose() {
    const bool reading = m_transfer->kind() == TransferController::Kind::Read ||
                         m_transfer->kind() == TransferController::Kind::CompareRead;
    const QString text = reading ? tr("Okuma sürüyor. Durdurup kapatılsın mı?")
                                 : tr("Cihazla işlem sürüyor. Durdurup kapatılsın mı?");
    return askYesNo(this, translated(texts::kCikis), text, tr("&Durdur ve Kapat"), tr("&Vazgeç")) ==
           QMessageBox::Yes;
}

// ---- What the unit holds, backups ----------------------------------------------------------------------

void TfMain::afterRead(const ReadResult& r, const Configuration& read) {
    if (r.cancelled || r.failures > 0) return; // only a complete read tells what the unit holds
    m_unitHolds = read;
    updateActions();
    if (const BackupResult b = saveBackup(read, m_backupFolder); !b.ok()) {
        // A backup never fails the read: the log and the status line say so, nothing else.
        Bilgi(backupWarning(b));
    } else {
        m_conn.log.append(tr("Yedek: %1").arg(QDir::toNativeSeparators(b.path)));
    }
}

void TfMain::afterWrite(const WriteResult& r, const Configuration& written) {
    if (!r.cancelled && !r.storeFailed && !r.storeSkipped && r.failures == 0) {
        m_unitHolds = written;
    } else {
        m_unitHolds.reset(); // some values may or may not have reached the unit
    }
    updateActions();
}

void TfMain::btnyedeklerClick() {
    showBackups();
}

// ---- Verify option --------------------------------------------------------------------------------------

bool TfMain::verifyWrites() const {
    return btndogrula && btndogrula->isChecked();
}

void TfMain::storeVerifyOption(bool on) {
    if (QString error; !writeVerifyWrites(on, m_options.settingsFile, &error))
        throw std::runtime_error(error.toStdString());
}

// ---- Compare ----------------------------------------------------------------------------------------------

void TfMain::showComparison(const QList<Difference>& differences, const QString& oldTitle,
                            const QString& newTitle) {
    CompareDialog dialog(differences, oldTitle, newTitle, this);
    dialog.allowJump();
    execDialog(dialog);
    if (const auto chosen = dialog.chosen()) showItem(chosen->item);
}

void TfMain::compareWithFile() {
    commitPending();
    if (!m_compareDialog) m_compareDialog = iniFileDialog(this, "CompareFile", QFileDialog::AcceptOpen);
    const QString path = runFileDialog(*m_compareDialog);
    if (path.isEmpty()) return;
    compareWithFile(path);
}

void TfMain::compareWithFile(const QString& path) {
    commitPending();
    Configuration file;
    zn::Yeni(file, m_settings.defaultPassword);
    // The file is only looked at: keys it lacks are compared with their defaults, never written into it.
    if (const QString error = loadConfigurationFile(path, file, m_settings.defaultPassword);
        !error.isEmpty()) {
        showError(this, error);
        return;
    }
    showComparison(compareConfigurations(config(), file, {tenPhones()}), QStringLiteral("Pencerede"),
                   QStringLiteral("Dosyada"));
}

void TfMain::compareWithUnit() {
    if (!allowed(Action::KarsilastirCihaz)) return;
    commitPending();
    // The unit is read into a configuration of its own: the window keeps what it holds; the comparison is
    // shown once the read has ended (readEnded).
    m_transfer->startRead(TransferController::Kind::CompareRead, transferSetup());
}

// ---- Write only what changed ----------------------------------------------------------------------------

void TfMain::btndegisenleriyazClick() {
    if (!allowed(Action::DegisenleriYaz)) return;
    commitPending();
    const QList<Difference> differences = compareConfigurations(*m_unitHolds, config(), {tenPhones()});
    if (differences.isEmpty()) {
        Bilgi(translated(texts::kNothingToWrite));
        return;
    }
    if (!confirmIncomplete(translated(texts::kDegisenleriYaz), tr("Yine de yazılsın mı?")) || !stillFree(true))
        return;
    const QSet<int> only = parametersOf(differences);
    QStringList changes;
    for (const ValueChange& c : changesOnTheWay(config(), tenPhones()))
        if (only.contains(c.item.parameter))
            changes << QStringLiteral("  %1: %2").arg(itemPlace(c.item, config()), describeChange(c));
    if (changes.size() > kNamedInBox) {
        const qsizetype rest = changes.size() - kNamedInBox;
        changes.resize(kNamedInBox);
        changes << tr("  … ve %1 değer daha").arg(rest);
    }
    ReviewDialog review(differences, verifyWrites(), changes, this);
    if (execDialog(review) != QDialog::Accepted || !stillFree(true)) return;
    m_transfer->startWrite(TransferController::Kind::WriteChanged, config(), WriteOptions{&only, verifyWrites()},
                           transferSetup());
}

// ---- Runs that did not go through --------------------------------------------------------------------

// The status of a read that broke off or had failures; empty for a whole one.
static QString incompleteStatus(const ReadResult& r) {
    if (!r.cancelled && r.failures == 0) return {};
    return r.cancelled ? TfMain::tr("Okuma yarıda kaldı: %1 / %2 parametre okundu")
                             .arg(countText(r.read), countText(r.total))
                       : TfMain::tr("%1 parametre okunamadı").arg(countText(r.failures));
}

ConfigDocument::Provenance TfMain::readProvenance(const ReadResult& r) const {
    return {{Origin::Unit, {}, QDateTime::currentDateTime()}, incompleteStatus(r)};
}

void TfMain::showIncomplete() {
    m_incompleteMark->setVisible(!m_doc.incomplete().isEmpty());
    m_incompleteMark->setToolTip(m_doc.incomplete());
}

QString TfMain::originText() const {
    const Origin& origin = m_doc.origin();
    switch (origin.kind) {
    case Origin::File:
        return tr("\"%1\" dosyası").arg(QFileInfo(origin.file).fileName());
    case Origin::Unit: {
        const bool today = origin.at.date() == QDate::currentDate();
        return tr("cihazdan okundu (%1)")
            .arg(origin.at.toString(today ? QStringLiteral("HH:mm") : QStringLiteral("dd.MM.yyyy HH:mm")));
    }
    case Origin::New:
        break;
    }
    return tr("yeni (\"Yeni\" değerleri)");
}

bool TfMain::confirmIncomplete(const QString& title, const QString& action) {
    if (m_doc.incomplete().isEmpty()) return true;
    const QString text =
        tr("Penceredeki yapılandırma eksik bir okumadan (%1): okunamayan ayarlar "
                       "cihazdakileri göstermiyor.\n\n%2")
            .arg(m_doc.incomplete(), action);
    return askYesNo(this, title, text, title, tr("&Vazgeç")) == QMessageBox::Yes;
}

bool TfMain::confirmWrite() {
    QStringList lines{
        tr("Cihaza %1 ayar yazılacak; cihaz bunları EEPROM'a kaydedecek ve şimdiki ayarlarının "
                       "yerini alacaklar.")
            .arg(countText(parametersMoved(config(), tenPhones()))),
        tr("Yapılandırma: %1.").arg(originText())};
    if (verifyWrites())
        lines << tr("Yazılanlar EEPROM'a kaydedilmeden önce geri okunup doğrulanacak.");
    if (!m_doc.incomplete().isEmpty())
        lines << tr("Dikkat: yapılandırma eksik bir okumadan (%1); okunamayan ayarlar cihazdakiler "
                     "değil.")
                     .arg(m_doc.incomplete());
    const QList<ValueChange> changes = changesOnTheWay(config(), tenPhones());
    if (!changes.isEmpty()) {
        lines << QString()
              << tr("Cihaz şu değerleri pencerede görünenden farklı tutacak (%1):")
                     .arg(changes.size());
        for (const ValueChange& c : changes.first(std::min(kNamedInBox, changes.size())))
            lines << QStringLiteral("  %1: %2").arg(itemPlace(c.item, config()), describeChange(c));
        if (changes.size() > kNamedInBox)
            lines << tr("  … ve %1 değer daha").arg(countText(changes.size() - kNamedInBox));
    }
    lines << QString() << tr("Yazılsın mı?");
    return askYesNo(this, translated(texts::kYaz), lines.join(u'\n'), tr("&Yaz"),
                    tr("&Vazgeç")) == QMessageBox::Yes;
}

// ---- Hot-plug
// -----------------------------------------------------------------------------------------------

void TfMain::portsPlugged(const QStringList& ports) {
    const QString text = cxport->currentText();
    const QSignalBlocker block(cxport);
    cxport->clear();
    cxport->addItems(ports);
    cxport->setEditText(text);
    cxport->setToolTip(plainToolTip(text));
}

} // namespace zn::ui
