#pragma once
// "Rapor": the configuration report in a print preview on A4, with the two choices of the report
// ("Yalnız değişenler", "Şifreleri göster") as check boxes on the preview's toolbar and "PDF olarak kaydet"
// beside them, and under them the fields of the report's header block ("Firma", "Teknisyen", "Müşteri",
// "Yer"). A change builds the report again and the preview follows. The pages are laid out once
// (report::LaidOutReport) and painted alike on the preview and into the PDF, so both have the same pages.
#include "report/report.h"

#include <QPrintPreviewDialog>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QFileDialog;
class QLineEdit;
class QToolBar;

namespace zn::ui {

class ReportPreview : public QPrintPreviewDialog {
    Q_OBJECT
  public:
    // build makes the report's content for the options (the window's configuration at the moment).
    using Build = std::function<report::ReportContent(const report::ReportOptions&)>;
    ReportPreview(const report::ReportOptions& options, Build build, QWidget* parent = nullptr);
    ~ReportPreview() override;

    const report::ReportOptions& options() const { return m_options; }
    const report::ReportContent& content() const { return m_content; }
    QCheckBox* changedOnlyBox() const { return m_changedOnly; }
    QCheckBox* showPasswordsBox() const { return m_showPasswords; }
    QAction* pdfAction() const { return m_pdf; }
    const report::LaidOutReport& laidOut() const { return *m_laidOut; }

    // "PDF olarak kaydet": asks for a file (through the dialogs of the window) and writes the report there.
    void savePdf();

  signals:
    // A PDF was written at path.
    void saved(const QString& path);

  private:
    void rebuild();
    QLineEdit* addField(QToolBar* bar, const QString& name, const QString& label, const QString& text,
                        QString report::ReportOptions::*field);

    report::ReportOptions m_options;
    Build m_build;
    report::ReportContent m_content;
    std::unique_ptr<report::LaidOutReport> m_laidOut;
    QCheckBox* m_changedOnly = nullptr;
    QCheckBox* m_showPasswords = nullptr;
    QAction* m_pdf = nullptr;
    QFileDialog* m_saveDialog = nullptr;
};

} // namespace zn::ui
