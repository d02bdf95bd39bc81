#include "ui/findfield.h"

#include "ui/dialogs.h"
#include "ui/texts.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QStandardItemModel>

namespace zn::ui {
namespace {
// The completer puts this role's text into the field when a line is picked or passed over: the query
// itself, so the field keeps what was typed.
constexpr int kQueryRole = Qt::UserRole + 1;
constexpr int kIndexRole = Qt::UserRole + 2;

bool sameItem(const TransferItem& a, const TransferItem& b) {
    return a.parameter == b.parameter && a.setting == b.setting && a.table == b.table && a.row == b.row &&
           a.field == b.field;
}
} // namespace

FindField::FindField(Source source, QWidget* parent) : QLineEdit(parent), m_source(std::move(source)) {
    setObjectName(QStringLiteral("bul"));
    setPlaceholderText(tr("Bul (Ctrl+F)"));
    setToolTip(tr("Bul: ayarın adı, satırın adı, parametre numarası ya da değeri; Enter ayara "
                  "gider, F3 sonrakine"));
    setAccessibleName(translated(texts::kBul));
    setClearButtonEnabled(true);
    setMinimumWidth(fontMetrics().averageCharWidth() * 22);

    m_model = new QStandardItemModel(this);
    m_completer = new QCompleter(m_model, this);
    m_completer->setObjectName(QStringLiteral("bulList"));
    // The finder has chosen the lines; the completer only shows them.
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_completer->setCompletionRole(kQueryRole);
    m_completer->setMaxVisibleItems(12);
    m_completer->popup()->setObjectName(QStringLiteral("bulPopup"));
    setCompleter(m_completer);

    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!text.isEmpty() || m_searched.isEmpty()) return;
        m_searched.clear(); // the clear button: no count
        m_matches.clear();
        m_current = -1;
        emit countChanged();
    });
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        search(text);
        if (m_matches.isEmpty()) {
            m_completer->popup()->hide();
            return;
        }
        m_completer->complete();
        // The popup is as wide as its longest line, at least as wide as the field.
        QAbstractItemView* list = m_completer->popup();
        list->setMinimumWidth(std::max(width(), list->sizeHintForColumn(0) + 30));
    });
    connect(m_completer, qOverload<const QModelIndex&>(&QCompleter::activated), this,
            [this](const QModelIndex& index) {
                const QVariant i = index.data(kIndexRole);
                if (i.isValid()) goTo(i.toInt());
            });
    connect(this, &QLineEdit::returnPressed, this, [this] {
        search(text());
        // Enter without a line picked goes to the first match (or stays on the one just picked).
        if (!m_matches.isEmpty()) goTo(m_current >= 0 ? m_current : 0);
    });
}

QString FindField::matchText(const ListedValue& v) {
    QString what = v.label;
    if (!v.place.isEmpty())
        what = v.rowName.isEmpty() ? QStringLiteral("%1 %2").arg(v.place, v.label)
                                   : QStringLiteral("%1 (%2) %3").arg(v.place, v.rowName, v.label);
    QString value = v.value;
    if (!v.unit.isEmpty() && !value.isEmpty()) value += u' ' + v.unit;
    return QStringLiteral("%1 — %2 — %3").arg(v.page, what, value);
}

void FindField::search(const QString& text) {
    // The configuration may have changed since the last search (an edit, "Oku", "Aç"): the finder takes it
    // again each time, which costs about a millisecond. The match gone to last stays the current one.
    const bool keep = m_current >= 0 && m_searched == text;
    const TransferItem was = keep ? m_matches[m_current].item : TransferItem{};
    m_source(m_finder);
    m_matches = m_finder.find(text);
    m_searched = text;
    m_current = -1;
    if (keep) {
        for (qsizetype i = 0; i < m_matches.size(); ++i)
            if (sameItem(m_matches[i].item, was)) m_current = int(i);
    }
    m_model->clear();
    const qsizetype shown = std::min<qsizetype>(m_matches.size(), kShown);
    for (qsizetype i = 0; i < shown; ++i) {
        auto* item = new QStandardItem(matchText(m_matches[i]));
        item->setData(text, kQueryRole);
        item->setData(int(i), kIndexRole);
        if (m_matches[i].item.parameter >= 0)
            item->setToolTip(tr("Parametre %1").arg(m_matches[i].item.parameter));
        item->setEditable(false);
        m_model->appendRow(item);
    }
    if (m_matches.size() > kShown) {
        auto* more =
            new QStandardItem(tr("… ve %1 sonuç daha (F3 ile sırayla)").arg(m_matches.size() - kShown));
        more->setData(text, kQueryRole);
        more->setEditable(false);
        m_model->appendRow(more);
    }
    emit countChanged();
}

QString FindField::countText() const {
    if (m_searched.trimmed().isEmpty()) return {};
    if (m_matches.isEmpty()) return tr("yok");
    return QStringLiteral("%1 / %2").arg(m_current >= 0 ? ui::countText(m_current + 1) : QStringLiteral("–"),
                                         ui::countText(m_matches.size()));
}

void FindField::findNext() {
    search(text());
    if (m_matches.isEmpty()) return;
    goTo(m_current + 1 < m_matches.size() ? m_current + 1 : 0);
}

void FindField::goTo(int index) {
    if (index < 0 || index >= m_matches.size()) return;
    m_current = index;
    emit countChanged();
    m_completer->popup()->hide();
    // Once the drop-down has closed and given the focus back: the window then moves it to the setting.
    const TransferItem item = m_matches[index].item;
    QMetaObject::invokeMethod(
        this, [this, item] { emit chosen(item); }, Qt::QueuedConnection);
}

} // namespace zn::ui
