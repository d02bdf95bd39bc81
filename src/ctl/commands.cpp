#include "ctl/commands.h"

#include "app/programsettings.h"
#include "config/defaults.h"
#include "configfile/configfile.h"
#include "ctl/transfercmd.h"
#include "ctl/transferjobs.h"
#include "serial/portlist.h"

#include <QFileInfo>

namespace zn::ctl {
namespace {

// The one description of the commands and options; the README's table follows it.
const char* const kUsage =
    "kullanım: zn580ctl ports\n"
    "       zn580ctl new DOSYA\n"
    "       zn580ctl check DOSYA [ÇIKTI]\n"
    "       zn580ctl open DOSYA [ÇIKTI]\n"
    "       zn580ctl read --port AYGIT [--phones 6|10] [--give-up-after N] [--verbose] DOSYA\n"
    "       zn580ctl write --port AYGIT [--phones 6|10] [--give-up-after N] [--allow-defaults] [--verbose] "
    "DOSYA\n"
    "\n"
    "  ports          bu makinenin seri portlarını listeler\n"
    "  new            \"Yeni\" yapılandırmayı DOSYA'ya kaydeder\n"
    "  check          DOSYA'yı değiştirmeden okur ve ne bulduğunu söyler; ÇIKTI verilirse okunanı oraya "
    "kaydeder\n"
    "  open           DOSYA'yı \"Aç\" gibi açar: eksik ya da boş anahtarlar varsayılanlarıyla DOSYA'ya "
    "yazılır,\n"
    "                 okuma ilk hatalı değerde durur; ÇIKTI verilirse okunanı oraya kaydeder\n"
    "  read           cihazı okur ve DOSYA'ya kaydeder; okunamayan parametre olursa DOSYA'ya dokunmaz,\n"
    "                 sonucu yanına (DOSYA.hatali.ini) kaydeder\n"
    "  write          DOSYA'yı cihaza yazar, cihaz EEPROM'a kaydeder\n"
    "\n"
    "  --port AYGIT         seri port: /dev altındaki ad (ttyUSB0) ya da bir yol (./unit, /dev/pts/3)\n"
    "  --phones 6|10        taşınan telefon sayısı; verilmezse program ayarlarındaki chv20 (zn580.ini)\n"
    "  --give-up-after N    art arda N komut hiç yanıt almazsa durur (varsayılan 5, 0: hiç durma)\n"
    "  --allow-defaults     eksik ya da boş anahtarları varsayılanlarıyla bilerek yazar\n"
    "  --verbose            bütün terminal günlüğünü gösterir (şifreler gizli)\n"
    "\n"
    "Çıkış durumu: 0 başarılı, 1 başarısız ya da iptal, 2 kullanım hatası ya da dosya yok, 3 port "
    "açılamadı.\n";

int fail(Io& io, const QString& message) {
    io.err << message << '\n';
    io.err.flush();
    return Failed;
}

// A file to be read must be there: neither check nor open makes one.
bool missing(const QString& file, Io& io) {
    if (QFileInfo::exists(file)) return false;
    io.err << QStringLiteral("Dosya yok: %1").arg(file) << '\n';
    io.err.flush();
    return true;
}

Configuration newConfiguration(const ProgramSettings& settings) {
    Configuration c;
    Yeni(c, settings.defaultPassword);
    return c;
}

// Saves the configuration that "Yeni" gives, as "Kaydet" does.
int cmdNew(const QStringList& a, Io& io) {
    if (a.size() != 1) return usage(io);
    const ProgramSettings settings = readProgramSettings(io.settingsFile);
    if (QString err = saveConfigurationFile(a[0], newConfiguration(settings)); !err.isEmpty())
        return fail(io, err);
    return Ok;
}

// Reads FILE without changing it and says what it found; with OUT, saves what was loaded into OUT.
int cmdCheck(const QStringList& a, Io& io) {
    if (a.size() != 1 && a.size() != 2) return usage(io);
    if (missing(a[0], io)) return Usage;
    const ProgramSettings settings = readProgramSettings(io.settingsFile);
    Configuration c = newConfiguration(settings);
    ReadReport report;
    if (QString err = loadConfigurationFile(a[0], c, settings.defaultPassword, &report); !err.isEmpty()) {
        printReadError(io.err, err, report);
        return Failed;
    }
    if (a.size() == 2) {
        if (QString err = saveConfigurationFile(a[1], c); !err.isEmpty()) return fail(io, err);
    }
    if (report.filled.isEmpty())
        io.err << QStringLiteral("%1: eksiksiz bir yapılandırma.").arg(a[0]) << '\n';
    else
        io.err << QStringLiteral("%1: %2 anahtar eksik ya da boş (ilki %3); açılınca varsayılanları alır.")
                      .arg(a[0])
                      .arg(report.filled.size())
                      .arg(keyPlace(report.filled.front()))
               << '\n';
    io.err.flush();
    return Ok;
}

// Opens FILE as "Aç" does (missing or empty keys are written back into it, the reading stops at the first
// bad value); with OUT, saves what was loaded into OUT as "Kaydet" does.
int cmdOpen(const QStringList& a, Io& io) {
    if (a.size() != 1 && a.size() != 2) return usage(io);
    if (missing(a[0], io)) return Usage;
    const ProgramSettings settings = readProgramSettings(io.settingsFile);
    Configuration c = newConfiguration(settings);
    ReadReport report;
    if (QString err = openConfigurationFile(a[0], c, settings.defaultPassword, &report); !err.isEmpty()) {
        printReadError(io.err, err, report);
        return Failed;
    }
    if (a.size() == 2) {
        if (QString err = saveConfigurationFile(a[1], c); !err.isEmpty()) return fail(io, err);
    }
    return Ok;
}

// The serial ports of this machine, one name a line, as the window's port list shows them.
int cmdPorts(const QStringList& a, Io& io) {
    if (!a.isEmpty()) return usage(io);
    for (const QString& port : serialPorts())
        io.out << port << '\n';
    io.out.flush();
    return Ok;
}

} // namespace

int usage(Io& io) {
    io.err << QString::fromUtf8(kUsage);
    io.err.flush();
    return Usage;
}

int run(const QStringList& args, Io& io) {
    if (args.isEmpty()) return usage(io);
    const QString command = args[0];
    const QStringList rest = args.mid(1);
    if (command == u"ports") return cmdPorts(rest, io);
    if (command == u"new") return cmdNew(rest, io);
    if (command == u"check") return cmdCheck(rest, io);
    if (command == u"open") return cmdOpen(rest, io);
    if (command == u"read") return cmdRead(rest, io);
    if (command == u"write") return cmdWrite(rest, io);
    return usage(io);
}

} // namespace zn::ctl
