// The window's report, site templates and find field: "Rapor", "Şablon Uygula" and "Bul" on the second
// toolbar. The work is the core's (src/report, configfile/sitetemplate, transfer/find); here it is only
// shown and, for a template, taken into the window's configuration as one step "Geri Al" undoes.
#include "app/version.h"
#include "config/values.h"
#include "configfile/sitetemplate.h"
#include "report/report.h"
#include "transfer/compare.h"
#include "ui/dialogs.h"
#include "ui/findfield.h"
#include "ui/pictures.h"
#include "ui/reportpreview.h"
#include "ui/templateapply.h"
#include "ui/texts.h"
#include "ui/tfmain.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QToolBar>

namespace zn::ui {
// Adds the report, template and find commands to the second toolbar and carries out the first two.
// Each command first commits what is still being typed, so the report, the search and the template
// comparison see the same values as the user. The report and the search only read the
// configuration. A template goes through reading, validation, a trial on a copy and a review
// dialog before the document is replaced. The toolbar passed in as m_extraBar must already exist
// when the buttons are built.
void TfMain::buildBeyond() {
    // Turns a member handler into a slot that runs inside guarded, so an exception ends in a
    // message box instead of escaping into Qt's event loop.
    auto run = [this](void (TfMain::*handler)()) {
        return [this, handler] { guarded([this, handler] { (this->*handler)(); }); };
    };
    btnrapor = addButton(m_extraBar, "btnrapor", translated(texts::kRapor), pic::BlankPage);
    btnrapor->setToolTip(tr("Rapor: ayarların yazdırılacak ya da PDF olarak kaydedilecek raporu"));
    connect(btnrapor, &QAction::triggered, this, run(&TfMain::btnraporClick));

    btnsablon = addButton(m_extraBar, "btnsablon", translated(texts::kSablonUygula), pic::ToggleSwitch);
    btnsablon->setToolTip(tr("Şablon Uygula: bir şablon dosyasının değerlerini pencerede "
                                         "yapılandırmanın üzerine koyar (cihaza yazmaz)"));
    connect(btnsablon, &QAction::triggered, this, run(&TfMain::btnsablonClick));

    // The callback loads the finder from the live configuration whenever it runs, so results don't
    // come from an outdated copy. The commit must come before the reset, or text still in an
    // editor would be missed.
    m_findField = new FindField(
        [this](SettingFinder& finder) {
            commitPending();
            finder.reset(config(), {tenPhones(), regionalDecimalSeparator()});
        },
        m_extraBar);
    m_extraBar->addWidget(m_findField)->setObjectName(QStringLiteral("bulAction"));
    connect(m_findField, &FindField::chosen, this,
            [this](const TransferItem& item) { guarded([this, item] { showItem(item); }); });

    // This action gets no button: adding it to the window is what makes its shortcut work, and it
    // only moves the focus to the field and selects the old text for overtyping.
    btnbul = new QAction(translated(texts::kBul), this);
    btnbul->setObjectName(QStringLiteral("btnbul"));
    btnbul->setShortcut(QKeySequence::Find);
    btnbul->setShortcutContext(Qt::WindowShortcut);
    addAction(btnbul);
    connect(btnbul, &QAction::triggered, this, [this] {
        m_findField->setFocus(Qt::ShortcutFocusReason);
        m_findField->selectAll();
    });
    btnsonraki = new QAction(translated(texts::kSonrakiniBul), this);
    btnsonraki->setObjectName(QStringLiteral("btnsonraki"));
    btnsonraki->setShortcut(QKeySequence::FindNext);
    btnsonraki->setShortcutContext(Qt::WindowShortcut);
    addAction(btnsonraki);
    connect(btnsonraki, &QAction::triggered, this, [this] { guarded([this] { m_findField->findNext(); }); });
}

// ---- Rapor --------------------------------------------------------------------------------------------------

void TfMain::btnraporClick() {
    commitPending();
    report::ReportOptions o;
    o.tenPhones = tenPhones();
    o.defaultPassword = m_settings.defaultPassword;
    o.fileName = m_doc.fileName();
    o.programVersion = programVersion();
    o.decimalSeparator = regionalDecimalSeparator();
    // The preview is modal: the configuration stays as it is while the report is rebuilt for its options.
    ReportPreview preview(o, [this](const report::ReportOptions& options) {
        return report::buildReport(config(), options);
    }, this);
    connect(&preview, &ReportPreview::saved, this,
            [this](const QString& path) { Bilgi(tr("Rapor kaydedildi: %1").arg(path)); });
    execDialog(preview);
}

// ---- Şablon Uygula ------------------------------------------------------------------------------------------

void TfMain::btnsablonClick() {
    if (!allowed(Action::Sablon)) return;
    // Built on first use and kept, so later calls reuse the same dialog.
    if (!m_templateDialog) {
        m_templateDialog = iniFileDialog(this, "TemplateFile", QFileDialog::AcceptOpen);
        m_templateDialog->setWindowTitle(translated(texts::kSablonUygula));
    }
    const QString path = runFileDialog(*m_templateDialog);
    // A job may have started while the dialog was open, hence the second check; false because
    // applying a template needs no open port.
    if (path.isEmpty() || !stillFree(false)) return;
    applyTemplateFile(path);
}

void TfMain::applyTemplateFile(const QString& path) {
    // Checked again because this method is public and can be called with a path, without the
    // dialog.
    if (!allowed(Action::Sablon)) return;
    commitPending();
    // The template is only read: the keys it lacks are never filled into it.
    SiteTemplate t;
    if (const QString error = readTemplateFile(path, t, {tenPhones()}); !error.isEmpty()) {
        showError(this, error);
        return;
    }
    const QString file = QDir::toNativeSeparators(path);
    // An invalid template is refused as a whole, before the configuration is even copied; the box
    // lists the problems and the status line names the file.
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
    // The template is tried on a copy, so refusing the review needs no rollback.
    Configuration after = config();
    zn::applyTemplate(t, after);
    const QList<Difference> differences = compareConfigurations(config(), after, {tenPhones()});
    // Returning here keeps an undo step that changes nothing off the stack.
    if (differences.isEmpty()) {
        Bilgi(tr("Şablon pencerede olanla aynı: değişen bir şey yok."));
        return;
    }
    TemplateDialog dialog(differences, file, this);
    if (execDialog(dialog) != QDialog::Accepted || !stillFree(false)) {
        Bilgi(tr("Şablon uygulanmadı."));
        return;
    }
    // The present provenance is passed on: if the configuration came from a read with three failed
    // parameters, it keeps that mark and the questions that depend on it.
    m_doc.replace(after, tr("Şablon Uygula: %1").arg(QFileInfo(path).fileName()), m_doc.provenance());
    Bilgi(tr("Şablon uygulandı: %1 değer değişti (\"Geri Al\" geri getirir).").arg(differences.size()));
}

} // namespace zn::ui
