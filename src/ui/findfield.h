#pragma once
// "Bul": a field on the toolbar that finds a setting by its label, a column with its row's name, a
// parameter number or a value, as the user types. The matches drop down as "page — label — value"; Enter
// or a click goes to one (the window opens its page and focuses its editor or cell), and the next match is
// one "Sonrakini bul" (F3) away.
#include "transfer/find.h"

#include <QLineEdit>
#include <functional>

class QCompleter;
class QStandardItemModel;

namespace zn::ui {

class FindField : public QLineEdit {
    Q_OBJECT
  public:
    // At most this many matches drop down; F3 goes through all of them.
    static constexpr int kShown = 50;

    // source fills the finder with the configuration as it stands (called before each search).
    using Source = std::function<void(SettingFinder&)>;
    explicit FindField(Source source, QWidget* parent = nullptr);

    // The matches of the text as last searched, in the window's order.
    const QList<ListedValue>& matches() const { return m_matches; }
    // The match gone to last (-1 before any).
    int current() const { return m_current; }
    // The drop-down's line of a match.
    static QString matchText(const ListedValue& v);
    QCompleter* matchList() const { return m_completer; }

    // Goes to the match after the current one, from the first after the last (searching the configuration
    // as it stands now).
    void findNext();

    // The count beside the field: "3 / 12" once a match was gone to, "– / 12" before, "yok" for none, empty
    // for an empty field.
    QString countText() const;

  signals:
    // The matches or the current one changed: countText() has changed.
    void countChanged();
    // A match was chosen: the window shows its item.
    void chosen(const zn::TransferItem& item);

  private:
    void search(const QString& text);
    void goTo(int index);

    Source m_source;
    SettingFinder m_finder;
    QList<ListedValue> m_matches;
    QString m_searched; // the text m_matches are of
    int m_current = -1;
    QCompleter* m_completer = nullptr;
    QStandardItemModel* m_model = nullptr;
};

} // namespace zn::ui
