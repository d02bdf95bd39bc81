/*
 * Fills a drop-down box from a list of items and keeps its value apart from that list, so the
 * value outlives a change of items. Each setter stores its part and has rebuild() make the box
 * anew from the stored items, picture switch and value. A user's choice arrives in chosen(), which
 * emits valueEdited(); setting the value from code does not.
 */
#include "ui/imagecombo.h"

#include "config/schema.h"
#include "ui/pictures.h"

#include <QSignalBlocker>

namespace zn::ui {
namespace {
constexpr int kForeignRole = Qt::UserRole + 1; // the item that shows a value no item carries
}

ComboItems comboItems(std::span<const LookupItem> items) {
    ComboItems out;
    out.reserve(qsizetype(items.size()));
    for (const LookupItem& i : items)
        out.append({i.description.toString(), i.value, i.picture});
    return out;
}

const ComboItem* findComboItem(const ComboItems& items, int value) {
    for (const ComboItem& i : items)
        if (i.value == value) return &i;
    return nullptr;
}

ImageCombo::ImageCombo(QWidget* parent) : QComboBox(parent) {
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(this, &QComboBox::activated, this, &ImageCombo::chosen);
}

void ImageCombo::setItems(const ComboItems& items) {
    m_items = items;
    rebuild();
}

void ImageCombo::setShowPictures(bool on) {
    m_pictures = on;
    rebuild();
}

void ImageCombo::setValue(std::optional<int> value) {
    m_value = value;
    rebuild();
}

void ImageCombo::rebuild() {
    // Clearing and filling move the current index; listeners must not take those moves for a
    // change.
    const QSignalBlocker block(this);
    clear();
    for (const ComboItem& i : m_items)
        addItem(m_pictures ? picture(i.picture) : QIcon(), i.description, i.value);
    if (!m_value) {
        setCurrentIndex(-1);
        return;
    }
    const int at = findData(*m_value);
    if (at >= 0) {
        setCurrentIndex(at);
        return;
    }
    // With items 0 to 8 and a value of 9, the box gets an extra last item "9", marked so that
    // chosen() ignores it.
    addItem(QString::number(*m_value), *m_value);
    setItemData(count() - 1, true, kForeignRole);
    setCurrentIndex(count() - 1);
}

void ImageCombo::chosen(int index) {
    if (index < 0 || itemData(index, kForeignRole).toBool()) return;
    const int value = itemData(index).toInt();
    if (m_value == value) return;
    m_value = value;
    rebuild(); // drops the item of a value no item carried
    emit valueEdited(value);
}

} // namespace zn::ui
