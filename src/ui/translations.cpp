#include "ui/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace zn::ui {

namespace {
constexpr char kWindowTranslator[] = "zn580";
}

namespace {
// Removes and deletes app's translator named name, if there is one.
void removeTranslator(QCoreApplication& app, QLatin1StringView name) {
    if (auto* before = app.findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(before);
        delete before;
    }
}
} // namespace

bool installQtTranslations(QCoreApplication& app, const QLocale& locale) {
    removeTranslator(app, QLatin1StringView("qtbase"));
    auto* translator = new QTranslator(&app);
    translator->setObjectName(QStringLiteral("qtbase"));
    // Tries the locale's languages in order ("tr_TR", then "tr").
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

bool loadWindowTranslation(QTranslator& translator, const QLocale& locale) {
    // The C locale has no language of its own; its texts are the Turkish sources.
    if (locale.language() == QLocale::C) return false;
    return translator.load(locale, QStringLiteral("zn580"), QStringLiteral("_"), QStringLiteral(":/i18n"));
}

bool installWindowTranslation(QCoreApplication& app, const QLocale& locale) {
    removeTranslator(app, QLatin1StringView(kWindowTranslator));
    auto* translator = new QTranslator(&app);
    translator->setObjectName(QLatin1StringView(kWindowTranslator));
    if (!loadWindowTranslation(*translator, locale)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

void installTranslations(QCoreApplication& app, const QLocale& locale) {
    installQtTranslations(app, locale);
    installWindowTranslation(app, locale);
}

} // namespace zn::ui
