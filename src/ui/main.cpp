// zn580: the desktop configuration tool for the ZN580.
#include "app/eventloop.h"
#include "app/manpage.h"
#include "app/version.h"
#include "ui/tfmain.h"

#include <QApplication>
#include <cstdio>
#include <cstring>

namespace {

const char* const kHelp =
    "kullanım: zn580 [--help | --version]\n"
    "\n"
    "ZN580 GSM alarm ve uzaktan kumanda biriminin yapılandırma aracı: birimin bütün ayarlarını seri hattan\n"
    "okur (\"Oku\"), sayfalarda düzenletir, INI dosyası olarak kaydeder (\"Kaydet\") ve açar (\"Aç\"), "
    "birime\n"
    "yazar (\"Yaz\"). Başka argüman almaz: port, pencerenin port kutusunda seçilir ve program ayarlarında\n"
    "saklanır.\n"
    "\n"
    "Seçenekler:\n"
    "  --help       bu yardımı gösterir\n"
    "  --version    sürümü gösterir\n"
    "\n"
    "Dosyalar:\n"
    "  zn580.ini    program ayarları (AYAR bölümü: port, chv20, cihazsifre), zn580ctl ile ortak:\n"
    "               $XDG_CONFIG_HOME/zn580/zn580.ini (varsayılan ~/.config/zn580/zn580.ini); kurulu\n"
    "               program, kim çalıştırırsa çalıştırsın (sudo ile root da), kendi klasörüne yazmaz.\n"
    "               Programın yanındaki zn580.ini yalnızca bir derleme ağacında (derlemenin yazdığı\n"
    "               zn580-build-tree dosyası) ya da yanında zn580.portable dosyası olan taşınabilir bir\n"
    "               kurulumda, klasör yazılabilirse kullanılır\n"
    "  yedekler     her tam okuma $XDG_DATA_HOME/zn580/backups klasörüne (varsayılan\n"
    "               ~/.local/share/zn580/backups) yedeklenir; en yeni 200 yedek tutulur; \"Yedekler\"\n"
    "               klasörü açar\n"
    "\n"
    "Kısayollar:\n"
    "  Ctrl+N                  Yeni\n"
    "  Ctrl+O                  Aç\n"
    "  Ctrl+S                  Kaydet\n"
    "  F5                      portların listesini yeniler (Refresh)\n"
    "  Ctrl+Z                  Geri Al: \"Aç\", \"Oku\" ya da \"Yeni\"den önceki yapılandırmayı geri "
    "getirir\n"
    "  Ctrl+Tab, Ctrl+PgDown   sonraki sayfa\n"
    "  Ctrl+Shift+Tab, Ctrl+PgUp\n"
    "                          önceki sayfa\n"
    "\n"
    "Çıkış durumu: 0 pencere kapatıldı ya da yardım gösterildi, 2 kullanım hatası.\n"
    "\n"
    "Örnekler:\n"
    "  zn580                 pencereyi açar\n"
    "  zn580-sim             benzetilen cihazı başlatır ve portunu yazar; pencerede o portla \"Bağlan\"\n"
    "  zn580ctl --help       aynı işler kabuktan\n";

// The one line of the manual page's NAME.
const char* const kWhat = "ZN580 GSM alarm biriminin yapılandırma aracı (pencere)";

// Answers --help, --version and --man (the manual page, from the text of --help; the build writes it)
// before there is a window (and so without a display), touching no program settings. Returns the exit
// status when the program is to end here, or -1 to go on with the window.
int commandLine(int argc, char** argv) {
    if (argc < 2) return -1;
    const char* a = argv[1];
    if (argc == 2 && (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0)) {
        std::fputs(kHelp, stdout);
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
    std::fprintf(stderr, "kullanım: zn580 [--help | --version] (pencere başka argüman almaz)\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (const int status = commandLine(argc, argv); status >= 0) return status;
    zn::usePlainEventLoop();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zn580"));
    zn::ui::TfMain fMain;
    fMain.show();
    return app.exec();
}
