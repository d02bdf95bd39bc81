/*
 * Shows one configuration table as a grid with edit, post and cancel buttons below it. The model
 * supplies cells, captions and list items, while one delegate shared by all columns holds the open
 * editor that the buttons commit or cancel. Keys reach the page through an event filter on the
 * view, which turns Ctrl+Tab into a way out of the grid; an open edit is committed before the
 * focus moves on.
 */
#include "ui/gridpage.h"

#include "ui/delegates.h"
#include "ui/tablemodel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

namespace zn::ui {
namespace {

// The width of a column whose page gives none.
constexpr int kDefaultWidth = 100;

QToolButton* navigatorButton(QWidget* parent, const QString& name, const QString& text, const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    b->setAccessibleName(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Reached by Tab but not focused by a click, so clicking a button does not itself take the
    // focus from an editor open in the grid.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

} // namespace

QString GridPage::gridName(Table t) {
    return pageOf(t).grid;
}

// The grid's name is put in front because field names alone need not differ between tables. The
// field must be a valid index into the table's fields; it is not checked here.
QString GridPage::columnName(Table t, int field) {
    QString name = table(t).fields[field].name.toString();
    return gridName(t) + name;
}

GridPage::GridPage(ConfigTableModel* model, const QString& caption, QWidget* parent)
    : QWidget(parent), m_model(model) {
    const Table t = model->table();
    m_view = new QTableView(this);
    m_view->setObjectName(gridName(t));
    m_view->setAccessibleName(caption);
    m_view->setModel(model);
    m_delegate = new FieldDelegate(m_view);
    m_view->setItemDelegate(m_delegate);
    m_view->setSortingEnabled(false);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    m_view->setTabKeyNavigation(true);
    m_view->installEventFilter(this);
    m_view->setToolTip(
        tr("%1: Tab hücreden hücreye gider; Ctrl+Tab tablodan çıkar, Ctrl+Shift+Tab geri çıkar")
            .arg(caption));
    m_view->setAccessibleDescription(m_view->toolTip());
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->verticalHeader()->hide();
    QHeaderView* header = m_view->horizontalHeader();
    header->setSectionsMovable(false);
    header->setSectionsClickable(false);
    header->setSortIndicatorShown(false);
    header->setHighlightSections(false);
    header->setDefaultSectionSize(kDefaultWidth);
    header->setStretchLastSection(true);
    const std::span<const int> widths = pageOf(t).widths;
    // The page's list of widths may be shorter than the columns, and an entry of 0 also means the
    // default. A column without a width whose caption measures 120 pixels gets max(100, 120 + 14)
    // = 134.
    for (int f = 0; f < model->columnCount(); ++f) {
        int width = f < int(widths.size()) && widths[f] > 0 ? widths[f] : kDefaultWidth;
        // The given width, unless the caption needs more in the font at hand.
        const QString title = model->headerData(f, Qt::Horizontal, Qt::DisplayRole).toString();
        width = std::max(width, header->fontMetrics().horizontalAdvance(title) + 14);
        m_view->setColumnWidth(f, width);
    }

    // The navigator: edit the current row, post the edit, cancel it.
    auto* edit = navigatorButton(this, gridName(t) + QStringLiteral("Edit"), tr("Düzenle"),
                                 tr("Seçili hücreyi düzenle"));
    auto* post =
        navigatorButton(this, gridName(t) + QStringLiteral("Post"), tr("Onayla"), tr("Düzenlemeyi kaydet"));
    auto* cancel = navigatorButton(this, gridName(t) + QStringLiteral("Cancel"), tr("Vazgeç"),
                                   tr("Düzenlemeyi iptal et"));
    connect(edit, &QToolButton::clicked, this, [this] {
        QModelIndex i = m_view->currentIndex();
        // Column 0 is never opened from this button: with the cell at row 4, column 0 current, the
        // edit starts at row 4, column 1. With no current cell the row is -1, which std::max
        // raises to 0, so it starts in the first row.
        if (!i.isValid() || i.column() == 0) i = m_model->index(std::max(i.row(), 0), 1);
        m_view->setCurrentIndex(i);
        m_view->edit(i);
    });
    connect(post, &QToolButton::clicked, this, &GridPage::commitPending);
    connect(cancel, &QToolButton::clicked, m_delegate, &FieldDelegate::cancelOpenEditor);

    auto* navigator = new QHBoxLayout;
    navigator->setContentsMargins(0, 0, 0, 0);
    navigator->addWidget(edit);
    navigator->addWidget(post);
    navigator->addWidget(cancel);
    navigator->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_view, 1);
    layout->addLayout(navigator);
}

// Widens each lookup column to its widest list item as the style would draw it. Columns are never
// narrowed, so widths set earlier, by the page or the caption, remain the minimum.
void GridPage::fitLookupColumns() {
    const TableDef& def = m_model->definition();
    for (int f = 0; f < int(def.fields.size()); ++f) {
        if (def.fields[f].kind != Kind::Lookup) continue;
        // The size the style gives a cell showing each item, picture included.
        QStyleOptionViewItem option;
        option.initFrom(m_view);
        option.font = m_view->font();
        option.fontMetrics = m_view->fontMetrics();
        option.features = QStyleOptionViewItem::HasDisplay;
        // Room for the picture is counted only in columns that show one; the style adds it to the
        // text's width through the decoration size.
        if (m_model->columnShowsPictures(f)) {
            option.features |= QStyleOptionViewItem::HasDecoration;
            option.decorationSize = QSize(16, 16);
        }
        int needed = 0;
        for (const ComboItem& item : m_model->columnItems(f)) {
            option.text = item.description;
            needed = std::max(
                needed,
                m_view->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), m_view).width());
        }
        needed += 2 * m_view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_view) + 2;
        if (needed > m_view->columnWidth(f)) m_view->setColumnWidth(f, needed);
    }
}

