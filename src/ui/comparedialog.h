#pragma once
// The differences between two configurations in a dialog: one row each (page, place, the two values),
// a page filter, and a button that copies the rows shown as text.
#include "transfer/compare.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zn::ui {

class CompareDialog : public QDialog {
    Q_OBJECT
  public:
    // oldTitle and newTitle head the two value columns ("Pencerede", "Dosyada", "Cihazda").
    CompareDialog(const QList<Difference>& differences, const QString& oldTitle, const QString& newTitle,
                  QWidget* parent = nullptr);

    // Shows only the rows of one page; an empty page shows all.
    void setPageFilter(const QString& page);
    // The rows shown, one line each, as "Copy" puts them on the clipboard.
    QString shownText() const;
    int shownRows() const;

    // A double click on a row, or Enter on it, closes the dialog with that difference chosen, so the window
    // can show where it stands. Off unless allowed (a review before a write has nowhere to go).
    void allowJump();
    const std::optional<Difference>& chosen() const { return m_chosen; }

  protected:
    QDialogButtonBox* buttons() const { return m_buttons; }
    // Makes the dialog a question before a change: an accept button (text, objectName) beside "Kapat",
    // which then reads "Vazgeç". The accept button is the default when acceptByEnter, else "Vazgeç" is
    // and Enter changes nothing.
    QPushButton* addAcceptButton(const QString& text, const QString& objectName, bool acceptByEnter);
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void copy();
    void choose(QTreeWidgetItem* item);

    QList<Difference> m_differences;
    QComboBox* m_filter = nullptr;
    QTreeWidget* m_rows = nullptr;
    QLabel* m_summary = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
    QPushButton* m_close = nullptr;
    bool m_jump = false;
    std::optional<Difference> m_chosen;
};

} // namespace zn::ui
