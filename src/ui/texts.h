#pragma once
// The window's fixed texts: the captions, titles, messages and hints that the system shows word for word,
// kept once here so that the window and its tests use the same text. Each is the Turkish source text
// (UTF-8), marked for Qt's translation tools in the context "zn580"; translated() gives it in the user's
// language, which is the Turkish text itself while no translation of that context is loaded.
//
// A caption is named after its words (kYeni for "Yeni"), a sentence after what it says. A text with run-time
// parts, or one that a single class shows and no test compares, stays where it is shown, inside that
// class's tr(). Texts that the core gives (status texts of the sequences and file commands) are its own.
#include <QString>

namespace zn::ui {
namespace texts {

inline constexpr char kContext[] = "zn580";

// The window's caption, before the program's version and the file.
inline constexpr char kCaption[] = QT_TRANSLATE_NOOP("zn580", "KAVEL - ZN580");
// The title of the window's error and warning boxes.
inline constexpr char kBoxTitle[] = QT_TRANSLATE_NOOP("zn580", "ZN580");

// The first toolbar: its caption and its buttons, left to right.
inline constexpr char kMenu[] = QT_TRANSLATE_NOOP("zn580", "Menu");
inline constexpr char kYeni[] = QT_TRANSLATE_NOOP("zn580", "Yeni");
inline constexpr char kAc[] = QT_TRANSLATE_NOOP("zn580", "Aç");
inline constexpr char kKaydet[] = QT_TRANSLATE_NOOP("zn580", "Kaydet");
inline constexpr char kPort[] = QT_TRANSLATE_NOOP("zn580", "Port");
inline constexpr char kRefresh[] = QT_TRANSLATE_NOOP("zn580", "Refresh");
// The hints of the first toolbar's buttons: what each does (its key is added where it has one).
inline constexpr char kYeniHint[] =
    QT_TRANSLATE_NOOP("zn580", "Yeni: pencereye \"Yeni\" değerleriyle yeni bir yapılandırma açar");
inline constexpr char kAcHint[] = QT_TRANSLATE_NOOP(
    "zn580", "Aç: bir yapılandırma dosyasını (.ini) pencereye açar; ok son dosyaları listeler");
inline constexpr char kKaydetHint[] =
    QT_TRANSLATE_NOOP("zn580", "Kaydet: penceredeki yapılandırmayı bir dosyaya (.ini) kaydeder");
inline constexpr char kRefreshHint[] = QT_TRANSLATE_NOOP("zn580", "Port listesini yenile");
inline constexpr char kBaglanHint[] =
    QT_TRANSLATE_NOOP("zn580", "Bağlan: seçili portu açar ve cihazın ismini okur");
inline constexpr char kKesHint[] =
    QT_TRANSLATE_NOOP("zn580", "Kes: cihazla bağlantıyı bitirir ve portu kapatır");
inline constexpr char kOkuHint[] = QT_TRANSLATE_NOOP("zn580", "Oku: cihazdaki bütün ayarları pencereye okur");
inline constexpr char kYazHint[] = QT_TRANSLATE_NOOP(
    "zn580", "Yaz: penceredeki bütün ayarları cihaza yazar, cihaz EEPROM'a kaydeder (önce sorulur)");
inline constexpr char kIptalHint[] =
    QT_TRANSLATE_NOOP("zn580", "İptal: süren okumayı, yazmayı ya da bağlanmayı durdurur");
inline constexpr char kKarsilastirHint[] = QT_TRANSLATE_NOOP(
    "zn580", "Karşılaştır: penceredeki yapılandırmayı bir dosyayla ya da cihazdakiyle karşılaştırır");
inline constexpr char kBaglan[] = QT_TRANSLATE_NOOP("zn580", "Bağlan");
inline constexpr char kKes[] = QT_TRANSLATE_NOOP("zn580", "Kes");
inline constexpr char kOku[] = QT_TRANSLATE_NOOP("zn580", "Oku");
inline constexpr char kYaz[] = QT_TRANSLATE_NOOP("zn580", "Yaz");
inline constexpr char kIptal[] = QT_TRANSLATE_NOOP("zn580", "İptal");
// Under the arrow beside "Aç", and the window's quit command.
inline constexpr char kSonDosyalar[] = QT_TRANSLATE_NOOP("zn580", "Son Dosyalar");
inline constexpr char kCikis[] = QT_TRANSLATE_NOOP("zn580", "Çıkış");

// The second toolbar: its caption, its buttons and the titles of the dialogs they open.
inline constexpr char kAraclar[] = QT_TRANSLATE_NOOP("zn580", "Araçlar");
inline constexpr char kKarsilastir[] = QT_TRANSLATE_NOOP("zn580", "Karşılaştır");
inline constexpr char kDosyaIleKarsilastir[] = QT_TRANSLATE_NOOP("zn580", "Dosya ile Karşılaştır...");
inline constexpr char kCihazIleKarsilastir[] = QT_TRANSLATE_NOOP("zn580", "Cihaz ile Karşılaştır");
inline constexpr char kDegisenleriYaz[] = QT_TRANSLATE_NOOP("zn580", "Değişenleri Yaz");
inline constexpr char kDogrula[] = QT_TRANSLATE_NOOP("zn580", "Doğrula");
inline constexpr char kYazdiktanSonraDogrula[] = QT_TRANSLATE_NOOP("zn580", "Yazdıktan sonra doğrula");
inline constexpr char kYedekler[] = QT_TRANSLATE_NOOP("zn580", "Yedekler");
inline constexpr char kRapor[] = QT_TRANSLATE_NOOP("zn580", "Rapor");
inline constexpr char kSablonUygula[] = QT_TRANSLATE_NOOP("zn580", "Şablon Uygula");
inline constexpr char kDogrulaHint[] = QT_TRANSLATE_NOOP(
    "zn580", "Doğrula: \"Yaz\" ve \"Değişenleri Yaz\" EEPROM'a kaydetmeden önce yazılanları geri "
             "okur; farklı olan varsa kaydetmez");
inline constexpr char kYedeklerHint[] =
    QT_TRANSLATE_NOOP("zn580", "Yedekler: her tam okumanın yedeklerini listeler");
inline constexpr char kRaporHint[] =
    QT_TRANSLATE_NOOP("zn580", "Rapor: ayarların yazdırılacak ya da PDF olarak kaydedilecek raporu");
inline constexpr char kSablonUygulaHint[] =
    QT_TRANSLATE_NOOP("zn580", "Şablon Uygula: bir şablon dosyasının değerlerini pencerede yapılandırmanın "
                               "üzerine koyar (cihaza yazmaz)");
inline constexpr char kBul[] = QT_TRANSLATE_NOOP("zn580", "Bul");
inline constexpr char kSonrakiniBul[] = QT_TRANSLATE_NOOP("zn580", "Sonrakini Bul");
// Undo and redo; a hint names the step ("Geri Al: Cihaz İsmi").
inline constexpr char kGeriAl[] = QT_TRANSLATE_NOOP("zn580", "Geri Al");
inline constexpr char kYinele[] = QT_TRANSLATE_NOOP("zn580", "Yinele");
inline constexpr char kGeriAlStep[] = QT_TRANSLATE_NOOP("zn580", "Geri Al: %1");
inline constexpr char kYineleStep[] = QT_TRANSLATE_NOOP("zn580", "Yinele: %1");
// Their hints while there is no step to take.
inline constexpr char kGeriAlNone[] = QT_TRANSLATE_NOOP(
    "zn580", "Geri Al: son düzenlemeyi ya da \"Yeni\", \"Aç\", \"Oku\" adımını geri alır (şimdi "
             "geri alınacak adım yok)");
inline constexpr char kYineleNone[] =
    QT_TRANSLATE_NOOP("zn580", "Yinele: geri alınanı yeniden yapar (şimdi yinelenecek adım yok)");
// Under the hint of "Geri Al" once the oldest steps have gone for the limit of the history.
inline constexpr char kGeriAlLimit[] =
    QT_TRANSLATE_NOOP("zn580", "Yalnız son %1 adım geri alınabilir: daha eskileri silindi.");

// The status bar's mark of a configuration from a read that broke off or had failures.
inline constexpr char kEksikOkuma[] = QT_TRANSLATE_NOOP("zn580", "Eksik okuma");
// The status bar's mark of a configuration opened from a file that lacked settings.
inline constexpr char kVarsayilanlarlaTamamlandi[] = QT_TRANSLATE_NOOP("zn580", "Varsayılanlarla tamamlandı");

// The ten-phone option beside the phone list.
inline constexpr char kTenPhones[] = QT_TRANSLATE_NOOP(
    "zn580", "Kullandığım cihaz 10 telefon numarası destekliyor. (V:2.0 üzeri cihazlar için)");

// The captions of the window's own pages after the configuration's (whose captions are the schema's page
// table, config/schema.cpp).
inline constexpr char kTbCombo[] = QT_TRANSLATE_NOOP("zn580", "Combo");
inline constexpr char kTbTerminal[] = QT_TRANSLATE_NOOP("zn580", "Terminal");

// The terminal page: the log's pop-up menu items (the second also a button) and the echo check box.
inline constexpr char kTemizle[] = QT_TRANSLATE_NOOP("zn580", "Temizle");
inline constexpr char kKaydetEllipsis[] = QT_TRANSLATE_NOOP("zn580", "Kaydet...");
inline constexpr char kTerminalEcho[] = QT_TRANSLATE_NOOP("zn580", "İletişimi Terminal Ekranında göster");

// The drop-down of a grid cell that names a row of another table: its two columns.
inline constexpr char kColumnNo[] = QT_TRANSLATE_NOOP("zn580", "No");
inline constexpr char kColumnIsim[] = QT_TRANSLATE_NOOP("zn580", "İsim");

// The configuration file dialogs' filter, and the question before a save writes over a file.
inline constexpr char kIniFilter[] = QT_TRANSLATE_NOOP("zn580", "Ini Dosya (*.ini)");
inline constexpr char kOverwriteTitle[] = QT_TRANSLATE_NOOP("zn580", "Information");
inline constexpr char kOverwriteQuestion[] =
    QT_TRANSLATE_NOOP("zn580", "Varolan dosyanın üzerine yazmak istediğinize eminmisiniz.");

// The report's print preview: its command that writes the report as a PDF file.
inline constexpr char kSavePdf[] = QT_TRANSLATE_NOOP("zn580", "PDF olarak kaydet");

// What the window says after a transfer: the status when "Değişenleri Yaz" finds nothing to write, and the
// titles of the boxes after a read or write that broke off or had failures, and of the question while the
// unit does not answer.
inline constexpr char kNothingToWrite[] = QT_TRANSLATE_NOOP("zn580", "Cihaza yazılacak değişiklik yok.");
inline constexpr char kReadBrokeOff[] = QT_TRANSLATE_NOOP("zn580", "Okuma yarıda kaldı");
inline constexpr char kReadIncomplete[] = QT_TRANSLATE_NOOP("zn580", "Okuma eksik");
inline constexpr char kWriteBrokeOff[] = QT_TRANSLATE_NOOP("zn580", "Yazma yarıda kaldı");
inline constexpr char kWriteIncomplete[] = QT_TRANSLATE_NOOP("zn580", "Yazma eksik");
inline constexpr char kNoAnswer[] = QT_TRANSLATE_NOOP("zn580", "Cihaz yanıt vermiyor");

// The hint of an editor or grid cell whose text the unit will keep otherwise (its character filter); %1 is
// what the unit keeps. A password's hint does not show it.
inline constexpr char kOnTheWay[] = QT_TRANSLATE_NOOP(
    "zn580",
    "Cihaz bu değeri \"%1\" olarak tutacak: Türkçe harfleri ve kabul etmediği karakterleri değiştirir.");
inline constexpr char kOnTheWaySecret[] = QT_TRANSLATE_NOOP(
    "zn580", "Cihaz bu şifreyi farklı tutacak: Türkçe harfleri ve kabul etmediği karakterleri değiştirir.");

// The help beside the e-mail settings, one text of 67 lines (a blank line between its parts), so that a
// translation can reflow it as a whole.
inline constexpr char kEmailHelp[] = QT_TRANSLATE_NOOP(
    "zn580", "Diğer Ayarlar:\n"
             "Örnek SSL : 1,0,0XFFFF,1\n"
             "Örnek SSL'siz : 1,0,0XFFFF,0\n"
             "Örnek STARTLS : 1,0,0XFFFF,2\n"
             "\n"
             "Ayar Formatı:\n"
             "SSL Version,SecLevel,CipherSuite,SmtpStyle\n"
             "\n"
             "SSL VERSION:\n"
             "0: SSL 3.0\n"
             "1: TLS 1.0\n"
             "2: TLS 1.1\n"
             "3: TLS 1.2\n"
             "4: All Support\n"
             "\n"
             "SECURITY LEVEL:\n"
             "0: No Authentication\n"
             "1: Manage Server Authentication\n"
             "2: Manage Auth. if requested by remote server\n"
             "\n"
             "CIPHER SUITE:\n"
             "0X0035 TLS_RSA_WITH_AES_256_CBC_SHA \n"
             "0X002F TLS_RSA_WITH_AES_128_CBC_SHA\n"
             "0X0005 TLS_RSA_WITH_RC4_128_SHA\n"
             "0X0004 TLS_RSA_WITH_RC4_128_MD5\n"
             "0X000A TLS_RSA_WITH_3DES_EDE_CBC_SHA\n"
             "0X003D TLS_RSA_WITH_AES_256_CBC_SHA256\n"
             "0XFFFF All support\n"
             "\n"
             "SMTP STYLE:\n"
             "0 : No SSL\n"
             "1: SSL\n"
             "2: STARTLS\n"
             "\n"
             "Not: Email gönderebilmek için email ayarları yapmanız gerekmektedir.\n"
             "Bunun için kendi mailinize ait SMTP bilgilerini cihaza kaydetmelisiniz.\n"
             "ZN580 cihazı email gönderimini her smtp sunucu için garanti etmez.\n"
             "Mail Serverınıza göre yukarıdaki ayarları yapıp test etmelisiniz. \n"
             "Mail göndermek için hattınızın internet erişimi olmalıdır.\n"
             "\n"
             "Eğer gmail kullanıyorsanız SMTP ve POP ayarlarını gmail üzerinden\n"
             "aktif etmelisiniz. Ayrıca https://myaccount.google.com/apppasswords \n"
             "adresi üzerinden izin vermelisiniz.\n"
             "Bunun gibi her mail serverın farklı ayarları olabilir firmamız bu ayarlarla ilgili\n"
             "destek hizmeti vermemektedir.\n"
             "\n"
             "Ayrıca ZN580 mail gönderse bile mailiniz alıcı tarafında Spam listelerine düşebilir\n"
             "veya bir şekilde mailiniz karşıya ulaşmayabilir. Bu konuda mail sunucunuzun ayarlarını\n"
             "kontrol etmelisiniz.\n"
             "\n"
             "ÖRNEKLER (Bu ayarlar ileride değişebilir. Mail sunucunuzdan güncel ayarları kontrol ediniz)\n"
             "\n"
             "GMAIL ORNEK: (SSL)\n"
             "Server:  smtp.gmail.com\n"
             "Port:  465\n"
             "Diğer Ayarlar: 1,0,0XFFFF,1\n"
             "Sender Email: Mail Adresiniz\n"
             "User Name: Mail Adresiniz\n"
             "Password : Şifreniz\n"
             "\n"
             "HOTMAIL ORNEK: (STARTLS)\n"
             "Server:  smtp-mail.outlook.com   (Ayrıca smtp.office365.com olabiliyor)\n"
             "Port:  587\n"
             "Diğer Ayarlar: 1,0,0XFFFF,2\n"
             "Sender Email: Mail Adresiniz\n"
             "User Name: Mail Adresiniz\n"
             "Password : Şifreniz");

// The heads of a comparison's two value columns: where each value is.
inline constexpr char kPencerede[] = QT_TRANSLATE_NOOP("zn580", "Pencerede");
inline constexpr char kDosyada[] = QT_TRANSLATE_NOOP("zn580", "Dosyada");
inline constexpr char kCihazda[] = QT_TRANSLATE_NOOP("zn580", "Cihazda");

} // namespace texts

// One text of this header in the user's language.
QString translated(const char* source);

} // namespace zn::ui
