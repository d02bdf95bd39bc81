#pragma once
// PC1: the page control. Tabs stand at the left edge one below the other with horizontal captions (a list
// beside a stack of pages); a page can be hidden, and a hidden page can be reached neither by mouse, nor by
// the keyboard, nor by Ctrl+Tab.
#include <QWidget>

class QListWidget;
class QStackedWidget;

namespace zn::ui {

class PageControl : public QWidget {
    Q_OBJECT
  public:
    explicit PageControl(QWidget* parent = nullptr);

    // Adds page with its caption; the page's object name names it (tbCihazAyar).
    void addPage(QWidget* page, const QString& caption);
    void setPageHidden(QWidget* page, bool hidden);
    bool isPageHidden(QWidget* page) const;

    QWidget* activePage() const;
    // Makes page the active one, unless it is hidden.
    void setActivePage(QWidget* page);
    // Moves to the next (or previous) page that is not hidden, wrapping around.
    void step(int direction);

    int count() const;
    QWidget* page(int index) const;
    QString caption(int index) const;
    QListWidget* tabs() const { return m_tabs; }

  signals:
    void activePageChanged(QWidget* page);

  private:
    QListWidget* m_tabs;
    QStackedWidget* m_stack;
};

} // namespace zn::ui
