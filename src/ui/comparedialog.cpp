/*
 * Shows a list of differences as tree rows and lets the user filter them by page, copy the visible
 * ones as text or, once allowed, pick one and close. Row i of the tree stands for
 * m_differences[i], and filtering, copying and choosing all rely on that. Filtering therefore
 * hides rows and never removes them. The constructor builds everything and ends by applying the
 * empty filter, which also writes the first summary.
 */
#include "ui/comparedialog.h"

#include "ui/texts.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zn::ui {

CompareDialog::CompareDialog(const QList<Difference>& differences, const QString& oldTitle,
                             const QString& newTitle, QWidget* parent)
    : QDialog(parent), m_differences(differences) {
    setObjectName(QStringLiteral("CompareDialog"));
    setWindowTitle(translated(texts::kKarsilastir));
    setSizeGripEnabled(true);
    resize(760, 440);

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("summary"));
    m_filter = new QComboBox(this);
    m_filter->setObjectName(QStringLiteral("pageFilter"));
    m_filter->setAccessibleName(tr("Sayfa"));
    m_filter->addItem(tr("Tüm Sayfalar"));
    // The outer loop gives the filter the order of pageOrder(), whatever order the differences
    // come in. The break adds a page once however many differences it has, and a page without
    // differences gets no entry.
    for (const QString& page : pageOrder())
        for (const Difference& d : differences)
            if (d.page == page) {
                m_filter->addItem(page);
                break;
            }
    auto* label = new QLabel(tr("&Sayfa:"), this);
    label->setBuddy(m_filter);

    m_rows = new QTreeWidget(this);
    m_rows->setObjectName(QStringLiteral("differences"));
    m_rows->setRootIsDecorated(false);
    m_rows->setUniformRowHeights(true);
    m_rows->setAlternatingRowColors(true);
    m_rows->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_rows->setHeaderLabels({tr("Sayfa"), tr("Ayar"), oldTitle, newTitle});
    for (const Difference& d : differences) {
        // Rows are appended in list order and sorting stays off. Turning it on would break the
        // match between row number and m_differences index.
        auto* item = new QTreeWidgetItem(m_rows, {d.page, d.place, d.oldValue, d.newValue});
        if (d.secret) {
            item->setToolTip(2, tr("Şifre: değeri gösterilmez"));
            item->setToolTip(3, tr("Şifre: değeri gösterilmez"));
        }
    }
    m_rows->header()->setStretchLastSection(true);
    m_rows->setColumnWidth(0, 130);
    m_rows->setColumnWidth(1, 200);
    m_rows->setColumnWidth(2, 180);

    m_buttons = new QDialogButtonBox(this);
    QPushButton* copyButton = m_buttons->addButton(tr("&Kopyala"), QDialogButtonBox::ActionRole);
    copyButton->setObjectName(QStringLiteral("copy"));
    connect(copyButton, &QPushButton::clicked, this, &CompareDialog::copy);
    m_close = m_buttons->addButton(tr("Kapat"), QDialogButtonBox::RejectRole);
    m_close->setObjectName(QStringLiteral("close"));
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(m_summary, 1);
    top->addWidget(label);
    top->addWidget(m_filter);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_rows, 1);
    layout->addWidget(m_buttons);

    // A double click, or Enter on the current row (not a single click, which some desktops make an
    // activation: a click only selects here).
    connect(m_rows, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { choose(item); });
    // The filter sees Enter before the tree does, so the key can choose a row instead of reaching
    // the dialog's default button.
    m_rows->installEventFilter(this);

    // Connected only after the entries are in, because adding the first one already changes the
    // current index. Entry 0 means all pages and becomes the empty string.
    connect(m_filter, &QComboBox::currentIndexChanged, this,
            [this](int i) { setPageFilter(i <= 0 ? QString() : m_filter->itemText(i)); });
    setPageFilter({});
}

// Does nothing without a jump allowed, without an item or for a hidden row. m_chosen is set before
// accept(), so it is ready when the dialog returns; after any other way of closing it stays empty.
void CompareDialog::choose(QTreeWidgetItem* item) {
    const int row = item ? m_rows->indexOfTopLevelItem(item) : -1;
    if (!m_jump || row < 0 || item->isHidden()) return;
    m_chosen = m_differences[row];
    accept();
}

bool CompareDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_rows && event->type() == QEvent::KeyPress && m_jump) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_rows->currentItem()) {
            choose(m_rows->currentItem());
            // Returning true consumes the key. Passed on, it could also press the default button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CompareDialog::allowJump() {
    m_jump = true;
    m_rows->setToolTip(tr("Ayarına gitmek için bir farka çift tıklayın ya da Enter'a basın"));
}

void CompareDialog::setPageFilter(const QString& page) {
    const int index = page.isEmpty() ? 0 : m_filter->findText(page);
    // The nested call finds the index already equal and does not recurse again; the outer call
    // then repeats the same hiding with the same result.
    if (m_filter->currentIndex() != index) m_filter->setCurrentIndex(index); // comes back here
    for (int i = 0; i < m_rows->topLevelItemCount(); ++i)
        m_rows->topLevelItem(i)->setHidden(!page.isEmpty() && m_differences[i].page != page);
    const int shown = shownRows();
    // The empty list is tested first because 0 shown of 0 would also match the next case. With 12
    // differences and 5 visible, the last case reads "12 farkın 5 tanesi gösteriliyor".
    if (m_differences.isEmpty())
        m_summary->setText(tr("Fark yok."));
    else if (shown == m_differences.size())
        m_summary->setText(tr("%1 fark").arg(shown));
    else
        m_summary->setText(tr("%1 farkın %2 tanesi gösteriliyor").arg(m_differences.size()).arg(shown));
}

int CompareDialog::shownRows() const {
    int n = 0;
    for (int i = 0; i < m_rows->topLevelItemCount(); ++i)
        n += !m_rows->topLevelItem(i)->isHidden();
    return n;
}

// Every line ends with a line break, the last one included, while no visible rows give an empty
// string and not a lone line break.
QString CompareDialog::shownText() const {
    QStringList lines;
    for (int i = 0; i < m_rows->topLevelItemCount(); ++i)
        if (!m_rows->topLevelItem(i)->isHidden()) lines << differenceLine(m_differences[i]);
    return lines.isEmpty() ? QString() : lines.join(u'\n') + u'\n';
}

QPushButton* CompareDialog::addAcceptButton(const QString& text, const QString& objectName,
                                            bool acceptByEnter) {
    QPushButton* accept = m_buttons->addButton(text, QDialogButtonBox::AcceptRole);
    accept->setObjectName(objectName);
    // Auto-default is cleared as well as default, since an auto-default button takes over Enter as
    // soon as it has the focus.
    accept->setAutoDefault(acceptByEnter);
    accept->setDefault(acceptByEnter);
    m_close->setText(tr("Vazgeç"));
    // One button must be the default explicitly: a button box without one promotes its first
    // accept button when shown, and Enter would then accept.
    m_close->setDefault(!acceptByEnter);
    return accept;
}

void CompareDialog::copy() {
    QApplication::clipboard()->setText(shownText());
}

} // namespace zn::ui
