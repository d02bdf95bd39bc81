#include "ui/reportpreview.h"

#include "ui/dialogs.h"
#include "ui/texts.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLayout>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTextDocument>
#include <QToolBar>

namespace zn::ui {

ReportPreview::ReportPreview(const report::ReportOptions& options, Build build, QWidget* parent)
    : QPrintPreviewDialog(parent), m_options(options), m_build(std::move(build)) {
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(translated(texts::kRapor));
    printer()->setPageSize(QPageSize(QPageSize::A4));
    printer()->setPageOrientation(QPageLayout::Portrait);
    printer()->setPageMargins(QMarginsF(15, 12, 12, 12), QPageLayout::Millimeter); // as the PDF has them
    printer()->setDocName(tr("ZN580 Yapılandırma Raporu"));

    // The report's own commands in a row of their own under the pages (the preview's toolbar, full of its zoom
    // and page buttons, would hide them in its overflow menu).
    QToolBar* bar = findChild<QToolBar*>();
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

    connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) {
        if (m_document) report::printReport(*m_document, *p);
    });
    m_content = m_build(m_options);
    m_document = report::reportDocument(m_content);
    resize(900, 700);
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::rebuild() {
    m_content = m_build(m_options);
    m_document = report::reportDocument(m_content);
    if (auto* preview = findChild<QPrintPreviewWidget*>()) preview->updatePreview();
}

void ReportPreview::savePdf() {
    if (!m_saveDialog) {
        m_saveDialog = new QFileDialog(this);
        m_saveDialog->setObjectName(QStringLiteral("ReportPdfFile"));
        m_saveDialog->setAcceptMode(QFileDialog::AcceptSave);
        m_saveDialog->setFileMode(QFileDialog::AnyFile);
        m_saveDialog->setNameFilter(tr("PDF Dosya (*.pdf)"));
        m_saveDialog->setDefaultSuffix(QStringLiteral("pdf"));
        // The question before writing over a file is the window's own, as for "Kaydet".
        m_saveDialog->setOption(QFileDialog::DontConfirmOverwrite, true);
        if (!m_options.fileName.isEmpty()) {
            const QFileInfo file(m_options.fileName);
            m_saveDialog->setDirectory(file.absolutePath());
            m_saveDialog->selectFile(file.completeBaseName() + QStringLiteral(".pdf"));
        }
    }
    const QString path = runFileDialog(*m_saveDialog);
    if (path.isEmpty()) return;
    if (QFileInfo::exists(path) && askOverwrite(this) != QMessageBox::Yes) return;
    if (const QString error = report::writeReportPdf(m_content, path); !error.isEmpty()) {
        showError(this, error);
        return;
    }
    emit saved(QDir::toNativeSeparators(path));
}

} // namespace zn::ui
