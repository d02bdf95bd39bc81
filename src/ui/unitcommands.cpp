// The window's commands with the unit: the port list, "Bağlan" and "Kes", "Oku", "Yaz", "Değişenleri Yaz",
// "İptal" and "Cihaz ile Karşılaştır". Each asks its questions here, checks again that the port is open and
// no other job started meanwhile, and hands its job to the TransferController; what a job that ended leaves
// (the read taken into the document, what the unit holds, the backup) is taken here too.
#include "app/porthint.h"
#include "app/version.h"
#include "config/defaults.h"
#include "config/values.h"
#include "configfile/configfile.h"
#include "configfile/profile.h"
#include "configfile/sitetemplate.h"
#include "protocol/device.h"
#include "protocol/jobrunner.h"
#include "protocol/replytext.h"
#include "report/report.h"
#include "serial/comerror.h"
#include "serial/portlist.h"
#include "serial/portwatcher.h"
#include "text/namefirst.h"
#include "transfer/backup.h"
#include "transfer/changes.h"
#include "transfer/compare.h"
#include "transfer/filecommands.h"
#include "transfer/sequences.h"
#include "ui/backupsdialog.h"
#include "ui/bindings.h"
#include "ui/combopage.h"
#include "ui/comparedialog.h"
#include "ui/dialogs.h"
#include "ui/emailhelp.h"
#include "ui/filedrop.h"
#include "ui/findfield.h"
#include "ui/formpage.h"
#include "ui/gridpage.h"
#include "ui/pagecontrol.h"
#include "ui/pictures.h"
#include "ui/progressinfo.h"
#include "ui/reportpreview.h"
#include "ui/reviewdialog.h"
#include "ui/tablemodel.h"
#include "ui/templateapply.h"
#include "ui/terminalpage.h"
#include "ui/texts.h"
#include "ui/tfmain.h"
#include "ui/toolbars.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace zn::ui {
namespace {

// The values the unit will hold otherwise than the window shows them, one a line, the rest counted.
template <typename MoreLine>
QStringList changeLines(const QList<ValueChange>& changes, const Configuration& config, MoreLine moreLine) {
    return nameFirstCountRest(
        changes,
        [&](const ValueChange& c) {
            return QStringLiteral("  %1: %2").arg(itemPlace(c.item, config), describeChange(c));
        },
        moreLine);
}

} // namespace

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

bool isUsbSerialPort(const QString& port) {
    const QString name = port.section(u'/', -1);
    return name.startsWith(u"ttyUSB") || name.startsWith(u"ttyACM") || port.contains(u"/serial/by-id/usb-");
}

QString firstUsbSerialPort(const QStringList& ports) {
    for (const QString& p : ports)
        if (isUsbSerialPort(p)) return p;
    return {};
}

void TfMain::portsPlugged(const QStringList& ports) {
    QStringList before;
    for (int i = 0; i < cxport->count(); ++i)
        before << cxport->itemText(i);
    QString text = cxport->currentText();
    // An adapter plugged in while no port is open is offered at once: it is the one about to be used. An
    // open port's name stays whatever comes and goes.
    if (!m_conn.PortAcik()) {
        QStringList plugged;
        for (const QString& p : ports)
            if (!before.contains(p)) plugged << p;
        if (const QString adapter = firstUsbSerialPort(plugged); !adapter.isEmpty()) text = adapter;
    }
    const QSignalBlocker block(cxport);
    cxport->clear();
    cxport->addItems(ports);
    cxport->setEditText(text);
    cxport->setToolTip(plainToolTip(text));
}

void TfMain::btnbaglanClick() {
    if (!allowed(Action::Baglan)) return;
    const QString port = cxport->currentText();
    // Stored before opening, so a name that fails to open is remembered all the same.
    if (const Result<> stored = writePort(port, m_options.settingsFile); !stored) {
        showError(this, stored.error());
        return;
    }
    try {
        m_conn.Baglan(port);
    } catch (const EComError& e) {
        // Under the component's own words: what the technician can do about it.
        throw EComError(withPortHint(e.message(), TComPort::devicePath(port), e.code(), m_options.portList()),
                        e.code());
    }
    // One exchange tells at once whether a unit answers on this line, and which one; the port stays open
    // whatever it finds.
    if (m_options.identifyOnConnect && m_settings.identifyOnConnect && m_conn.PortAcik())
        m_transfer->startIdentify();
}

