#pragma once
// Sets the default locale for one scope and puts the previous one back, so a test that runs under Turkish
// regional settings cannot leak them into the next.
#include <QLocale>

class DefaultLocale {
  public:
    explicit DefaultLocale(const QLocale& locale) : m_previous(QLocale()) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(m_previous); }
    DefaultLocale(const DefaultLocale&) = delete;
    DefaultLocale& operator=(const DefaultLocale&) = delete;

    static QLocale turkish() { return QLocale(QLocale::Turkish, QLocale::Turkey); }
    static QLocale c() { return QLocale::c(); }

  private:
    QLocale m_previous;
};
