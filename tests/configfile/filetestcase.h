#pragma once
// What the file tests share: a new temporary folder for every test function, the path of a file in it, and
// a default locale held for the whole class where its values depend on one.
#include "config/localeguard.h"

#include <QObject>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

class FileTestCase : public QObject {
    Q_OBJECT
  protected:
    explicit FileTestCase(const char* fileName = "c.ini", std::optional<QLocale> locale = std::nullopt)
        : m_fileName(fileName), m_wantedLocale(std::move(locale)) {}

    // A file in the test function's own folder; by default the class's usual file.
    QString path(const char* name = nullptr) const {
        return m_dir->filePath(QString::fromLatin1(name ? name : m_fileName));
    }
    std::optional<QTemporaryDir> m_dir;

  private slots:
    void initTestCase() {
        if (m_wantedLocale) m_locale.emplace(*m_wantedLocale);
    }
    void cleanupTestCase() { m_locale.reset(); }
    void init() { QVERIFY(m_dir.emplace().isValid()); }

  private:
    const char* m_fileName;
    std::optional<QLocale> m_wantedLocale;
    std::optional<DefaultLocale> m_locale;
};
