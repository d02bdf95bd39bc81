#pragma once
// A form page built from the schema: one row per setting of the page, in the schema's order, with the
// label at the left, the editor to its right and the unit label after it. Each editor is named after its
// setting (cxcihazisim) and bound to the document: what the user types is stored at once as an undoable
// edit, and the editor follows every change of its setting the document announces.
#include "config/configuration.h"

#include <QWidget>
#include <map>

class QGridLayout;
class QLineEdit;

namespace zn::ui {

class ConfigDocument;

class FormPage : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kRowPitch = 23; // pixels from one row to the next

    // extraAfter: widgets that stand in a row of their own after a setting's row (the ten-phone option).
    FormPage(ConfigDocument& document, Page page, const std::map<Setting, QWidget*>& extraAfter = {},
             QWidget* parent = nullptr);

    QWidget* editor(Setting s) const;

    // Shows the configuration's values in every editor, without storing anything back.
    void refresh();
    // The same for one setting of the page.
    void refresh(Setting s);
    // Takes in what a spin box holds as typed but not yet interpreted.
    void commitPending();
    // While read-only the editors show their values and take no edits: text and spin editors stay readable
    // and selectable, lists are disabled (and enabled again only when they were before).
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }

  private:
    QWidget* makeEditor(const SettingDef& def);
    // Tints a text editor whose text the unit will hold otherwise, with a hint saying how.
    void markOnTheWay(QLineEdit* line, Setting s);
    bool eventFilter(QObject* watched, QEvent* event) override;

    ConfigDocument& m_doc;
    QList<Setting> m_settings;
    std::map<Setting, QWidget*> m_editors;
    bool m_readOnly = false;
    QList<QWidget*> m_disabledForReadOnly;
};

} // namespace zn::ui
