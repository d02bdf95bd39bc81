// zn580: the desktop configuration tool for the ZN580.
#include "app/eventloop.h"
#include "app/manpage.h"
#include "app/version.h"
#include "ui/tfmain.h"
#include "ui/translations.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <QTranslator>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace {

// Marked for translation: --help answers in the user's language; the manual page (--man) is the Turkish text.
const char* const kHelp = QT_TRANSLATE_NOOP(
    "zn580",
    "kullanım: zn580 [--help | --version | [--no-save-question] [DOSYA]]\n"
    "\n"
    "ZN580 GSM alarm ve uzaktan kumanda biriminin yapılandırma aracı: birimin bütün ayarlarını seri hattan\n"
    "okur (\"Oku\"), sayfalarda düzenletir, INI dosyası olarak kaydeder (\"Kaydet\") ve açar (\"Aç\"), "
    "birime\n"
    "yazar (\"Yaz\"). DOSYA verilirse pencere onu \"Aç\" gibi açar (dosya yöneticisinin \"Birlikte aç\"\n"
    "menüsü de böyle açar). Port, pencerenin port kutusunda seçilir ya da yazılır ve program ayarlarında\n"
    "saklanır; ağdaki bir birim için tcp://ADRES:PORT ya da rfc2217://ADRES:PORT yazılır.\n"
    "\n"
    "Seçenekler:\n"
    "  --help       bu yardımı gösterir\n"
    "  --version    sürümü gösterir\n"
    "  --no-save-question\n"
    "               kaydedilmemiş değişiklikler varken \"Yeni\", \"Aç\", \"Oku\" ve pencereyi kapatmak\n"
    "               \"Kaydet / Kaydetme / İptal\" diye sormaz (değişiklikler sorulmadan bırakılır)\n"
    "  DOSYA        açılacak yapılandırma dosyası (.ini)\n"
    "\n"
    "Dosyalar:\n"
    "  zn580.ini    program ayarları (AYAR bölümü: port, chv20, cihazsifre, dogrula, baglantidaoku:\n"
    "               \"Bağlan\" cihazın ismini okusun mu, 0 ise bağlanırken hiçbir şey gönderilmez;\n"
    "               PENCERE bölümü: pencerenin\n"
    "               yeri ve boyutu, açık sayfa, \"Aç\" ve \"Kaydet\" klasörleri, son sekiz dosya),\n"
    "               zn580ctl ile ortak: $XDG_CONFIG_HOME/zn580/zn580.ini (varsayılan\n"
    "               ~/.config/zn580/zn580.ini; göreli bir XDG_CONFIG_HOME yok sayılır, HOME tanımsızsa\n"
    "               parola veritabanındaki ev klasörü alınır, o da yoksa ayarlar kaydedilmez); kurulu\n"
    "               program, kim çalıştırırsa çalıştırsın (sudo ile root da), kendi klasörüne yazmaz.\n"
    "               Programın yanındaki zn580.ini yalnızca bir derleme ağacında (derlemenin yazdığı\n"
    "               zn580-build-tree dosyası) ya da yanında zn580.portable dosyası olan taşınabilir bir\n"
    "               kurulumda, klasör yazılabilirse kullanılır\n"
    "  yedekler     her tam okuma $XDG_DATA_HOME/zn580/backups klasörüne (varsayılan\n"
    "               ~/.local/share/zn580/backups) yedeklenir; en yeni 200 yedek tutulur; pencerede\n"
    "               \"Yedekler\" onları listeler, açar, karşılaştırır\n"
    "\n"
    "Kısayollar:\n"
    "  Ctrl+N                  Yeni\n"
    "  Ctrl+O                  Aç\n"
    "  Ctrl+S                  Kaydet\n"
    "  Ctrl+Q                  pencereyi kapatır\n"
    "  F5                      portların listesini yeniler (Refresh)\n"
    "  F6                      Bağlan (port açılır, cihazın ismi okunur); bağlıyken Kes\n"
    "  F7                      Oku\n"
    "  F8                      Yaz (önce sorar; Enter \"Vazgeç\" der)\n"
    "  Esc                     İptal: süren okuma, yazma ya da bağlanma durur\n"
    "  Ctrl+F                  Bul: ayar arar (dar pencerede de); Enter ayara gider\n"
    "  F3                      Bul: sonraki eşleşme\n"
    "  Tab                     tabloda hücreden hücreye\n"
    "  Ctrl+Tab (tabloda)      tablodan çıkar; Ctrl+Shift+Tab geri çıkar\n"
    "  Ctrl+Z                  Geri Al: son düzenlemeyi ya da \"Yeni\", \"Aç\", \"Oku\", şablonu geri alır\n"
    "  Ctrl+Y, Ctrl+Shift+Z    Yinele: geri alınanı yeniden yapar\n"
    "  Ctrl+Tab, Ctrl+PgDown   sonraki sayfa (tablo dışında)\n"
    "  Ctrl+Shift+Tab, Ctrl+PgUp\n"
    "                          önceki sayfa\n"
    "\n"
    "Çıkış durumu: 0 pencere kapatıldı ya da yardım gösterildi, 2 kullanım hatası ya da DOSYA yok.\n"
    "\n"
    "Örnekler:\n"
    "  zn580                 pencereyi açar\n"
    "  zn580 birim.ini       pencereyi birim.ini açılmış olarak açar\n"
    "  zn580-sim             benzetilen cihazı başlatır ve portunu yazar; pencerede o portla \"Bağlan\"\n"
    "  zn580ctl --help       aynı işler kabuktan\n");