void TfMain::identified(const TransferController::Identity& id) {
    using I = TransferController::Identity;
    if (!m_conn.PortAcik()) return; // the line went meanwhile: the log says so
    switch (id.outcome) {
    case I::Named:
        setUnitName(id.name);
        Bilgi(m_unitLabel->text());
        return;
    case I::Refused:
        Bilgi(tr("Cihaz yanıt verdi ama ismini bildirmedi ([HATA]); \"Oku\" (F7) denenebilir."));
        return;
    case I::Cancelled:
        Bilgi(tr("Cihazın ismi okunmadı: iptal edildi."));
        return;
    case I::Silent:
    case I::Noise:
        break;
    }
    const QString port = cxport->currentText();
    QStringList lines;
    if (id.outcome == I::Silent) {
        Bilgi(tr("Cihaz yanıt vermiyor (%1)").arg(port));
        lines << tr("Port açıldı (%1), ama cihaz yanıt vermedi.").arg(port) << QString()
              << tr("Olası nedenler:")
              << tr("  • Port yanlış: cihaz başka bir porta bağlı olabilir "
                    "(\"Refresh\" (F5) listeyi yeniler).")
              << tr("  • Cihaz kapalı ya da kablosu takılı değil.")
              << tr("  • Hız yanlış: cihaz 38400 baud, 8 veri biti, eşliksiz, 1 durma biti ile konuşur.");
    } else {
        Bilgi(tr("Hattan gelenler cihazın yanıtı değil (%1)").arg(port));
        lines << tr("Port açıldı (%1), ama hattan gelenler cihazın yanıtı değil: anlamsız karakterler.")
                     .arg(port)
              << QString() << tr("Olası nedenler:")
              << tr("  • Hız yanlış: cihaz 38400 baud, 8 veri biti, eşliksiz, 1 durma biti ile konuşur; "
                    "aradaki çevirici ya da sunucu başka bir hıza ayarlı olabilir.")
              << tr("  • Port yanlış: bu portta başka bir aygıt var.")
              << tr("  • Hatta parazit: kabloyu ve bağlantıları denetleyin.");
    }
    // The job is over: while the box stands, the toolbar already offers what it names ("Oku", "Kes").
    setPagesReadOnly(false);
    updateActions();
    lines << QString()
          << tr("Port açık kaldı: \"Oku\" (F7) yine denenebilir. Başka bir port için \"Kes\" (F6), portu "
                "seçip yeniden \"Bağlan\" (F6).");
    showWarning(this, translated(texts::kNoAnswer), lines.join(u'\n'));
}

void TfMain::setUnitName(const std::optional<QString>& name) {
    // A name is known (an empty one too) once the unit has said it; none means no unit is known.
    if (!name) {
        m_unitName.clear();
        m_unitLabel->clear();
        m_unitLabel->hide();
    } else {
        m_unitName = *name;
        m_unitLabel->setText(tr("Cihaz: %1").arg(name->isEmpty() ? tr("(isimsiz)") : *name));
        m_unitLabel->setToolTip(plainToolTip(m_unitLabel->text()));
        m_unitLabel->show();
    }
    updateCaption();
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

void TfMain::btndegisenleriyazClick() {
    if (!allowed(Action::DegisenleriYaz)) return;
    commitPending();
    const QList<Difference> differences = compareConfigurations(*m_unitHolds, config(), {tenPhones(), true});
    if (differences.isEmpty()) {
        Bilgi(translated(texts::kNothingToWrite));
        return;
    }
    if (!confirmIncomplete(translated(texts::kDegisenleriYaz), tr("Yine de yazılsın mı?")) ||
        !stillFree(true))
        return;
    const QSet<int> only = parametersOf(differences);
    QList<ValueChange> onTheWay;
    for (const ValueChange& c : changesOnTheWay(config(), tenPhones()))
        if (only.contains(c.item.parameter)) onTheWay << c;
    const QStringList changes =
        changeLines(onTheWay, config(), [](qsizetype rest) { return tr("  … ve %1 değer daha").arg(rest); });
    ReviewDialog review(differences, verifyWrites(), changes, this);
    if (execDialog(review) != QDialog::Accepted || !stillFree(true)) return;
    m_transfer->startWrite(TransferController::Kind::WriteChanged, config(),
                           WriteOptions{&only, verifyWrites()}, transferSetup());
}

void TfMain::compareWithUnit() {
    if (!allowed(Action::KarsilastirCihaz)) return;
    commitPending();
    // The unit is read into a configuration of its own: the window keeps what it holds; the comparison is
    // shown once the read has ended (readEnded).
    m_transfer->startRead(TransferController::Kind::CompareRead, transferSetup());
}

TransferController::Setup TfMain::transferSetup() const {
    return {tenPhones(), m_settings.defaultPassword};
}

void TfMain::transferStarted() {
    setPagesReadOnly(true);
    updateActions();
}

void TfMain::transferEnded() {
    m_progressInfo->finish();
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
        showComparison(compareConfigurations(read, config(), {tenPhones(), true}),
                       translated(texts::kCihazda), translated(texts::kPencerede));
        return;
    }
    // The read becomes the window's configuration in one step, which "Geri Al" undoes.
    const ConfigDocument::Provenance provenance = readProvenance(r);
    m_doc.replace(read, translated(texts::kOku), provenance);
    m_doc.markUnitCopy();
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

void TfMain::afterRead(const ReadResult& r, const Configuration& read) {
    if (r.cancelled || r.failures > 0) return; // only a complete read tells what the unit holds
    m_unitHolds = read;
    setUnitName(read.text(Setting::cxcihazisim));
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
        setUnitName(FilterStr(written.text(Setting::cxcihazisim))); // as the unit keeps it
    } else {
        m_unitHolds.reset(); // some values may or may not have reached the unit
    }
    updateActions();
}

