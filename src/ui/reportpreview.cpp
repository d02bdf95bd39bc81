/*
 * Shows a report in a print preview, lets the user change what it holds and saves it as a PDF.
 * m_options keeps the current choices; a check box or header field writes its own member there and
 * calls rebuild(), which has m_build make the content anew and lays it out. The preview asks for
 * its pages through paintRequested and is given that layout, while savePdf() writes from the same
 * content, so both follow the latest choices.
 */
#include "ui/reportpreview.h"

#include "configfile/profile.h"
#include "ui/dialogs.h"
#include "ui/texts.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>

namespace zn::ui {

ReportPreview::ReportPreview(const report::ReportOptions& options, Build build, QWidget* parent)
    : QPrintPreviewDialog(parent), m_options(options), m_build(std::move(build)) {
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(translated(texts::kRapor));
    printer()->setPageLayout(report::reportPageLayout()); // as the PDF has it
    printer()->setDocName(tr("ZN580 Yapılandırma Raporu"));

    // The report's own commands in a row of their own under the pages (the preview's toolbar, full of its
    // zoom and page buttons, would hide them in its overflow menu).
    QToolBar* bar = findChild<QToolBar*>();
    // A new bar is made when the dialog has a box layout to take it or there is no toolbar to fall
    // back on; otherwise the commands join the preview's own toolbar.
    if (auto* box = qobject_cast<QBoxLayout*>(layout()); box || !bar) {
        bar = new QToolBar(this);
        bar->setObjectName(QStringLiteral("reportBar"));
        bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        if (box) box->insertWidget(1, bar);
    }
    m_pdf = bar->addAction(translated(texts::kSavePdf));
    m_pdf->setObjectName(QStringLiteral("savePdf"));
    m_pdf->setToolTip(tr("PDF olarak kaydet: raporu bir PDF dosyasına yazar"));
    connect(m_pdf, &QAction::triggered, this, &ReportPreview::savePdf);
    bar->addSeparator();
    m_changedOnly = new QCheckBox(tr("Yalnız değişenler"), bar);
    m_changedOnly->setObjectName(QStringLiteral("changedOnly"));
    m_changedOnly->setToolTip(tr("Yalnız değişenler: \"Yeni\" değerinde olan ayarları ve "
                                 "hücreleri göstermez, sayısını söyler"));
    // Set before toggled is connected, so the starting state does not call rebuild() ahead of the
    // first build at the end of the constructor.
    m_changedOnly->setChecked(m_options.changedOnly);
    bar->addWidget(m_changedOnly);
    m_showPasswords = new QCheckBox(tr("Şifreleri göster"), bar);
    m_showPasswords->setObjectName(QStringLiteral("showPasswords"));
    m_showPasswords->setToolTip(tr("Şifreleri göster: şifreler yıldız yerine açık yazılır"));
    m_showPasswords->setChecked(m_options.showPasswords);
    bar->addWidget(m_showPasswords);
    connect(m_changedOnly, &QCheckBox::toggled, this, [this](bool on) {
        m_options.changedOnly = on;
        rebuild();
    });
    connect(m_showPasswords, &QCheckBox::toggled, this, [this](bool on) {
        m_options.showPasswords = on;
        rebuild();
    });

    // The header block's fields in a row of their own; a field takes effect when it is left or Enter is
    // pressed, not at every letter.
    auto* fields = new QToolBar(this);
    fields->setObjectName(QStringLiteral("reportFields"));
    // Index 2 puts the fields right after the command bar, which went in at index 1.
    if (auto* box = qobject_cast<QBoxLayout*>(layout())) box->insertWidget(2, fields);
    addField(fields, QStringLiteral("firma"), tr("Firma"), m_options.company,
             &report::ReportOptions::company);
    addField(fields, QStringLiteral("teknisyen"), tr("Teknisyen"), m_options.technician,
             &report::ReportOptions::technician);
    addField(fields, QStringLiteral("musteri"), tr("Müşteri"), m_options.customer,
             &report::ReportOptions::customer);
    addField(fields, QStringLiteral("yer"), tr("Yer"), m_options.site, &report::ReportOptions::site);

    connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) {
        if (m_laidOut) m_laidOut->paint(*p);
    });
    m_content = m_build(m_options);
    m_laidOut = std::make_unique<report::LaidOutReport>(m_content);
    resize(900, 700);
}

// field points to the member of ReportOptions that this edit fills, so one handler serves all the
// header fields.
QLineEdit* ReportPreview::addField(QToolBar* bar, const QString& name, const QString& label,
                                   const QString& text, QString report::ReportOptions::*field) {
    auto* caption = new QLabel(label + u' ', bar);
    bar->addWidget(caption);
    auto* edit = new QLineEdit(text, bar);
    edit->setObjectName(name);
    edit->setMinimumWidth(110);
    caption->setBuddy(edit);
    bar->addWidget(edit);
    bar->addSeparator();
    connect(edit, &QLineEdit::editingFinished, this, [this, edit, field] {
        // editingFinished also comes when the focus leaves an untouched field, and again after
        // Enter; comparing first spares a needless rebuild.
        if (m_options.*field == edit->text()) return;
        m_options.*field = edit->text();
        rebuild();
    });
    return edit;
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::rebuild() {
    m_content = m_build(m_options);
    // The layout must be new before updatePreview(), since the repaint it asks for comes back
    // through paintRequested and paints m_laidOut.
    m_laidOut = std::make_unique<report::LaidOutReport>(m_content);
    if (auto* preview = findChild<QPrintPreviewWidget*>()) preview->updatePreview();
}

void ReportPreview::savePdf() {
    // The dialog is made at the first save and reused. The folder and suggested name are set only
    // then, from the configuration's file: birim.v2.ini suggests birim.v2.pdf beside it.
    if (!m_saveDialog) {
        m_saveDialog = fileDialog(this, "ReportPdfFile", QFileDialog::AcceptSave, tr("PDF Dosya (*.pdf)"),
                                  QStringLiteral("pdf"));
        if (!m_options.fileName.isEmpty()) {
            const QFileInfo file(m_options.fileName);
            m_saveDialog->setDirectory(file.absolutePath());
            m_saveDialog->selectFile(file.completeBaseName() + QStringLiteral(".pdf"));
        }
    }
    const QString path = runFileDialog(*m_saveDialog);
    if (path.isEmpty()) return;
    // The configuration's own file is never replaced by its report.
    if (!m_options.fileName.isEmpty() && sameFile(path, m_options.fileName)) {
        showError(this,
                  tr("%1 kaydedilmedi: yapılandırmanın kendi dosyası (%2); başka bir dosya adı verin")
                      .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(m_options.fileName)));
        return;
    }
    // Asked after the check against the configuration's own file, so nobody confirms an overwrite
    // that is then refused. Any answer but Yes ends the save.
    if (QFileInfo::exists(path) && askOverwrite(this) != QMessageBox::Yes) return;
    // Through the save of configurations: a link planted by another user or a FIFO is refused, a full disk
    // leaves the old file, and a report with passwords is for its owner only.
    if (const QString error = report::writeReportPdf(m_content, path); !error.isEmpty()) {
        showError(this, error);
        return;
    }
    // Reached only once the PDF is written; a cancelled or failed save emits nothing.
    emit saved(QDir::toNativeSeparators(path));
}

} // namespace zn::ui
