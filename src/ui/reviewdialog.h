#pragma once
// The review before "Değişenleri Yaz": what the unit holds against what the window holds, and the choice
// to write only those values or to stop.
#include "ui/comparedialog.h"

namespace zn::ui {

class ReviewDialog : public CompareDialog {
    Q_OBJECT
  public:
    // changes: the values the unit will hold otherwise than the window shows them, one a line.
    ReviewDialog(const QList<Difference>& differences, bool verify, const QStringList& changes = {},
                 QWidget* parent = nullptr);
};

} // namespace zn::ui
