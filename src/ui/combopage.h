#pragma once
// The hidden "Combo" page: the eleven lookup lists as image combo boxes beside their labels. It is the one
// source from which the lists are copied into the editors and grid columns at start.
#include "config/schema.h"
#include "ui/imagecombo.h"

#include <QWidget>

namespace zn::ui {

class ComboPage : public QWidget {
    Q_OBJECT
  public:
    explicit ComboPage(QWidget* parent = nullptr);

    ImageCombo* list(Lookup id) const;
    // A copy of the list's items, in their order.
    ComboItems items(Lookup id) const { return list(id)->items(); }

  private:
    ImageCombo* m_lists[int(Lookup::Count)] = {};
};

} // namespace zn::ui
