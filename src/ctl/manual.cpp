/*
 * Builds the texts that zn580ctl prints about itself: the full help, the help of one command, the
 * one-line usage hint and the roff source of the manual page. The words live once, in constant
 * tables of UTF-8 strings, and the functions at the end only lay them out, so the terminal help
 * and the manual page draw on the same descriptions. Plain text goes through wrapped and entry,
 * which set widths and columns; the manual page passes the table texts through roffText and leaves
 * line breaking to roff. The list of commands also decides which names run accepts, so it is more
 * than documentation.
 */
#include "ctl/manual.h"

#include "app/manpage.h"

#include <QList>

namespace zn::ctl {
namespace {

// The name carries its leading dashes, since findOption compares it whole with the names in
// Command::options. A null arg makes optionLabel and manPage leave out the value placeholder.
struct Option {
    const char* name;
    const char* arg; // nullptr for a flag
    const char* text;
};

// The args field is an empty string for a command without arguments and must not be null, because
// synopsis reads its first character. Each name in options has to match a kOptions entry exactly:
// commandHelpText passes over one it cannot find, and the option would be missing from the help
// without any message.
struct Command {
    const char* name;
    const char* args; // what follows the name in the synopsis
    const char* summary;
    const char* details;
    QList<const char*> options; // names from kOptions
};

// The line has to begin with "zn580ctl", a space and the command's name, as exampleSection picks
// the examples of a command by that beginning.
struct Example {
    const char* line;
    const char* text;
};

// The codes repeat the values of enum Exit in commands.h as plain numbers. Nothing ties the two
// together at compile time, so a change to one has to be made in the other.
struct Status {
    int code;
    const char* text;
};

// Goes only into the NAME section of the manual page, after the program's name and a dash, so it
// stays a short phrase without a final full stop.
const char* const kWhat = "ZN580 yapılandırma aracının işleri kabuktan";

// The compiler joins the adjacent literals with nothing between them, so each piece but the last
// ends in a space; without it two words would run together. The same holds for the other long
// texts below.
const char* const kDescription =
    "zn580ctl, ZN580 GSM alarm ve uzaktan kumanda biriminin yapılandırma aracının (pencere: zn580) "
    "işlerini kabuktan yapar: birimin bütün ayarlarını seri hattan okuyup bir INI dosyasına kaydeder, bir "
    "dosyayı ya da bir şablonu birime yazar (birim onu EEPROM'a kaydeder), dosyaları denetler ve raporlar. "
    "Dosyalar pencerenin "
    "dosyalarıdır. Bütün iletiler Türkçedir; durum metinleri pencereninkilerle aynıdır.";

// Shown in helpText, in manPage and in the help of commands that have options. The doubled
// backslash keeps \x1b as four visible characters; a single one would put a real escape character
// into the help.
const char* const kRunNotes =
    "Durum metinleri standart hataya gider: terminalde bir ilerleme çubuğuyla, başka yerde birkaç saniyede "
    "bir ilerleme satırıyla; son satır işin nasıl bittiğini söyler. Dosyadan ya da cihazdan gelen "
    "metinlerdeki denetim karakterleri kaçışlı gösterilir (ESC \\x1b olarak), terminali süremezler. Standart "
    "hatayı okuyan boru erken kapanırsa (2>&1 | head) iletiler kaybolur ama iş sürer ve sonuna kadar "
    "yapılır: "
    "yarıda kesilen bir yazma cihazı yarı yazılmış bırakırdı; çıkış durumu yine nasıl bittiğini söyler. "
    "read, write ve diff --port sırasında Ctrl+C, SIGTERM ve SIGHUP (terminal kapandı) işi pencerenin "
    "\"İptal\"i gibi iptal eder (EEPROM'a kayıt yok, çıkış durumu 1); ikincisi programı hemen sonlandırır: "
    "port kapatılır, hiçbir dosyaya dokunulmaz. new, check ve open bir saniyeden kısa sürer ve dosyayı "
    "bütün olarak ya da hiç değiştirmez: Ctrl+C onları sistemin varsayılanıyla hemen bitirir, dosya eskisi "
    "ya da tam yenisi olarak kalır (kabuğun Ctrl+C'yi yok saydırdığı arka plan işlerinde o da yok sayılır). "
    "Bir dosyanın okunuşunda değişen ya da kaybolan (NUL karakteri, BOM'suz UTF-8, yalnız CR ile biten "
    "satırlar, 2.047 karakterde kesilen değer) check, open, write ve diff'te \"Uyarı: DOSYA: ...\" satırıyla "
    "söylenir. Kaydedilemeyen bir dosya sistemin nedeniyle bildirilir (\"No space left on device\" gibi); "
    "dosya boyutu sınırını (ulimit -f) aşan bir yazma da (\"File too large\", çıkış durumu 1) eski dosyayı "
    "bırakır. Dosyadan ya da cihazdan gelen denetim karakterleri \\x1b gibi kaçışlı yazılır. "
    "Herkesin dosya koyabildiği (yapışkan ya da herkese yazılabilir) bir klasörde başka bir kullanıcının "
    "bağlantısı (link) izlenmez: oraya kayıt reddedilir; kullanıcının kendi bağlantıları izlenir.";

// Appears in the full help, indented by two, and in the FILES section of the manual page. The help
// of a single command does not include it.
const char* const kFiles =
    "zn580.ini: pencereyle ortak program ayarları, AYAR bölümü: port, chv20 (on telefon seçeneği), "
    "cihazsifre (yeni yapılandırmanın cihaz şifresi, yedi rakam). Kullanıcının yapılandırma klasöründedir: "
    "$XDG_CONFIG_HOME/zn580/zn580.ini (varsayılan ~/.config/zn580/zn580.ini; göreli bir XDG_CONFIG_HOME "
    "yok sayılır, HOME tanımsızsa kullanıcının parola veritabanındaki ev klasörü alınır, hiç ev klasörü "
    "yoksa "
    "bu bir kez söylenir ve ayarlar kaydedilmez); kurulu program, kim "
    "çalıştırırsa çalıştırsın (sudo ile root da), kendi klasörüne yazmaz. Programın yanındaki zn580.ini "
    "yalnızca bir derleme ağacında (derlemenin yazdığı zn580-build-tree dosyası) ya da yanında "
    "zn580.portable dosyası olan taşınabilir bir kurulumda, klasör yazılabilirse kullanılır. Kullanılamayan "
    "bir ayar (yedi rakam olmayan cihazsifre, anlaşılmayan chv20, okunamayan bir dosya) standart hatada bir "
    "satırla söylenir: dosya, anahtar ve yerine kullanılan. Her tam okuma (read, diff --port) "
    "pencereninkiler "
    "gibi ~/.local/share/zn580/backups klasörüne de \"zn580_AD_ZAMAN.ini\" adıyla, ilk satırı \"; zn580 "
    "otomatik yedek\" olarak yedeklenir; en yeni 200 yedek tutulur. Yalnız bu işaretleri taşıyan (ya da "
    "önceki sürümlerin ad biçimiyle yazdığı) dosyalar silinir; az önce yazılan, bağlantılar, bağlantı olan "
    "bir "
    "yedek klasöründeki dosyalar ve tarihi gelecekte olanlar hiç silinmez.";

// The order here is the order in helpText and manPage, while the help of one command follows the
// order of its own options list. The table only describes the options: nothing here parses
// arguments, so a new entry does not make a command accept it.
const Option kOptions[] = {
    {"--port", "AYGIT",
     "seri port: /dev altındaki ad (ttyUSB0, ttyACM0) ya da \"/\" içeren bir yol, olduğu gibi (./unit, "
     "/dev/pts/3); ağdaki bir port: tcp://ADRES:PORT (baytlar olduğu gibi, hat ayarları dönüştürücünün) ya "
     "da rfc2217://ADRES:PORT (Telnet COM-PORT-OPTION: uzak port 38400 baud 8N1'e ayarlanır); IPv6 adresi "
     "köşeli ayraçla (tcp://[::1]:3333). Bağlantı en çok birkaç saniye beklenir"},
    {"--phones", "6|10", "taşınan telefon sayısı; verilmezse program ayarlarındaki chv20 (zn580.ini)"},
    {"--give-up-after", "N",
     "art arda N komut cihazın yanıtını ([OK] ya da [HATA]) almazsa durur (varsayılan 5, 0: hiç durma)"},
    {"--allow-defaults", nullptr, "eksik ya da boş anahtarları varsayılanlarıyla bilerek yazar"},
    {"--allow-incomplete", nullptr,
     "eksik bir okumadan kaydedilmiş (işaretli) bir dosyayı bilerek yazar: okunamayan ayarların dosyadaki "
     "değerleri de gider"},
    {"--verbose", nullptr, "bütün terminal günlüğünü gösterir (şifreler gizli)"},
    {"--base", "TEMEL",
     "cihazda olanı tutan dosya: yalnızca DOSYA'da ondan farklı olan parametreler yazılır, sonra EEPROM'a "
     "kaydedilir"},
    {"--verify", nullptr,
     "EEPROM'a kaydetmeden önce yazılanları geri okur; farklı olan bir kez yeniden yazılır, yine farklıysa "
     "ayarlar kaydedilmez"},
    {"--template", "ŞABLON",
     "DOSYA yerine bir şablon: cihazdan okunanın (ya da TEMEL'in) üzerine konur, yalnız sonra farklı olanlar "
     "yazılır; bilinmeyen bir anahtar ya da ayarın tutamayacağı bir değer şablonu cihaza bir şey "
     "gönderilmeden reddettirir: ilk 20 anahtar adlandırılır, kalanı sayılır"},
    {"--changed-only", nullptr,
     "yalnız \"Yeni\" değerlerinden farklı ayarları ve hücreleri gösterir, gösterilmeyenleri sayar"},
    {"--show-passwords", nullptr,
     "şifreleri açık yazar (verilmezse yıldızlarla gizlenir); rapor dosyasını yalnız sahibi okuyabilir"},
    {"--company", "METİN", "raporun başlığında firma"},
    {"--technician", "METİN", "raporun başlığında ve imza yerinde teknisyen"},
    {"--customer", "METİN", "raporun başlığında ve imza yerinde müşteri"},
    {"--site", "METİN", "raporun başlığında yer (tesis, adres)"},
    {"--pages", "LİSTE",
     "virgülle ayrılmış sayfalar, dosyanın bölüm adlarıyla: cihaz, modbus, telefon, email, gsmalarm, "
     "hataalarm, giris, girisalarm, modbusalarm, register, senaryo"},
};

// The list is built on the first call and kept until the program ends, because Command holds a
// QList and cannot be a plain constant array like the other tables. It is not changed afterwards,
// which is why findCommand may hand out pointers into it.
const QList<Command>& commands() {
    // The run function refuses a name that is not in this list before it looks for a handler, so a
    // new command needs an entry here as well as a branch there. With the entry alone, its --help
    // works but running it ends in the usage hint. The order is the one shown in the help, the
    // hint and the manual page.
    static const QList<Command> list = {
        {"ports",
         "",
         "bu makinenin seri portlarını listeler",
         "Her satırda bir ad, pencerenin port listesindeki gibi (ttyS0, ttyUSB0, ttyACM0). Ağdaki portlar "
         "(tcp://, rfc2217://) listelenmez: adlarıyla yazılır.",
         {}},
        {"new",
         "DOSYA",
         "\"Yeni\" yapılandırmayı DOSYA'ya kaydeder",
         "Cihaz şifresi program ayarlarındaki cihazsifre'dir. Yeni bir dosyayı yalnız sahibi okuyabilir: "
         "içinde şifreler açık yazılıdır.",
         {}},
        {"check",
         "DOSYA [ÇIKTI]",
         "DOSYA'yı değiştirmeden okur ve ne bulduğunu söyler",
         "Eksik ya da boş anahtarları sayar ve ilkini adlandırır; okuma ilk hatalı değerde durur ve yerini "
         "söyler. ÇIKTI verilirse okunanı oraya kaydeder.",
         {}},
        {"open",
         "DOSYA [ÇIKTI]",
         "DOSYA'yı \"Aç\" gibi açar",
         "Eksik ya da boş anahtarlar varsayılanlarıyla DOSYA'ya yazılır, okuma ilk hatalı değerde durur. "
         "ÇIKTI verilirse okunanı \"Kaydet\" gibi oraya kaydeder.",
         {}},
        {"read",
         "--port AYGIT [--phones 6|10] [--give-up-after N] [--verbose] DOSYA",
         "cihazı okur ve DOSYA'ya kaydeder",
         "Okunamayan parametre olursa DOSYA'ya dokunmaz, sonucu yanına (DOSYA.hatali.ini) kaydeder ve "
         "okunamayan parametreleri adlandırır; o dosyanın ilk satırları eksik okumanın işaretidir "
         "(\"; zn580 eksik okuma: ...\"): check, open, report ve write onu tanır. İptal edilen ya da yanıt "
         "vermeyen cihazdan vazgeçilen bir "
         "okuma hiçbir şey kaydetmez. DOSYA'nın klasörü okumadan önce denetlenir.",
         {"--port", "--phones", "--give-up-after", "--verbose"}},
        {"write",
         "--port AYGIT [--phones 6|10] [--give-up-after N] [--allow-defaults] [--allow-incomplete] "
         "[--verbose] "
         "[--base TEMEL] [--verify] DOSYA | --template ŞABLON",
         "DOSYA'yı (ya da bir şablonu) cihaza yazar, cihaz EEPROM'a kaydeder",
         "Anahtarları varsayılanlarla doldurulması gereken bir dosyayı, ilkini adlandırarak reddeder; "
         "--allow-defaults verilirse yazar; eksik bir okumadan kaydedilmiş bir dosyayı da okunamayanları "
         "adlandırarak reddeder, --allow-incomplete verilirse yazar (işaretli bir TEMEL'in okunamayan "
         "parametreleri de yazılır). Bir metin TEMEL'de cihazın süzgecinden geçmiş biçimiyle duruyorsa fark "
         "sayılmaz. Cihazın karakter süzgecinin ya da bir aralığın değiştireceği "
         "her değeri yazmadan önce listeler. --base ile yalnız TEMEL'den farklı olanları yazar (fark yoksa "
         "cihaza bir şey göndermez); --verify ile EEPROM'a kaydetmeden önce yazılanları doğrular. "
         "--template ile önce cihazı okur (--base verilirse TEMEL'i alır), şablonun değerlerini onun üzerine "
         "koyar ve yalnız farklı olanları yazar; şablon dosyasına hiçbir şey yazılmaz.",
         {"--port", "--phones", "--give-up-after", "--allow-defaults", "--allow-incomplete", "--verbose",
          "--base", "--verify", "--template"}},
        {"diff",
         "A B | --port AYGIT [--phones 6|10] [--give-up-after N] [--verbose] DOSYA",
         "iki yapılandırmanın farklarını yazar",
         "Her fark bir satırda, sayfa sırasıyla standart çıkışa: sayfa ve ayar (ya da tablo, satır no ve "
         "alan), eski ve yeni değer; bir liste değeri açıklamasıyla, şifreler gizli. --port ile cihazı "
         "okur (DOSYA'ya yazmadan; tam bir okuma yedeklere konur) ve DOSYA ile karşılaştırır. Çıkış durumu: "
         "0 aynı, 1 farklı, 2 "
         "kullanım ya da dosya hatası, 3 port açılamadı ya da cihaz okunamadı.",
         {"--port", "--phones", "--give-up-after", "--verbose"}},
        {"report",
         "[--changed-only] [--show-passwords] [--phones 6|10] [--company METİN] [--technician METİN] "
         "[--customer METİN] [--site METİN] DOSYA ÇIKTI",
         "DOSYA'nın yapılandırma raporunu ÇIKTI'ya yazar",
         "ÇIKTI'nın uzantısı biçimi seçer: .pdf (A4, gömülü yazı tipi), .html ya da .csv (her ayar ya da "
         "hücre bir satırda: sayfa; yer; ayar; değer; UTF-8). Başlıkta cihaz adı, dosya, tarih ve program "
         "sürümü; sonra her sayfa pencerenin sırasıyla, ayarlar pencerede göründüğü gibi (birimiyle, liste "
         "değerleri açıklamasıyla); tablolarda kullanılan satırlar, \"Yeni\" değerlerindeki satırlar "
         "sayılır. Şifreler --show-passwords verilmezse yıldızlarla gizlenir; şifre satırları --changed-only "
         "ile de yazılır. Her PDF sayfasında cihaz adı ve \"n / N\", son sayfada teknisyen ve müşteri için "
         "\"İmza\" ve \"Tarih\" yeri. Eksik bir okumadan kaydedilmiş dosyanın raporu \"EKSİK OKUMA\" ile "
         "başlar, okunamayan ayarları sayfa sayfa sayar ve değerlerini \"OKUNAMADI\" yazar. CSV'de formül "
         "gibi başlayan (=, +, -, @) bir hücrenin başına ' konur. ÇIKTI, DOSYA'nın kendisi olamaz. "
         "DOSYA değiştirilmez.",
         {"--changed-only", "--show-passwords", "--phones", "--company", "--technician", "--customer",
          "--site"}},
        {"template",
         "--pages LİSTE DOSYA ÇIKTI",
         "DOSYA'dan bir şablon keser",
         "LİSTE'deki sayfaların (dosyanın bölümlerinin) bütün anahtarlarını DOSYA'daki değerleriyle ÇIKTI'ya "
         "yazar; write --template ile birçok cihaza yazılabilir. ÇIKTI, DOSYA'nın kendisi olamaz. DOSYA "
         "değiştirilmez.",
         {"--pages"}},
    };
    return list;
}

// The general meanings, printed under the help of each command as they are. The diff command uses
// 1 for "different" and 3 also for a device that could not be read, so its own details spell out
// its codes.
const Status kStatuses[] = {
    {0, "başarılı: her komut onaylandı, dosya kaydedildi ya da okundu"},
    {1, "başarısız: bir parametre okunamadı ya da yazılamadı, iş iptal edildi, yanıt vermeyen cihazdan "
        "vazgeçildi ya da dosya reddedildi"},
    {2, "kullanım hatası, dosya ya da hedef klasör yok"},
    {3, "port açılamadı"},
};

// The full help and the manual page show the whole table in this order; the help of one command
// shows the lines that begin with it.
const Example kExamples[] = {
    {"zn580ctl ports", "bağlı seri portları listeler"},
    {"zn580ctl read --port ttyUSB0 birim.ini", "ttyUSB0'daki cihazı birim.ini'ye okur"},
    {"zn580ctl read --port ttyUSB0 --phones 10 --give-up-after 0 birim.ini",
     "on telefonla okur, yanıt vermeyen cihazdan hiç vazgeçmez"},
    {"zn580ctl write --port ttyACM0 birim.ini", "birim.ini'yi ttyACM0'daki cihaza yazar"},
    {"zn580ctl read --port rfc2217://192.168.1.50:3334 birim.ini",
     "ağdaki bir dönüştürücünün (ya da ser2net'in) arkasındaki cihazı okur"},
    {"zn580ctl diff eski.ini yeni.ini", "iki dosyanın farklarını listeler"},
    {"zn580ctl write --port ttyACM0 --base birim.ini --verify yeni.ini",
     "yalnız birim.ini'den farklı olanları yazar, doğrulayıp kaydeder"},
    {"zn580ctl check birim.ini", "birim.ini'nin eksiklerini söyler, dosyayı değiştirmez"},
    {"zn580ctl report --changed-only birim.ini birim.pdf",
     "birim.ini'nin \"Yeni\"den farklı ayarlarını PDF rapor olarak yazar"},
    {"zn580ctl template --pages telefon,email birim.ini site.ini",
     "birim.ini'nin telefonlarını ve e-posta ayarlarını site.ini şablonuna keser"},
    {"zn580ctl write --port ttyUSB0 --template site.ini --verify",
     "cihazı okur, site.ini'nin değerlerinden farklı olanları yazar, doğrulayıp kaydeder"},
    {"zn580ctl open eski.ini yeni.ini", "eski.ini'yi \"Aç\" gibi açar, okunanı yeni.ini'ye kaydeder"},
    {"zn580ctl new bos.ini", "\"Yeni\" yapılandırmayı bos.ini'ye kaydeder"},
};

// Matches the whole name, with regard to case, and gives null for an empty or unknown one. The
// comparison reads the table's name as Latin-1, which is enough as long as command names are plain
// ASCII. The pointer stays valid, since the list lives until the program ends.
const Command* findCommand(const QString& name) {
    for (const Command& c : commands())
        if (name == QLatin1StringView(c.name)) return &c;
    return nullptr;
}

// Compares the characters, not the pointers, because the names in Command::options are separate
// literals from those in kOptions. Null means the option is not described.
const Option* findOption(const char* name) {
    for (const Option& o : kOptions)
        if (qstrcmp(o.name, name) == 0) return &o;
    return nullptr;
}

// Decoding comes before any measuring: a Turkish letter such as "ş" is two bytes in the table but
// one QChar here, so the widths in wrapped and entry come out right.
QString u8(const char* text) {
    return QString::fromUtf8(text);
}

// The usage line of one command, left unwrapped however long it is. For "ports", whose args are
// empty, it gives "zn580ctl ports" without a trailing space.
QString synopsis(const Command& c) {
    QString s = QStringLiteral("zn580ctl ") + u8(c.name);
    if (*c.args) s += u' ' + u8(c.args);
    return s;
}

// The label is also what entry measures, so a longer placeholder moves an option closer to the
// column where its text begins.
QString optionLabel(const Option& o) {
    return o.arg ? u8(o.name) + u' ' + u8(o.arg) : u8(o.name);
}

// text broken into lines of at most width characters, each after indent spaces.
QString wrapped(const QString& text, int indent, int width = 100) {
    QString out, line;
    const QString pad(indent, u' ');
    // Empty parts are dropped, so runs of spaces in a text shrink to one and cannot be used for
    // alignment.
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        // The 1 is the space before the word. With indent 6 and 90 characters in the line, a word
        // of 3 makes exactly 100 and stays, while a word of 4 makes 101 and starts a new line. The
        // test for an empty line lets a word longer than the width stand alone and run over,
        // instead of first writing a blank line.
        if (!line.isEmpty() && indent + line.size() + 1 + word.size() > width) {
            out += pad + line + u'\n';
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    // Writes the last, unfinished line. An empty text therefore gives an empty result, without
    // even a line break, and any other ends in one; callers count on that when they add one more
    // for a blank line.
    if (!line.isEmpty()) out += pad + line + u'\n';
    return out;
}

// "  label      text", the text wrapped under itself.
QString entry(const QString& label, const QString& text, int column) {
    // The body comes with its first line already indented by column spaces, and the label then
    // takes the place of the first of them.
    QString body = wrapped(text, column);
    // For "--help" in column 23, the two leading spaces and the label fill 8 places and mid(8)
    // leaves 15 spaces, so the text still begins after 23. The strict comparison keeps at least
    // one space between label and text: a label of 20 fits in column 23, one of 21 goes on a line
    // of its own.
    if (label.size() + 2 < column) return QStringLiteral("  ") + label + body.mid(label.size() + 2);
    return QStringLiteral("  ") + label + u'\n' + body;
}

// Ends in a line break but adds no blank line, so the caller decides what separates it from the
// next section.
QString statusSection() {
    QString s = QStringLiteral("Çıkış durumu:\n");
    for (const Status& st : kStatuses)
        s += entry(QString::number(st.code), u8(st.text), 6);
    return s;
}

// An empty command selects all examples. The heading is added only when something was selected, so
// an empty result tells the caller to leave out the section and its blank line.
QString exampleSection(const QString& command) {
    QString s;
    // The space at the end makes the name match as a whole word, so a command could not pick up
    // the examples of a longer one that starts with the same letters.
    const QString prefix = command.isEmpty() ? QString() : QStringLiteral("zn580ctl ") + command + u' ';
    for (const Example& e : kExamples) {
        const QString line = u8(e.line);
        // The space added to the line lets an example without arguments match too: "zn580ctl
        // ports" alone is shorter than the prefix "zn580ctl ports ".
        if (!prefix.isEmpty() && !(line + u' ').startsWith(prefix)) continue;
        // The command line itself is not wrapped, so that it can be copied in one piece; only its
        // explanation is.
        s += QStringLiteral("  ") + line + u'\n' + wrapped(u8(e.text), 6);
    }
    return s.isEmpty() ? s : QStringLiteral("Örnekler:\n") + s;
}

} // namespace

// Used by run to accept or refuse a command and by hintLine to list the choices, so both follow
// the table without a second list to maintain.
QStringList commandNames() {
    QStringList names;
    for (const Command& c : commands())
        names << u8(c.name);
    return names;
}

// Puts the sections together from the tables. Each one already ends in a line break, and the extra
// one added after it makes the blank line between sections.
QString helpText() {
    QString s = QStringLiteral("kullanım: zn580ctl KOMUT [SEÇENEK...] [DOSYA...]\n");
    for (const Command& c : commands())
        s += QStringLiteral("       ") + synopsis(c) + u'\n';
    s += QStringLiteral("       zn580ctl --help | --version | KOMUT --help\n\n");
    s += wrapped(u8(kDescription), 0) + u'\n';
    s += QStringLiteral("Komutlar:\n");
    for (const Command& c : commands())
        s += entry(u8(c.name), u8(c.summary), 17);
    s += QStringLiteral("  Her komutun ayrıntısı: zn580ctl KOMUT --help\n\nSeçenekler:\n");
    // These two are written by hand because run answers them itself and kOptions does not hold
    // them. The manual page has its own copy of both texts, to be changed together with these.
    s += entry(QStringLiteral("--help"), QStringLiteral("bu yardımı (KOMUT'tan sonra: komutunkini) gösterir"),
               23);
    s += entry(QStringLiteral("--version"), QStringLiteral("sürümü gösterir"), 23);
    for (const Option& o : kOptions)
        s += entry(optionLabel(o), u8(o.text), 23);
    // Written by hand, not derived from the options lists in commands(): when a command gains or
    // loses an option, this text has to be changed too.
    s += QStringLiteral(
        "  (--allow-defaults, --allow-incomplete, --base, --verify ve --template yalnız write'ta; --port, "
        "--give-up-after ve --verbose read, write ve diff'te; --phones bunlarda ve report'ta; "
        "--changed-only, --show-passwords, --company, --technician, --customer ve --site yalnız "
        "report'ta; --pages yalnız template'te)\n\n");
    s += wrapped(u8(kRunNotes), 0) + u'\n';
    s += QStringLiteral("Dosyalar:\n") + wrapped(u8(kFiles), 2) + u'\n';
    s += statusSection() + u'\n';
    s += exampleSection({});
    return s;
}

// An unknown command gives an empty text. In run this does not happen, as the name has been
// checked against commandNames before.
QString commandHelpText(const QString& command) {
    const Command* c = findCommand(command);
    if (!c) return {};
    QString s = QStringLiteral("kullanım: ") + synopsis(*c) + QStringLiteral("\n\n");
    QString summary = u8(c->summary);
    summary[0] = summary[0].toUpper();
    s += wrapped(summary + QStringLiteral(". ") + u8(c->details), 0) + u'\n';
    // Commands without options (ports, new, check and open) get neither the options heading nor
    // the long run notes, which keeps their help short.
    if (!c->options.isEmpty()) {
        s += QStringLiteral("Seçenekler:\n");
        for (const char* name : c->options)
            if (const Option* o = findOption(name)) s += entry(optionLabel(*o), u8(o->text), 23);
        s += u'\n' + wrapped(u8(kRunNotes), 0) + u'\n';
    }
    s += statusSection();
    // The blank line belongs to the examples: without any, the help ends right after the exit
    // statuses.
    if (const QString examples = exampleSection(command); !examples.isEmpty()) s += u'\n' + examples;
    return s;
}

// Three cases: a known command gets its own synopsis, an empty one the general usage with the list
// of commands, and an unknown one the same usage after the name that was typed.
QString hintLine(const QString& command) {
    if (const Command* c = findCommand(command))
        return QStringLiteral("kullanım: %1 (yardım: zn580ctl %2 --help)").arg(synopsis(*c), command);
    const QString names = commandNames().join(QStringLiteral(", "));
    const QString usage =
        QStringLiteral("kullanım: zn580ctl KOMUT ... (komutlar: %1; yardım: zn580ctl --help)").arg(names);
    if (command.isEmpty()) return usage;
    // Both values go in with one call to arg, which replaces the markers in a single pass. With
    // two chained calls, a typed command such as "%2" would itself be taken for a marker and
    // filled with the usage text.
    return QStringLiteral("zn580ctl: bilinmeyen komut \"%1\"; %2").arg(command, usage);
}

// Writes the manual page from the same tables as the help. Descriptions, arguments and examples
// pass through roffText before they are joined with the requests and font escapes written here,
// which must reach roff untouched. Command names skip it, as they consist of plain letters only.
QString manPage(const QString& version) {
    QString s;
    s += manPageHead(QStringLiteral("zn580ctl"), version);
    // The form "name \- description" on one line is what whatis and apropos index, so it should
    // keep this shape.
    s += QStringLiteral(".SH NAME\nzn580ctl \\- ") + roffText(u8(kWhat)) + u'\n';
    // No-fill mode keeps each synopsis on its own line; roff would otherwise run them together
    // into a paragraph. The .fi after the last synopsis turns filling on again for the text that
    // follows.
    s += QStringLiteral(".SH SYNOPSIS\n.nf\n");
    // Trimming removes the space left behind by a command with empty args, such as ports.
    for (const Command& c : commands())
        s += (QStringLiteral("\\fBzn580ctl %1\\fR %2").arg(u8(c.name), roffText(u8(c.args)))).trimmed() +
             u'\n';
    // The escaped dashes come out as real minus signs, so an option copied from the page can be
    // pasted into a shell; a bare one may be set as a hyphen.
    s += QStringLiteral("\\fBzn580ctl\\fR \\-\\-help | \\-\\-version | \\fIKOMUT\\fR \\-\\-help\n.fi\n");
    s += QStringLiteral(".SH DESCRIPTION\n") + roffText(u8(kDescription)) + u'\n';
    // Starts a new paragraph, without which the run notes would flow on from the description.
    s += QStringLiteral(".PP\n") + roffText(u8(kRunNotes)) + u'\n';
    s += QStringLiteral(".SH COMMANDS\n");
    for (const Command& c : commands()) {
        // After .TP the next line is the tag and what follows is its indented body, so the name
        // and arguments have to stay on one line and the details begin on another.
        s += QStringLiteral(".TP\n\\fB%1\\fR %2\n").arg(u8(c.name), roffText(u8(c.args)));
        QString summary = u8(c.summary);
        summary[0] = summary[0].toUpper();
        s += roffText(summary + QStringLiteral(". ") + u8(c.details)) + u'\n';
    }
    s += QStringLiteral(".SH OPTIONS\n");
    s += QStringLiteral(".TP\n\\fB\\-\\-help\\fR\nBu yardımı (KOMUT'tan sonra: komutunkini) gösterir.\n");
    s += QStringLiteral(".TP\n\\fB\\-\\-version\\fR\nSürümü gösterir.\n");
    for (const Option& o : kOptions) {
        s += QStringLiteral(".TP\n\\fB%1\\fR").arg(roffText(u8(o.name)));
        // Continues the tag line begun above, so the line break comes only after it. A flag has a
        // null arg and must skip this, leaving its bare name as the tag.
        if (o.arg) s += QStringLiteral(" \\fI%1\\fR").arg(roffText(u8(o.arg)));
        s += u'\n' + roffText(u8(o.text)) + u'\n';
    }
    s += QStringLiteral(".SH EXIT STATUS\n");
    for (const Status& st : kStatuses)
        s += QStringLiteral(".TP\n.B %1\n").arg(st.code) + roffText(u8(st.text)) + u'\n';
    s += QStringLiteral(".SH FILES\n") + roffText(u8(kFiles)) + u'\n';
    s += QStringLiteral(".SH EXAMPLES\n");
    for (const Example& e : kExamples)
        s += QStringLiteral(".TP\n.B ") + roffText(u8(e.line)) + u'\n' + roffText(u8(e.text)) + u'\n';
    s += manPageSeeAlso(QStringLiteral("zn580ctl"));
    return s;
}

} // namespace zn::ctl
