// The window's commands on its configuration as a document: "Yeni", "Aç" (also "Son Dosyalar", a dropped
// file and "Yedekler"), "Kaydet" and the question before unsaved changes go, "Geri Al" and "Yinele",
// "Karşılaştır" with a file, "Rapor" and "Şablon Uygula". The work is the core's (transfer/filecommands,
// configfile, report, configfile/sitetemplate); here it is asked for, shown and taken into the document.
#include "app/porthint.h"
#include "app/version.h"
#include "config/defaults.h"
#include "config/values.h"
#include "configfile/configfile.h"
#include "configfile/profile.h"
#include "configfile/sitetemplate.h"
#include "protocol/jobrunner.h"
#include "report/report.h"
#include "serial/comerror.h"
#include "serial/portlist.h"
#include "serial/portwatcher.h"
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
    offerFileName(*SD1);
    const QString path = runFileDialog(*SD1);
    if (path.isEmpty() || !stillFree(false)) return;
    SD1->selectFile(path);
    if (QFileInfo::exists(path) && askOverwrite(this) != QMessageBox::Yes) return;
    if (!stillFree(false)) return;
    if (const Result<> saved = runSave(m_doc.config(), path, *this, m_conn.log, m_doc.provenance().mark);
        !saved) {
        showError(this, saved.error());
        return;
    }
    ConfigDocument::Provenance saved = m_doc.provenance();
    saved.origin = {Origin::File, path, {}};
    m_doc.setProvenance(saved);
    m_doc.setClean();
    fileSaved(path);
}

// The save dialog offers the file the configuration came from (opened or last saved), so that saving it
// again is Enter and the overwrite question; a read from the unit gets a name of the unit's name and the day
// of the read ("Depo_Kuzey_7_2026-12-17.ini") in the last save folder; a new configuration none.
void TfMain::offerFileName(QFileDialog& dialog) {
    const Origin& origin = m_doc.origin();
    switch (origin.kind) {
    case Origin::File:
        if (!origin.file.isEmpty()) {
            dialog.setDirectory(QFileInfo(origin.file).absolutePath());
            dialog.selectFile(QFileInfo(origin.file).absoluteFilePath());
        }
        return;
    case Origin::Unit:
        dialog.selectFile(
            dialog.directory().filePath(unitFileName(config().text(Setting::cxcihazisim), origin.at.date())));
        return;
    case Origin::New:
        dialog.selectFile(QString());
        return;
    }
}

QString unitFileName(const QString& unitName, const QDate& day) {
    QString name;
    for (const QChar c : unitName.simplified()) {
        if (c == u' ')
            name += u'_';
        else if (c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u'.')
            name += c; // no separator, quote, wildcard or control character reaches a file name
    }
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    if (name.isEmpty()) name = QStringLiteral("zn580");
    return name + u'_' + day.toString(Qt::ISODate) + QStringLiteral(".ini");
}

bool TfMain::maySpoilEdits(const QString& what, bool closing) {
    if (!m_options.askToSave || !m_doc.isModified()) return true;
    if (!closing && m_doc.isUnitCopy()) return true; // "Oku" brings it back from the unit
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

bool TfMain::confirmIncomplete(const QString& title, const QString& action) {
    if (m_doc.incomplete().isEmpty()) return true;
    const QString text = tr("Penceredeki yapılandırma eksik bir okumadan (%1): okunamayan ayarlar "
                            "cihazdakileri göstermiyor.\n\n%2")
                             .arg(m_doc.incomplete(), action);
    return askYesNo(this, title, text, title, tr("&Vazgeç")) == QMessageBox::Yes;
}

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
    if (const Result<> loaded = loadIni(path, ini); !loaded) {
        Bilgi(openFailedStatus(loaded.error()));
        showError(this, loaded.error());
        return;
    }
    ReadReport report;
    const Result<> opened =
        runOpen(m_doc.beginReplace(), path, ini, m_settings.defaultPassword, *this, m_conn.log, &report);
    const QString& error = opened.error();
    ConfigDocument::Provenance provenance{{Origin::File, path, {}}, {}, report.incomplete, 0};
    if (report.incomplete) provenance.incomplete = incompleteHeadline(*report.incomplete);
    if (error.isEmpty()) provenance.filledWithDefaults = int(report.filled.size());
    m_doc.endReplace(tr("Aç: %1").arg(QFileInfo(path).fileName()), provenance);
    if (error.isEmpty()) m_doc.setClean(); // a file that failed half-way is not what the disk holds
    // What the reading changed or lost goes with the error, or stands alone in one box after the file.
    QStringList said = report.notes;
    if (report.incomplete)
        said << tr("Dosya eksik bir okumadan kaydedilmiş: %1. Okunamayan %2 parametrenin dosyadaki değeri "
                   "cihazdaki değil.")
                    .arg(incompleteHeadline(*report.incomplete), countText(report.incomplete->unread.size()));
    if (error.isEmpty() && !report.filled.isEmpty()) {
        const FileKeyRef& first = report.filled.front();
        said << tr("Dosyada %1 ayar yoktu ya da boştu (ilki [%2] %3): varsayılan değerleriyle dolduruldu ve "
                   "dosyaya da yazıldı.")
                    .arg(countText(report.filled.size()), first.section, first.key);
        m_conn.log.append(said.last());
    }
    const QString noted = said.isEmpty() ? QString() : path + u'\n' + said.join(u'\n');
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

void TfMain::btnyedeklerClick() {
    showBackups();
}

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
    if (const Result<> loaded = loadConfigurationFile(path, file, m_settings.defaultPassword); !loaded) {
        showError(this, loaded.error());
        return;
    }
    showComparison(compareConfigurations(config(), file, {tenPhones()}), translated(texts::kPencerede),
                   translated(texts::kDosyada));
}