namespace {
// Ctrl+Tab (forward) or Ctrl+Shift+Tab (back, which arrives as Backtab); nothing else.
std::optional<bool> leavingKey(const QKeyEvent* key) {
    // Ctrl together with Alt is not a leaving key and goes on to the normal handling.
    if (!(key->modifiers() & Qt::ControlModifier) || (key->modifiers() & Qt::AltModifier))
        return std::nullopt;
    // Going back is recognised in both forms, as Backtab or as Tab with Shift still set. This test
    // has to come before the plain Tab test, which would otherwise take the second form for
    // forward.
    if (key->key() == Qt::Key_Backtab ||
        (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier)))
        return false;
    if (key->key() == Qt::Key_Tab) return true;
    return std::nullopt;
}
} // namespace

bool GridPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_view &&
        (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        // The optional tells whether the key leaves at all, its value the direction: false inside
        // it means back, not "no".
        if (const auto forward = leavingKey(static_cast<QKeyEvent*>(event))) {
            // Taken before the window's Ctrl+Tab, which walks the pages: inside a grid it leaves the grid.
            event->accept();
            // The same key press can arrive first as ShortcutOverride and then as KeyPress.
            // Accepting the first claims the key from the shortcuts; moving only on the second
            // keeps one press from leaving twice.
            if (event->type() == QEvent::KeyPress) leaveGrid(*forward);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void GridPage::leaveGrid(bool forward) {
    // Committed while the grid still has the focus, so the typed value is in before another widget
    // takes over.
    commitPending();
    QWidget* w = m_view;
    // The focus chain is a ring: at most once round it.
    for (int guard = 0; guard < 1000; ++guard) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        // Back at the view means nothing else can take the focus, so it stays where it is.
        if (!w || w == m_view) return;
        // The view's own children, such as its viewport, headers and an open editor, are in the
        // chain too; stopping at one would not leave the grid.
        if (m_view->isAncestorOf(w)) continue;
        // Takes the first widget that Tab could reach and that can be used now. One with a focus
        // proxy is passed over, since it would hand the focus to another widget.
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() && !w->focusProxy()) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

// Shared by the post button and by leaving the grid, so both end an edit the same way.
void GridPage::commitPending() {
    m_delegate->commitOpenEditor();
}

} // namespace zn::ui
