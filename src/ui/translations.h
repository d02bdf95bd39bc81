#pragma once
// The texts in the user's language. The window's own texts are written in Turkish and marked for Qt's
// translation tools (context "zn580", see ui/texts.h); translations/zn580_<language>.ts translates them,
// and the build embeds each as :/i18n/zn580_<language>.qm. A locale whose language has no translation (C,
// Turkish, any other) keeps the Turkish texts. Qt's own texts come from Qt's translations folder.
#include <QLocale>

class QCoreApplication;
class QTranslator;

namespace zn::ui {

// Installs the translator of Qt's own texts (qtbase_<language> from Qt's translations folder) for locale on
// app in place of one installed before (named "qtbase"); the translator belongs to app. False when there is
// none for that language (English needs none).
bool installQtTranslations(QCoreApplication& app, const QLocale& locale = QLocale::system());

// Loads into translator the window's translation for locale (its languages in order: "en_US", then "en").
// False for a locale without one: the C locale and Turkish among them.
bool loadWindowTranslation(QTranslator& translator, const QLocale& locale);

// Installs the window's translation for locale on app in place of one installed before (named "zn580",
// belonging to app), or only removes that one when locale has none. True when one is installed.
bool installWindowTranslation(QCoreApplication& app, const QLocale& locale = QLocale::system());

// What the window's main() does: Qt's texts and the window's, both for locale.
void installTranslations(QCoreApplication& app, const QLocale& locale = QLocale::system());

} // namespace zn::ui
