#pragma once
// An image combo box: a drop-down list of items, each with a description, a picture and an integer value;
// the box's value is the chosen item's value. A value that no item carries (a phone choice of 9 after the
// ten-phone option was turned off) stays the box's value and is shown as its number, never as another
// item's description.
#include <QComboBox>
#include <QList>
#include <optional>
#include <span>

namespace zn {
struct LookupItem;
}

namespace zn::ui {

struct ComboItem {
    QString description;
    int value = 0;
    int picture = -1; // index into the shared picture list
    bool operator==(const ComboItem&) const = default;
};
using ComboItems = QList<ComboItem>;

ComboItems comboItems(std::span<const LookupItem> items);
// The item carrying value, or nullptr.
const ComboItem* findComboItem(const ComboItems& items, int value);

class ImageCombo : public QComboBox {
    Q_OBJECT
  public:
    explicit ImageCombo(QWidget* parent = nullptr);

    // Replaces every item with a copy of items, in their order; the value stays.
    void setItems(const ComboItems& items);
    const ComboItems& items() const { return m_items; }
    // Whether the items show their pictures (a target without a picture list shows descriptions only).
    void setShowPictures(bool on);

    std::optional<int> value() const { return m_value; }
    void setValue(std::optional<int> value);

  signals:
    // The user chose an item.
    void valueEdited(int value);

  private:
    void rebuild();
    void chosen(int index);

    ComboItems m_items;
    std::optional<int> m_value;
    bool m_pictures = true;
};

} // namespace zn::ui