// The status of a read that broke off or had failures; empty for a whole one.
static QString incompleteStatus(const ReadResult& r) {
    if (!r.cancelled && r.failures == 0) return {};
    return r.cancelled ? TfMain::tr("Okuma yarıda kaldı: %1 / %2 parametre okundu")
                             .arg(countText(r.read), countText(r.total))
                       : TfMain::tr("%1 parametre okunamadı").arg(countText(r.failures));
}

ConfigDocument::Provenance TfMain::readProvenance(const ReadResult& r) const {
    return {{Origin::Unit, {}, QDateTime::currentDateTime()}, incompleteStatus(r), r.mark(), 0};
}

void TfMain::showIncomplete() {
    m_incompleteMark->setVisible(!m_doc.incomplete().isEmpty());
    m_incompleteMark->setToolTip(m_doc.incomplete());
    const int filled = m_doc.provenance().filledWithDefaults;
    m_defaultsMark->setVisible(filled > 0);
    m_defaultsMark->setToolTip(defaultsText(filled));
}

QString TfMain::defaultsText(int filled) {
    return tr("Dosyada olmayan ya da boş %1 ayar varsayılan değerleriyle dolduruldu; bu değerler cihazdan "
              "ya da dosyadan gelmedi.")
        .arg(countText(filled));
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

bool TfMain::confirmWrite() {
    QStringList lines{tr("Cihaza %1 ayar yazılacak; cihaz bunları EEPROM'a kaydedecek ve şimdiki ayarlarının "
                         "yerini alacaklar.")
                          .arg(countText(parametersMoved(config(), tenPhones()))),
                      tr("Yapılandırma: %1.").arg(originText())};
    if (verifyWrites()) lines << tr("Yazılanlar EEPROM'a kaydedilmeden önce geri okunup doğrulanacak.");
    if (!m_doc.incomplete().isEmpty())
        lines << tr("Dikkat: yapılandırma eksik bir okumadan (%1); okunamayan ayarlar cihazdakiler "
                    "değil.")
                     .arg(m_doc.incomplete());
    if (const int filled = m_doc.provenance().filledWithDefaults; filled > 0)
        lines << tr("Dikkat: yapılandırma varsayılanlarla tamamlandı: %1").arg(defaultsText(filled));
    const QList<ValueChange> changes = changesOnTheWay(config(), tenPhones());
    if (!changes.isEmpty()) {
        lines << QString()
              << tr("Cihaz şu değerleri pencerede görünenden farklı tutacak (%1):").arg(changes.size());
        lines << changeLines(changes, config(),
                             [](qsizetype rest) { return tr("  … ve %1 değer daha").arg(countText(rest)); });
    }
    lines << QString() << tr("Yazılsın mı?");
    return askYesNo(this, translated(texts::kYaz), lines.join(u'\n'), tr("&Yaz"), tr("&Vazgeç")) ==
           QMessageBox::Yes;
}

bool TfMain::verifyWrites() const {
    return action(Action::Dogrula)->isChecked();
}

void TfMain::btndogrulaClick() {
    storeVerifyOption(action(Action::Dogrula)->isChecked());
}

void TfMain::storeVerifyOption(bool on) {
    if (const Result<> stored = writeVerifyWrites(on, m_options.settingsFile); !stored)
        showError(this, stored.error());
}

} // namespace zn::ui
