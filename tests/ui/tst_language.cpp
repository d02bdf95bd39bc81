// The window in the user's language: installed as main() installs it, from the locale. English has a
// translation; the C locale, Turkish and any language without one keep the Turkish texts word for word.
#include "config/schema.h"
#include "ui/pagecontrol.h"
#include "ui/tablemodel.h"
#include "ui/texts.h"
#include "ui/translations.h"
#include "uitest.h"

#include <QApplication>
#include <QLabel>
#include <QTranslator>

using namespace zn;
using namespace zn::ui;

namespace {

// The window on the simulated unit, with the translations of locale installed as main() installs them
// before the window is made; they are taken away again (the C locale's none) when the fixture goes.
struct LanguageFixture : UiFixture {
    explicit LanguageFixture(const QLocale& locale) {
        installTranslations(*qApp, locale);
        virtualTime = true;
        open();
        window->setBackupFolder(path(QStringLiteral("backups")));
    }
    ~LanguageFixture() {
        window.reset();
        installTranslations(*qApp, QLocale::c());
    }
    QString text(const char* action) const { return this->action(action)->text(); }
    bool hasLabel(const QString& text) const {
        for (const QLabel* l : window->findChildren<QLabel*>())
            if (l->text() == text) return true;
        return false;
    }
};

const QStringList kTurkishToolbar{"Yeni", "Aç", "Kaydet", "Bağlan", "Oku", "Yaz", "İptal", "Karşılaştır"};
const QStringList kEnglishToolbar{"New", "Open", "Save", "Connect", "Read", "Write", "Cancel", "Compare"};

} // namespace

class LanguageTests : public QObject {
    Q_OBJECT
  private slots:
    void theWindowSpeaksTheLocalesLanguage_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QStringList>("toolbar"); // Yeni, Aç, Kaydet, Bağlan, Oku, Yaz, İptal, Karşılaştır
        QTest::addColumn<QStringList>("words"); // first page, a setting, a lookup item, a table column
        QTest::addColumn<QStringList>("writeQuestion"); // its title, its first words, its last line
        const QStringList turkishWords{"Cihaz Ayarları", "Cihaz İsmi", "Evet", "İsim"};
        const QStringList turkishQuestion{"Yaz", "Cihaza ", "Yazılsın mı?"};
        QTest::newRow("en_US") << QLocale(QStringLiteral("en_US")) << kEnglishToolbar
                               << QStringList{"Unit Settings", "Unit Name", "Yes", "Name"}
                               << QStringList{"Write", "", "Write them?"};
        QTest::newRow("C") << QLocale::c() << kTurkishToolbar << turkishWords << turkishQuestion;
        QTest::newRow("tr_TR") << QLocale(QStringLiteral("tr_TR")) << kTurkishToolbar << turkishWords
                               << turkishQuestion;
        // A language without a translation of its own keeps the Turkish texts too, not English.
        QTest::newRow("de_DE") << QLocale(QStringLiteral("de_DE")) << kTurkishToolbar << turkishWords
                               << turkishQuestion;
    }
    void theWindowSpeaksTheLocalesLanguage() {
        QFETCH(QLocale, locale);
        QFETCH(QStringList, toolbar);
        QFETCH(QStringList, words);
        QFETCH(QStringList, writeQuestion);
        LanguageFixture f(locale);
        QCOMPARE(
            (QStringList{f.text("btnyeni"), f.text("btnac"), f.text("btnkaydet"), f.text("btnbaglan"),
                         f.text("btnoku"), f.text("btnyaz"), f.text("btniptal"), f.text("btnkarsilastir")}),
            toolbar);
        QCOMPARE(f.window->pages()->caption(0), words[0]);
        QVERIFY2(f.hasLabel(words[1]), qPrintable(words[1]));
        auto* smsReply = f.window->findChild<QComboBox*>(QStringLiteral("cxcihazsmscevap"));
        QVERIFY(smsReply);
        QCOMPARE(smsReply->itemText(0), words[2]);
        QCOMPARE(f.window->model(Table::tinputs)
                     ->headerData(tinputs::isim, Qt::Horizontal, Qt::DisplayRole)
                     .toString(),
                 words[3]);

        // The question before "Yaz", answered No.
        QVERIFY(f.connectToUnit());
        f.script.answers = {QMessageBox::No};
        f.click("btnyaz");
        QCOMPARE(f.script.messages.size(), 1);
        const QString title = f.script.messages[0].section(u'|', 0, 0);
        const QString question = f.script.messages[0].section(u'|', 1);
        QCOMPARE(title, writeQuestion[0]);
        if (!writeQuestion[1].isEmpty())
            QVERIFY2(question.startsWith(writeQuestion[1]), qPrintable(question));
        QCOMPARE(question.split(u'\n').last(), writeQuestion[2]);
        if (locale.language() == QLocale::English) {
            QVERIFY2(question.contains(QStringLiteral(" settings will be written to the unit; ")),
                     qPrintable(question));
            QVERIFY2(!question.contains(QStringLiteral("yazılacak")), qPrintable(question));
        }
    }

    // main() and the test install the same translator; the C locale and Turkish load none.
    void onlyALanguageWithATranslationLoadsOne_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("en_US") << QLocale(QStringLiteral("en_US")) << true;
        QTest::newRow("en_GB") << QLocale(QStringLiteral("en_GB")) << true;
        QTest::newRow("C") << QLocale::c() << false;
        QTest::newRow("tr_TR") << QLocale(QStringLiteral("tr_TR")) << false;
        QTest::newRow("fr_FR") << QLocale(QStringLiteral("fr_FR")) << false;
    }
    void onlyALanguageWithATranslationLoadsOne() {
        QFETCH(QLocale, locale);
        QFETCH(bool, loaded);
        QTranslator translator;
        QCOMPARE(loadWindowTranslation(translator, locale), loaded);
        QCOMPARE(installWindowTranslation(*qApp, locale), loaded);
        // Installing again replaces the one before: one translator of the window's, or none.
        installWindowTranslation(*qApp, locale);
        QCOMPARE(qApp->findChildren<QTranslator*>(QStringLiteral("zn580"), Qt::FindDirectChildrenOnly).size(),
                 loaded ? 1 : 0);
        QCOMPARE(translated(texts::kYaz), loaded ? QStringLiteral("Write") : QStringLiteral("Yaz"));
        // Texts of the core: a setting's label, a status text.
        QCOMPARE(setting(Setting::cxcihazisim).label.toString(),
                 loaded ? QStringLiteral("Unit Name") : QStringLiteral("Cihaz İsmi"));
        QCOMPARE(setting(Setting::cxcihazisim).label.source(), QStringLiteral("Cihaz İsmi"));
        installWindowTranslation(*qApp, QLocale::c());
        QVERIFY(
            qApp->findChildren<QTranslator*>(QStringLiteral("zn580"), Qt::FindDirectChildrenOnly).isEmpty());
        QCOMPARE(translated(texts::kYaz), QStringLiteral("Yaz"));
    }
};

std::unique_ptr<QObject> makeLanguageTests() {
    return std::make_unique<LanguageTests>();
}

#include "tst_language.moc"