void TfMain::btnraporClick() {
    commitPending();
    report::ReportOptions o;
    o.tenPhones = tenPhones();
    o.defaultPassword = m_settings.defaultPassword;
    o.fileName = m_doc.fileName();
    o.programVersion = programVersion();
    o.decimalSeparator = regionalDecimalSeparator();
    // A configuration from an incomplete read is reported as one.
    o.incomplete = m_doc.provenance().mark;
    // The firm and the technician are the same from one report to the next: kept in section "PENCERE".
    const QString section = QStringLiteral("PENCERE");
    o.company = peekINI(section, QStringLiteral("firma"), m_options.settingsFile);
    o.technician = peekINI(section, QStringLiteral("teknisyen"), m_options.settingsFile);
    // The preview is modal: the configuration stays as it is while the report is rebuilt for its options.
    ReportPreview preview(
        o, [this](const report::ReportOptions& options) { return report::buildReport(config(), options); },
        this);
    connect(&preview, &ReportPreview::saved, this,
            [this](const QString& path) { Bilgi(tr("Rapor kaydedildi: %1").arg(path)); });
    execDialog(preview);
    for (const auto& [key, value] : {std::pair{QStringLiteral("firma"), preview.options().company},
                                     std::pair{QStringLiteral("teknisyen"), preview.options().technician}})
        if (value != peekINI(section, key, m_options.settingsFile)) {
            // The names are only remembered for the next report: a settings file that cannot be written
            // costs typing them again, not this report, so it is not told.
            static_cast<void>(WriteINI(section, key, value, m_options.settingsFile));
        }
}

void TfMain::btnsablonClick() {
    if (!allowed(Action::Sablon)) return;
    if (!m_templateDialog) {
        m_templateDialog = iniFileDialog(this, "TemplateFile", QFileDialog::AcceptOpen);
        m_templateDialog->setWindowTitle(translated(texts::kSablonUygula));
    }
    const QString path = runFileDialog(*m_templateDialog);
    if (path.isEmpty() || !stillFree(false)) return;
    applyTemplateFile(path);
}

void TfMain::applyTemplateFile(const QString& path) {
    if (!allowed(Action::Sablon)) return;
    commitPending();
    // The template is only read: the keys it lacks are never filled into it.
    SiteTemplate t;
    if (const QString error = readTemplateFile(path, t, {tenPhones()}); !error.isEmpty()) {
        showError(this, error);
        return;
    }
    const QString file = QDir::toNativeSeparators(path);
    if (!t.isValid()) {
        QStringList lines{tr("%1: şablon uygulanmadı, %2 anahtar kabul edilmedi; pencerede bir "
                             "şey değişmedi.")
                              .arg(file)
                              .arg(t.problems.size())};
        lines << problemLines(t);
        Bilgi(tr("Şablon uygulanmadı: %1").arg(file));
        showError(this, lines.join(u'\n'));
        return;
    }
    Configuration after = config();
    zn::applyTemplate(t, after);
    const QList<Difference> differences = compareConfigurations(config(), after, {tenPhones()});
    if (differences.isEmpty()) {
        Bilgi(tr("Şablon pencerede olanla aynı: değişen bir şey yok."));
        return;
    }
    TemplateDialog dialog(differences, file, this);
    if (execDialog(dialog) != QDialog::Accepted || !stillFree(false)) {
        Bilgi(tr("Şablon uygulanmadı."));
        return;
    }
    m_doc.replace(after, tr("Şablon Uygula: %1").arg(QFileInfo(path).fileName()), m_doc.provenance());
    Bilgi(tr("Şablon uygulandı: %1 değer değişti (\"Geri Al\" geri getirir).").arg(differences.size()));
}

} // namespace zn::ui
