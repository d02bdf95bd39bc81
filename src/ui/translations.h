#pragma once
// Qt's own texts (the buttons of message boxes, the file dialogs, the context menus of editors) in the
// user's language. The window's own texts are Turkish whatever the locale; without this, Qt's would stay
// English even under a Turkish locale.
#include <QLocale>

class QCoreApplication;

namespace zn::ui {

// Installs the translator of Qt's own texts (qtbase_<language> from Qt's translations folder) for locale on
// app; the translator belongs to app. False when there is none for that language (English needs none).
bool installQtTranslations(QCoreApplication& app, const QLocale& locale = QLocale::system());

} // namespace zn::ui