// The one line of the manual page's NAME.
const char* const kWhat = "ZN580 GSM alarm biriminin yapılandırma aracı (pencere)";
const char* const kUsage =
    QT_TRANSLATE_NOOP("zn580", "kullanım: zn580 [--help | --version | [--no-save-question] [DOSYA]]");

// text in the user's language, from the window's translation; before there is an application, so read
// straight from a translator.
QByteArray inUserLanguage(const char* text) {
    QTranslator translator;
    if (zn::ui::loadWindowTranslation(translator, QLocale::system())) {
        const QString translated = translator.translate("zn580", text);
        if (!translated.isEmpty()) return translated.toUtf8();
    }
    return QByteArray(text);
}

// Answers --help, --version and --man (the manual page, from the text of --help; the build writes it)
// before there is a window (and so without a display), touching no program settings, and checks a file to
// open. Returns the exit status when the program is to end here, or -1 to go on with the window, with
// *file the file to open (empty for none).
int commandLine(int argc, char** argv, QString* file, bool* askToSave) {
    // The question before unsaved changes are dropped can be turned off for the whole run.
    if (argc >= 2 && std::strcmp(argv[1], "--no-save-question") == 0) {
        *askToSave = false;
        --argc;
        ++argv;
    }
    if (argc < 2) return -1;
    const char* a = argv[1];
    if (argc == 2 && (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0)) {
        std::fputs(inUserLanguage(kHelp).constData(), stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(a, "--man") == 0) {
        std::fputs(zn::manPageFromHelp(QStringLiteral("zn580"), QString::fromUtf8(kWhat),
                                       zn::programVersion(), QString::fromUtf8(kHelp))
                       .toUtf8()
                       .constData(),
                   stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(a, "--version") == 0) {
        std::printf("zn580 %s\n", qPrintable(zn::programVersion()));
        return 0;
    }
    if (argc == 2 && a[0] != '-') {
        const QFileInfo info(QFile::decodeName(a));
        if (!info.isFile()) {
            std::fprintf(stderr, "zn580: %s: %s\n", a,
                         inUserLanguage(info.exists() ? QT_TRANSLATE_NOOP("zn580", "dosya değil")
                                                      : QT_TRANSLATE_NOOP("zn580", "böyle bir dosya yok"))
                             .constData());
            return 2;
        }
        *file = info.absoluteFilePath();
        return -1;
    }
    std::fprintf(
        stderr, "%s (%s)\n", inUserLanguage(kUsage).constData(),
        inUserLanguage(QT_TRANSLATE_NOOP("zn580", "pencere bir dosyadan başka argüman almaz")).constData());
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    QString file;
    bool askToSave = true;
    if (const int status = commandLine(argc, argv, &file, &askToSave); status >= 0) return status;
    // A save past the file-size limit (ulimit -f) fails with its reason in a box instead of ending the
    // window and every unsaved change with it.
    std::signal(SIGXFSZ, SIG_IGN);
    zn::usePlainEventLoop();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zn580"));
    // Qt's own texts (dialog buttons, file dialogs, editors' menus) and the window's in the user's language.
    zn::ui::installTranslations(app);
    zn::ui::TfMain::Options options;
    options.askToSave = askToSave;
    zn::ui::TfMain fMain(options);
    fMain.show();
    // Opened once the window is up, so that an error shows over it.
    if (!file.isEmpty()) QTimer::singleShot(0, &fMain, [&fMain, file] { fMain.openFile(file); });
    return app.exec();
}
