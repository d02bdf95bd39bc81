#pragma once
// "Şablon Uygula": the review of what a site template changes in the window's configuration, with the
// choice to take it ("Uygula") or leave the configuration as it is ("Vazgeç").
#include "ui/comparedialog.h"

namespace zn::ui {

class TemplateDialog : public CompareDialog {
    Q_OBJECT
  public:
    // file: the template's file, as the dialog names it.
    TemplateDialog(const QList<Difference>& differences, const QString& file, QWidget* parent = nullptr);
};

} // namespace zn::ui
