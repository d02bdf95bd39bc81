// zn580: the desktop configuration tool for the ZN580.
#include "app/eventloop.h"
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
    "\n"
    "Çıkış durumu: 0 pencere kapatıldı ya da yardım gösterildi, 2 kullanım hatası.\n"
    "\n"
    "Örnekler:\n"
    "  zn580                 pencereyi açar\n"
    "  zn580-sim             benzetilen cihazı başlatır ve portunu yazar; pencerede o portla \"Bağlan\"\n"
    "  zn580ctl --help       aynı işler kabuktan\n";

// Answers --help and --version before there is a window (and so without a display). Returns the exit
// status when the program is to end here, or -1 to go on with the window.
int commandLine(int argc, char** argv) {
    if (argc < 2) return -1;
    const char* a = argv[1];
    if (argc == 2 && (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0)) {
        std::fputs(kHelp, stdout);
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
