/*
 * Creates one image combo per lookup definition, puts it in a grid beside its label and keeps it
 * in an array indexed by the lookup's id, which list() reads.
 */
#include "ui/combopage.h"

#include <QGridLayout>
#include <QLabel>

namespace zn::ui {

ComboPage::ComboPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tbCombo"));
    auto* grid = new QGridLayout(this);
    int row = 0;
    for (const LookupDef& def : lookups()) {
        auto* combo = new ImageCombo(this);
        combo->setObjectName(def.name.toString());
        combo->setItems(comboItems(def.items));
        m_lists[int(def.id)] = combo;
        // ic_telefon_v2 has no label of its own: it stands right of ic_telefon on the "Arama,SMS" row.
        if (def.label.isEmpty()) {
            // row already points past the last labelled combo, so row - 1 is that combo's line.
            // The definition just before an unlabelled one must therefore carry a label.
            grid->addWidget(combo, row - 1, 2);
            continue;
        }
        auto* label = new QLabel(def.label.toString(), this);
        label->setBuddy(combo);
        grid->addWidget(label, row, 0);
        grid->addWidget(combo, row, 1);
        ++row;
    }
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(3, 1);
}

ImageCombo* ComboPage::list(Lookup id) const {
    return m_lists[int(id)];
}

} // namespace zn::ui
