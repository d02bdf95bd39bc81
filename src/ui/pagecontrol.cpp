/*
 * Keeps a list of captions and a stack of pages in step: row i of the list belongs to page i of
 * the stack, which holds because addPage() appends to both and nothing here removes or reorders
 * them. Choosing a row switches the stack and emits activePageChanged(). The shortcuts go through
 * step() and setActivePage(), which select a row in the same way. Whether a page is hidden is kept
 * in its list item alone.
 */
#include "ui/pagecontrol.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QShortcut>
#include <QStackedWidget>

namespace zn::ui {
namespace {
constexpr int kTabStripWidth = 105;
}

PageControl::PageControl(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PC1"));
    m_tabs = new QListWidget(this);
    m_tabs->setObjectName(QStringLiteral("PC1Tabs"));
    m_tabs->setAccessibleName(tr("Sayfalar"));
    m_tabs->setViewMode(QListView::ListMode);
    m_tabs->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tabs->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tabs->setFixedWidth(kTabStripWidth);
    m_tabs->setUniformItemSizes(true);
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("PC1Pages"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_tabs);
    layout->addWidget(m_stack, 1);

    connect(m_tabs, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0 || row >= m_stack->count()) return;
        // A hidden page opens by no way at all, a row chosen from code included: the list goes back.
        if (m_tabs->item(row)->isHidden()) {
            // Runs this handler again for the row put back, so activePageChanged() is emitted once
            // more for the visible page that stayed open.
            m_tabs->setCurrentRow(m_stack->currentIndex());
            return;
        }
        m_stack->setCurrentIndex(row);
        emit activePageChanged(m_stack->currentWidget());
    });
    // Ctrl+Tab and Ctrl+Shift+Tab (and Ctrl+PgDown, Ctrl+PgUp) walk the pages that can be seen.
    for (auto [keys, direction] : {std::pair{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
                                   std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
                                   std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
                                   std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1}}) {
        // The window context lets the keys work wherever the focus is in the window, unless the
        // focused control takes them itself. Shift+Tab arrives as Key_Backtab, hence that key in
        // the backward pair.
        auto* shortcut = new QShortcut(keys, this, nullptr, nullptr, Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, d = direction] { step(d); });
    }
}

void PageControl::addPage(QWidget* page, const QString& caption) {
    // The page goes in before its item, so a row never stands without a page behind it.
    m_stack->addWidget(page);
    auto* item = new QListWidgetItem(caption, m_tabs);
    // About 105 pixels; wider where the font at hand needs it, so no caption is cut.
    const int needed = m_tabs->fontMetrics().horizontalAdvance(caption) + 2 * m_tabs->frameWidth() + 12;
    // The strip only grows: a shorter caption added later keeps the width that the longest one
    // needed.
    if (needed > m_tabs->width()) m_tabs->setFixedWidth(needed);
    item->setSizeHint(QSize(100, m_tabs->fontMetrics().height() + 10));
    item->setData(Qt::AccessibleTextRole, caption);
}

void PageControl::setPageHidden(QWidget* page, bool hidden) {
    const int i = m_stack->indexOf(page);
    if (i < 0) return;
    m_tabs->item(i)->setHidden(hidden);
    // A hidden item can still be chosen through the keyboard's selection: it is also made unselectable.
    Qt::ItemFlags flags = m_tabs->item(i)->flags();
    m_tabs->item(i)->setFlags(hidden ? flags & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled)
                                     : flags | Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    // Hiding the open page moves on to the next visible one. If every page is hidden, step() finds
    // none and the page stays on show.
    if (hidden && m_stack->currentIndex() == i) step(1);
}

bool PageControl::isPageHidden(QWidget* page) const {
    const int i = m_stack->indexOf(page);
    return i >= 0 && m_tabs->item(i)->isHidden();
}

QWidget* PageControl::activePage() const {
    return m_stack->currentWidget();
}

void PageControl::setActivePage(QWidget* page) {
    const int i = m_stack->indexOf(page);
    if (i < 0 || m_tabs->item(i)->isHidden()) return;
    // A change of row already switches the stack through the handler. The direct call below covers
    // a row that was current before, for which the list emits nothing.
    m_tabs->setCurrentRow(i);
    m_stack->setCurrentIndex(i);
}

void PageControl::step(int direction) {
    const int n = m_stack->count();
    int i = m_stack->currentIndex();
    for (int tries = 0; tries < n; ++tries) {
        // Adding n keeps the sum from going negative: with 5 pages, a step back from 0 gives (0 -
        // 1 + 5) % 5 = 4. After n tries the search is back at its start.
        i = (i + direction + n) % n;
        if (!m_tabs->item(i)->isHidden()) {
            setActivePage(m_stack->widget(i));
            return;
        }
    }
}

int PageControl::count() const {
    return m_stack->count();
}
QWidget* PageControl::page(int index) const {
    return m_stack->widget(index);
}
QString PageControl::caption(int index) const {
    return m_tabs->item(index)->text();
}

} // namespace zn::ui
