<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>zn580</name>
    <message>
        <source>Kaydetme</source>
        <translation>Don&apos;t Save</translation>
    </message>
    <message>
        <source>kullanım: zn580 [--help | --version | [--no-save-question] [DOSYA]]

ZN580 GSM alarm ve uzaktan kumanda biriminin yapılandırma aracı: birimin bütün ayarlarını seri hattan
okur (&quot;Oku&quot;), sayfalarda düzenletir, INI dosyası olarak kaydeder (&quot;Kaydet&quot;) ve açar (&quot;Aç&quot;), birime
yazar (&quot;Yaz&quot;). DOSYA verilirse pencere onu &quot;Aç&quot; gibi açar (dosya yöneticisinin &quot;Birlikte aç&quot;
menüsü de böyle açar). Port, pencerenin port kutusunda seçilir ya da yazılır ve program ayarlarında
saklanır; ağdaki bir birim için tcp://ADRES:PORT ya da rfc2217://ADRES:PORT yazılır.

Seçenekler:
  --help       bu yardımı gösterir
  --version    sürümü gösterir
  --no-save-question
               kaydedilmemiş değişiklikler varken &quot;Yeni&quot;, &quot;Aç&quot;, &quot;Oku&quot; ve pencereyi kapatmak
               &quot;Kaydet / Kaydetme / İptal&quot; diye sormaz (değişiklikler sorulmadan bırakılır)
  DOSYA        açılacak yapılandırma dosyası (.ini)

Dosyalar:
  zn580.ini    program ayarları (AYAR bölümü: port, chv20, cihazsifre, dogrula, baglantidaoku:
               &quot;Bağlan&quot; cihazın ismini okusun mu, 0 ise bağlanırken hiçbir şey gönderilmez;
               PENCERE bölümü: pencerenin
               yeri ve boyutu, açık sayfa, &quot;Aç&quot; ve &quot;Kaydet&quot; klasörleri, son sekiz dosya),
               zn580ctl ile ortak: $XDG_CONFIG_HOME/zn580/zn580.ini (varsayılan
               ~/.config/zn580/zn580.ini; göreli bir XDG_CONFIG_HOME yok sayılır, HOME tanımsızsa
               parola veritabanındaki ev klasörü alınır, o da yoksa ayarlar kaydedilmez); kurulu
               program, kim çalıştırırsa çalıştırsın (sudo ile root da), kendi klasörüne yazmaz.
               Programın yanındaki zn580.ini yalnızca bir derleme ağacında (derlemenin yazdığı
               zn580-build-tree dosyası) ya da yanında zn580.portable dosyası olan taşınabilir bir
               kurulumda, klasör yazılabilirse kullanılır
  yedekler     her tam okuma $XDG_DATA_HOME/zn580/backups klasörüne (varsayılan
               ~/.local/share/zn580/backups) yedeklenir; en yeni 200 yedek tutulur; pencerede
               &quot;Yedekler&quot; onları listeler, açar, karşılaştırır

Kısayollar:
  Ctrl+N                  Yeni
  Ctrl+O                  Aç
  Ctrl+S                  Kaydet
  Ctrl+Q                  pencereyi kapatır
  F5                      portların listesini yeniler (Refresh)
  F6                      Bağlan (port açılır, cihazın ismi okunur); bağlıyken Kes
  F7                      Oku
  F8                      Yaz (önce sorar; Enter &quot;Vazgeç&quot; der)
  Esc                     İptal: süren okuma, yazma ya da bağlanma durur
  Ctrl+F                  Bul: ayar arar (dar pencerede de); Enter ayara gider
  F3                      Bul: sonraki eşleşme
  Tab                     tabloda hücreden hücreye
  Ctrl+Tab (tabloda)      tablodan çıkar; Ctrl+Shift+Tab geri çıkar
  Ctrl+Z                  Geri Al: son düzenlemeyi ya da &quot;Yeni&quot;, &quot;Aç&quot;, &quot;Oku&quot;, şablonu geri alır
  Ctrl+Y, Ctrl+Shift+Z    Yinele: geri alınanı yeniden yapar
  Ctrl+Tab, Ctrl+PgDown   sonraki sayfa (tablo dışında)
  Ctrl+Shift+Tab, Ctrl+PgUp
                          önceki sayfa

Çıkış durumu: 0 pencere kapatıldı ya da yardım gösterildi, 2 kullanım hatası ya da DOSYA yok.

Örnekler:
  zn580                 pencereyi açar
  zn580 birim.ini       pencereyi birim.ini açılmış olarak açar
  zn580-sim             benzetilen cihazı başlatır ve portunu yazar; pencerede o portla &quot;Bağlan&quot;
  zn580ctl --help       aynı işler kabuktan
</source>
        <translation>usage: zn580 [--help | --version | [--no-save-question] [FILE]]

Configuration tool for the ZN580 GSM alarm and remote-control unit: reads all of the unit&apos;s settings over
the serial line (&quot;Read&quot;), lets you edit them on pages, saves them as an INI file (&quot;Save&quot;), opens such files
(&quot;Open&quot;) and writes them to the unit (&quot;Write&quot;). Given a FILE, the window opens it as &quot;Open&quot; does (so does
the file manager&apos;s &quot;Open with&quot; menu). The port is chosen or typed in the window&apos;s port box and kept in the
program settings; for a unit on the network type tcp://ADDRESS:PORT or rfc2217://ADDRESS:PORT.

Options:
  --help       shows this help
  --version    shows the version
  --no-save-question
               &quot;New&quot;, &quot;Open&quot;, &quot;Read&quot; and closing the window do not ask &quot;Save / Don&apos;t Save /
               Cancel&quot; while there are unsaved changes (the changes are dropped without asking)
  FILE         the configuration file (.ini) to open

Files:
  zn580.ini    program settings (section AYAR: port, chv20, cihazsifre, dogrula, baglantidaoku:
               whether &quot;Connect&quot; reads the unit&apos;s name, with 0 nothing is sent on connecting;
               section PENCERE: the window&apos;s
               position and size, the open page, the &quot;Open&quot; and &quot;Save&quot; folders, the last eight files),
               shared with zn580ctl: $XDG_CONFIG_HOME/zn580/zn580.ini (default
               ~/.config/zn580/zn580.ini; a relative XDG_CONFIG_HOME is ignored, without HOME the
               home folder from the password database is used, without that the settings are not
               saved); an installed program never writes to its own folder, whoever runs it (root
               with sudo too). The zn580.ini beside the program is used only in a build tree (the
               zn580-build-tree file the build writes) or in a portable installation with a
               zn580.portable file beside it, if the folder is writable
  backups      every full read is backed up to the folder $XDG_DATA_HOME/zn580/backups (default
               ~/.local/share/zn580/backups); the newest 200 backups are kept; in the window
               &quot;Backups&quot; lists, opens and compares them

Shortcuts:
  Ctrl+N                  New
  Ctrl+O                  Open
  Ctrl+S                  Save
  Ctrl+Q                  closes the window
  F5                      refreshes the list of ports (Refresh)
  F6                      Connect (opens the port, reads the unit&apos;s name); while connected Disconnect
  F7                      Read
  F8                      Write (asks first; Enter means &quot;Cancel&quot;)
  Esc                     Cancel: stops a running read, write or connect
  Ctrl+F                  Find: searches the settings (also in a narrow window); Enter goes to the setting
  F3                      Find: next match
  Tab                     from cell to cell in a table
  Ctrl+Tab (in a table)   leaves the table; Ctrl+Shift+Tab leaves it backwards
  Ctrl+Z                  Undo: undoes the last edit or &quot;New&quot;, &quot;Open&quot;, &quot;Read&quot;, a template
  Ctrl+Y, Ctrl+Shift+Z    Redo: does again what was undone
  Ctrl+Tab, Ctrl+PgDown   next page (outside a table)
  Ctrl+Shift+Tab, Ctrl+PgUp
                          previous page

Exit status: 0 the window was closed or the help was shown, 2 a usage error or no such FILE.

Examples:
  zn580                 opens the window
  zn580 unit.ini        opens the window with unit.ini open
  zn580-sim             starts the simulated unit and prints its port; &quot;Connect&quot; to that port in the window
  zn580ctl --help       the same jobs from a shell
</translation>
    </message>
    <message>
        <source>kullanım: zn580 [--help | --version | [--no-save-question] [DOSYA]]</source>
        <translation>usage: zn580 [--help | --version | [--no-save-question] [FILE]]</translation>
    </message>
    <message>
        <source>dosya değil</source>
        <translation>not a file</translation>
    </message>
    <message>
        <source>böyle bir dosya yok</source>
        <translation>no such file</translation>
    </message>
    <message>
        <source>pencere bir dosyadan başka argüman almaz</source>
        <translation>the window takes no argument other than a file</translation>
    </message>
    <message>
        <source>KAVEL - ZN580</source>
        <translation>KAVEL - ZN580</translation>
    </message>
    <message>
        <source>ZN580</source>
        <translation>ZN580</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Yeni</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Aç</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Kaydet</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Yeni: pencereye &quot;Yeni&quot; değerleriyle yeni bir yapılandırma açar</source>
        <translation>New: opens a new configuration with the &quot;New&quot; values in the window</translation>
    </message>
    <message>
        <source>Aç: bir yapılandırma dosyasını (.ini) pencereye açar; ok son dosyaları listeler</source>
        <translation>Open: opens a configuration file (.ini) in the window; the arrow lists the recent files</translation>
    </message>
    <message>
        <source>Kaydet: penceredeki yapılandırmayı bir dosyaya (.ini) kaydeder</source>
        <translation>Save: saves the configuration in the window to a file (.ini)</translation>
    </message>
    <message>
        <source>Port listesini yenile</source>
        <translation>Refresh the port list</translation>
    </message>
    <message>
        <source>Bağlan: seçili portu açar ve cihazın ismini okur</source>
        <translation>Connect: opens the selected port and reads the unit&apos;s name</translation>
    </message>
    <message>
        <source>Kes: cihazla bağlantıyı bitirir ve portu kapatır</source>
        <translation>Disconnect: ends the connection to the unit and closes the port</translation>
    </message>
    <message>
        <source>Oku: cihazdaki bütün ayarları pencereye okur</source>
        <translation>Read: reads all settings of the unit into the window</translation>
    </message>
    <message>
        <source>Yaz: penceredeki bütün ayarları cihaza yazar, cihaz EEPROM&apos;a kaydeder (önce sorulur)</source>
        <translation>Write: writes all settings in the window to the unit, which stores them in EEPROM (asks first)</translation>
    </message>
    <message>
        <source>İptal: süren okumayı, yazmayı ya da bağlanmayı durdurur</source>
        <translation>Cancel: stops a running read, write or connect</translation>
    </message>
    <message>
        <source>Karşılaştır: penceredeki yapılandırmayı bir dosyayla ya da cihazdakiyle karşılaştırır</source>
        <translation>Compare: compares the configuration in the window with a file or with the unit&apos;s</translation>
    </message>
    <message>
        <source>Bağlan</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>Kes</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <source>Oku</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>Yaz</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>İptal</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Son Dosyalar</source>
        <translation>Recent Files</translation>
    </message>
    <message>
        <source>Çıkış</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Araçlar</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>Karşılaştır</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>Dosya ile Karşılaştır...</source>
        <translation>Compare with File...</translation>
    </message>
    <message>
        <source>Cihaz ile Karşılaştır</source>
        <translation>Compare with Unit</translation>
    </message>
    <message>
        <source>Değişenleri Yaz</source>
        <translation>Write Changes</translation>
    </message>
    <message>
        <source>Doğrula</source>
        <translation>Verify</translation>
    </message>
    <message>
        <source>Yazdıktan sonra doğrula</source>
        <translation>Verify after writing</translation>
    </message>
    <message>
        <source>Yedekler</source>
        <translation>Backups</translation>
    </message>
    <message>
        <source>Rapor</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Şablon Uygula</source>
        <translation>Apply Template</translation>
    </message>
    <message>
        <source>Doğrula: &quot;Yaz&quot; ve &quot;Değişenleri Yaz&quot; EEPROM&apos;a kaydetmeden önce yazılanları geri okur; farklı olan varsa kaydetmez</source>
        <translation>Verify: &quot;Write&quot; and &quot;Write Changes&quot; read back what was written before storing it in EEPROM; if anything differs, nothing is stored</translation>
    </message>
    <message>
        <source>Yedekler: her tam okumanın yedeklerini listeler</source>
        <translation>Backups: lists the backups of every full read</translation>
    </message>
    <message>
        <source>Rapor: ayarların yazdırılacak ya da PDF olarak kaydedilecek raporu</source>
        <translation>Report: the settings as a report to print or save as PDF</translation>
    </message>
    <message>
        <source>Şablon Uygula: bir şablon dosyasının değerlerini pencerede yapılandırmanın üzerine koyar (cihaza yazmaz)</source>
        <translation>Apply Template: puts the values of a template file over the configuration in the window (writes nothing to the unit)</translation>
    </message>
    <message>
        <source>Bul</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Sonrakini Bul</source>
        <translation>Find Next</translation>
    </message>
    <message>
        <source>Geri Al</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Yinele</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Geri Al: %1</source>
        <translation>Undo: %1</translation>
    </message>
    <message>
        <source>Yinele: %1</source>
        <translation>Redo: %1</translation>
    </message>
    <message>
        <source>Geri Al: son düzenlemeyi ya da &quot;Yeni&quot;, &quot;Aç&quot;, &quot;Oku&quot; adımını geri alır (şimdi geri alınacak adım yok)</source>
        <translation>Undo: undoes the last edit or the last &quot;New&quot;, &quot;Open&quot; or &quot;Read&quot; (nothing to undo now)</translation>
    </message>
    <message>
        <source>Yinele: geri alınanı yeniden yapar (şimdi yinelenecek adım yok)</source>
        <translation>Redo: does again what was undone (nothing to redo now)</translation>
    </message>
    <message>
        <source>Yalnız son %1 adım geri alınabilir: daha eskileri silindi.</source>
        <translation>Only the last %1 steps can be undone: older ones were dropped.</translation>
    </message>
    <message>
        <source>Eksik okuma</source>
        <translation>Incomplete read</translation>
    </message>
    <message>
        <source>Varsayılanlarla tamamlandı</source>
        <translation>Completed with defaults</translation>
    </message>
    <message>
        <source>Kullandığım cihaz 10 telefon numarası destekliyor. (V:2.0 üzeri cihazlar için)</source>
        <translation>My unit supports 10 phone numbers. (units above V:2.0)</translation>
    </message>
    <message>
        <source>Cihaz Ayarları</source>
        <translation>Unit Settings</translation>
    </message>
    <message>
        <source>Modbus Ayarları</source>
        <translation>Modbus Settings</translation>
    </message>
    <message>
        <source>Modbus Register</source>
        <translation>Modbus Registers</translation>
    </message>
    <message>
        <source>Giriş İsimleri</source>
        <translation>Input Names</translation>
    </message>
    <message>
        <source>Telefon Listesi</source>
        <translation>Phone List</translation>
    </message>
    <message>
        <source>Email Ayarları</source>
        <translation>Email Settings</translation>
    </message>
    <message>
        <source>GSM Alarm</source>
        <translation>GSM Alarm</translation>
    </message>
    <message>
        <source>Giriş Alarmları</source>
        <translation>Input Alarms</translation>
    </message>
    <message>
        <source>Modbus Alarm</source>
        <translation>Modbus Alarms</translation>
    </message>
    <message>
        <source>Modbus Hata Alarm</source>
        <translation>Modbus Error Alarm</translation>
    </message>
    <message>
        <source>Senaryolar</source>
        <translation>Scenarios</translation>
    </message>
    <message>
        <source>Combo</source>
        <translation>Combo</translation>
    </message>
    <message>
        <source>Terminal</source>
        <translation>Terminal</translation>
    </message>
    <message>
        <source>Temizle</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Kaydet...</source>
        <translation>Save...</translation>
    </message>
    <message>
        <source>İletişimi Terminal Ekranında göster</source>
        <translation>Show the communication in the terminal</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>İsim</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Ini Dosya (*.ini)</source>
        <translation>Ini File (*.ini)</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Varolan dosyanın üzerine yazmak istediğinize eminmisiniz.</source>
        <translation>Are you sure you want to overwrite the existing file?</translation>
    </message>
    <message>
        <source>PDF olarak kaydet</source>
        <translation>Save as PDF</translation>
    </message>
    <message>
        <source>Cihaza yazılacak değişiklik yok.</source>
        <translation>Nothing to write to the unit.</translation>
    </message>
    <message>
        <source>Okuma yarıda kaldı</source>
        <translation>Read interrupted</translation>
    </message>
    <message>
        <source>Okuma eksik</source>
        <translation>Read incomplete</translation>
    </message>
    <message>
        <source>Yazma yarıda kaldı</source>
        <translation>Write interrupted</translation>
    </message>
    <message>
        <source>Yazma eksik</source>
        <translation>Write incomplete</translation>
    </message>
    <message>
        <source>Cihaz yanıt vermiyor</source>
        <translation>Unit does not answer</translation>
    </message>
    <message>
        <source>Cihaz bu değeri &quot;%1&quot; olarak tutacak: Türkçe harfleri ve kabul etmediği karakterleri değiştirir.</source>
        <translation>The unit will keep this value as &quot;%1&quot;: it replaces Turkish letters and characters it does not accept.</translation>
    </message>
    <message>
        <source>Cihaz bu şifreyi farklı tutacak: Türkçe harfleri ve kabul etmediği karakterleri değiştirir.</source>
        <translation>The unit will keep this password differently: it replaces Turkish letters and characters it does not accept.</translation>
    </message>
    <message>
        <source>Diğer Ayarlar:
Örnek SSL : 1,0,0XFFFF,1
Örnek SSL&apos;siz : 1,0,0XFFFF,0
Örnek STARTLS : 1,0,0XFFFF,2

Ayar Formatı:
SSL Version,SecLevel,CipherSuite,SmtpStyle

SSL VERSION:
0: SSL 3.0
1: TLS 1.0
2: TLS 1.1
3: TLS 1.2
4: All Support

SECURITY LEVEL:
0: No Authentication
1: Manage Server Authentication
2: Manage Auth. if requested by remote server

CIPHER SUITE:
0X0035 TLS_RSA_WITH_AES_256_CBC_SHA 
0X002F TLS_RSA_WITH_AES_128_CBC_SHA
0X0005 TLS_RSA_WITH_RC4_128_SHA
0X0004 TLS_RSA_WITH_RC4_128_MD5
0X000A TLS_RSA_WITH_3DES_EDE_CBC_SHA
0X003D TLS_RSA_WITH_AES_256_CBC_SHA256
0XFFFF All support

SMTP STYLE:
0 : No SSL
1: SSL
2: STARTLS

Not: Email gönderebilmek için email ayarları yapmanız gerekmektedir.
Bunun için kendi mailinize ait SMTP bilgilerini cihaza kaydetmelisiniz.
ZN580 cihazı email gönderimini her smtp sunucu için garanti etmez.
Mail Serverınıza göre yukarıdaki ayarları yapıp test etmelisiniz. 
Mail göndermek için hattınızın internet erişimi olmalıdır.

Eğer gmail kullanıyorsanız SMTP ve POP ayarlarını gmail üzerinden
aktif etmelisiniz. Ayrıca https://myaccount.google.com/apppasswords 
adresi üzerinden izin vermelisiniz.
Bunun gibi her mail serverın farklı ayarları olabilir firmamız bu ayarlarla ilgili
destek hizmeti vermemektedir.

Ayrıca ZN580 mail gönderse bile mailiniz alıcı tarafında Spam listelerine düşebilir
veya bir şekilde mailiniz karşıya ulaşmayabilir. Bu konuda mail sunucunuzun ayarlarını
kontrol etmelisiniz.

ÖRNEKLER (Bu ayarlar ileride değişebilir. Mail sunucunuzdan güncel ayarları kontrol ediniz)

GMAIL ORNEK: (SSL)
Server:  smtp.gmail.com
Port:  465
Diğer Ayarlar: 1,0,0XFFFF,1
Sender Email: Mail Adresiniz
User Name: Mail Adresiniz
Password : Şifreniz

HOTMAIL ORNEK: (STARTLS)
Server:  smtp-mail.outlook.com   (Ayrıca smtp.office365.com olabiliyor)
Port:  587
Diğer Ayarlar: 1,0,0XFFFF,2
Sender Email: Mail Adresiniz
User Name: Mail Adresiniz
Password : Şifreniz</source>
        <translation>Other Settings:
Example SSL : 1,0,0XFFFF,1
Example without SSL : 1,0,0XFFFF,0
Example STARTLS : 1,0,0XFFFF,2

Setting format:
SSL Version,SecLevel,CipherSuite,SmtpStyle

SSL VERSION:
0: SSL 3.0
1: TLS 1.0
2: TLS 1.1
3: TLS 1.2
4: All Support

SECURITY LEVEL:
0: No Authentication
1: Manage Server Authentication
2: Manage Auth. if requested by remote server

CIPHER SUITE:
0X0035 TLS_RSA_WITH_AES_256_CBC_SHA 
0X002F TLS_RSA_WITH_AES_128_CBC_SHA
0X0005 TLS_RSA_WITH_RC4_128_SHA
0X0004 TLS_RSA_WITH_RC4_128_MD5
0X000A TLS_RSA_WITH_3DES_EDE_CBC_SHA
0X003D TLS_RSA_WITH_AES_256_CBC_SHA256
0XFFFF All support

SMTP STYLE:
0 : No SSL
1: SSL
2: STARTLS

Note: to send email you must set up the email settings.
Store the SMTP details of your own mail account in the unit.
The ZN580 does not guarantee sending through every SMTP server.
Set the settings above to suit your mail server and test them. 
The SIM&apos;s line must have internet access to send mail.

If you use Gmail, enable SMTP and POP in your Gmail settings.
You must also allow it at https://myaccount.google.com/apppasswords 
Every mail server may need different settings like these; our company does not
support these settings.

Even when the ZN580 sends a mail, it may end up in the recipient&apos;s spam folder
or may not arrive at all. Check your mail server&apos;s settings
for this.

EXAMPLES (these settings may change; check your mail server for the current ones)

GMAIL EXAMPLE: (SSL)
Server:  smtp.gmail.com
Port:  465
Other Settings: 1,0,0XFFFF,1
Sender Email: Your mail address
User Name: Your mail address
Password : Your password

HOTMAIL EXAMPLE: (STARTLS)
Server:  smtp-mail.outlook.com   (may also be smtp.office365.com)
Port:  587
Other Settings: 1,0,0XFFFF,2
Sender Email: Your mail address
User Name: Your mail address
Password : Your password</translation>
    </message>
    <message>
        <source>Pencerede</source>
        <translation>In window</translation>
    </message>
    <message>
        <source>Dosyada</source>
        <translation>In file</translation>
    </message>
    <message>
        <source>Cihazda</source>
        <translation>In unit</translation>
    </message>
    <message>
        <source>Cihaz ayarları okunuyor</source>
        <translation>Reading unit settings</translation>
    </message>
    <message>
        <source>Cihaz ayarları yazılıyor</source>
        <translation>Writing unit settings</translation>
    </message>
    <message>
        <source>Modbus ayarları okunuyor</source>
        <translation>Reading Modbus settings</translation>
    </message>
    <message>
        <source>Modbus ayarları yazılıyor</source>
        <translation>Writing Modbus settings</translation>
    </message>
    <message>
        <source>Telefon ayarları okunuyor</source>
        <translation>Reading phone settings</translation>
    </message>
    <message>
        <source>Telefon ayarları yazılıyor</source>
        <translation>Writing phone settings</translation>
    </message>
    <message>
        <source>Email Ayarları okunuyor.</source>
        <translation>Reading Email Settings.</translation>
    </message>
    <message>
        <source>Email Ayarları yazılıyor.</source>
        <translation>Writing Email Settings.</translation>
    </message>
    <message>
        <source>GSM Alarm okunuyor</source>
        <translation>Reading GSM Alarm</translation>
    </message>
    <message>
        <source>GSM Alarm yazılıyor</source>
        <translation>Writing GSM Alarm</translation>
    </message>
    <message>
        <source>Modbus Hata Alarm Okunuyor</source>
        <translation>Reading Modbus Error Alarm</translation>
    </message>
    <message>
        <source>Modbus Hata Alarm Yazılıyor</source>
        <translation>Writing Modbus Error Alarm</translation>
    </message>
    <message>
        <source>Giriş isimleri okunuyor</source>
        <translation>Reading input names</translation>
    </message>
    <message>
        <source>Giriş isimleri yazılıyor</source>
        <translation>Writing input names</translation>
    </message>
    <message>
        <source>Giriş alarmları okunuyor</source>
        <translation>Reading input alarms</translation>
    </message>
    <message>
        <source>Giriş alarmları yazılıyor</source>
        <translation>Writing input alarms</translation>
    </message>
    <message>
        <source>Modbus Alarmları Okunuyor</source>
        <translation>Reading Modbus Alarms</translation>
    </message>
    <message>
        <source>Modbus Alarmları yazılıyor</source>
        <translation>Writing Modbus Alarms</translation>
    </message>
    <message>
        <source>Modbus Register bilgileri okunuyor</source>
        <translation>Reading Modbus Register details</translation>
    </message>
    <message>
        <source>Modbus Register bilgileri yazılıyor</source>
        <translation>Writing Modbus Register details</translation>
    </message>
    <message>
        <source>Senaryolar okunuyor</source>
        <translation>Reading scenarios</translation>
    </message>
    <message>
        <source>Senaryolar yazılıyor</source>
        <translation>Writing scenarios</translation>
    </message>
    <message>
        <source>Evet</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Hayır</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Yok</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Odd</source>
        <translation>Odd</translation>
    </message>
    <message>
        <source>Even</source>
        <translation>Even</translation>
    </message>
    <message>
        <source>1 Stop Bit</source>
        <translation>1 Stop Bit</translation>
    </message>
    <message>
        <source>2 Stop Bit</source>
        <translation>2 Stop Bits</translation>
    </message>
    <message>
        <source>Hiçbiri</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Telefon 1</source>
        <translation>Phone 1</translation>
    </message>
    <message>
        <source>Telefon 2</source>
        <translation>Phone 2</translation>
    </message>
    <message>
        <source>Telefon 3</source>
        <translation>Phone 3</translation>
    </message>
    <message>
        <source>Telefon 4</source>
        <translation>Phone 4</translation>
    </message>
    <message>
        <source>Telefon 5</source>
        <translation>Phone 5</translation>
    </message>
    <message>
        <source>Telefon 6</source>
        <translation>Phone 6</translation>
    </message>
    <message>
        <source>Hepsi</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Telefon 7</source>
        <translation>Phone 7</translation>
    </message>
    <message>
        <source>Telefon 8</source>
        <translation>Phone 8</translation>
    </message>
    <message>
        <source>Telefon 9</source>
        <translation>Phone 9</translation>
    </message>
    <message>
        <source>Telefon 10</source>
        <translation>Phone 10</translation>
    </message>
    <message>
        <source>Email 1</source>
        <translation>Email 1</translation>
    </message>
    <message>
        <source>Email 2</source>
        <translation>Email 2</translation>
    </message>
    <message>
        <source>Email 3</source>
        <translation>Email 3</translation>
    </message>
    <message>
        <source>Unsigned Integer</source>
        <translation>Unsigned Integer</translation>
    </message>
    <message>
        <source>Integer</source>
        <translation>Integer</translation>
    </message>
    <message>
        <source>Unsigned Long</source>
        <translation>Unsigned Long</translation>
    </message>
    <message>
        <source>Long</source>
        <translation>Long</translation>
    </message>
    <message>
        <source>Swapped U.Long</source>
        <translation>Swapped U.Long</translation>
    </message>
    <message>
        <source>Swapped Long</source>
        <translation>Swapped Long</translation>
    </message>
    <message>
        <source>Float</source>
        <translation>Float</translation>
    </message>
    <message>
        <source>Swapped Float</source>
        <translation>Swapped Float</translation>
    </message>
    <message>
        <source>0x03 Read H.Register</source>
        <translation>0x03 Read H.Register</translation>
    </message>
    <message>
        <source>0x04 Read I.Register</source>
        <translation>0x04 Read I.Register</translation>
    </message>
    <message>
        <source>Devre Dışı</source>
        <translation>Disabled</translation>
    </message>
    <message>
        <source>Aktif Alarm</source>
        <translation>Active Alarm</translation>
    </message>
    <message>
        <source>Pasif Alarm</source>
        <translation>Passive Alarm</translation>
    </message>
    <message>
        <source>Toggle</source>
        <translation>Toggle</translation>
    </message>
    <message>
        <source>Pulse</source>
        <translation>Pulse</translation>
    </message>
    <message>
        <source>Boolean</source>
        <translation>Boolean</translation>
    </message>
    <message>
        <source>Modbus Hız</source>
        <translation>Modbus Speed</translation>
    </message>
    <message>
        <source>Parity</source>
        <translation>Parity</translation>
    </message>
    <message>
        <source>Stop Bit</source>
        <translation>Stop Bit</translation>
    </message>
    <message>
        <source>Arama,SMS</source>
        <translation>Call,SMS</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Email</translation>
    </message>
    <message>
        <source>Değer Türü</source>
        <translation>Value Type</translation>
    </message>
    <message>
        <source>Modbus Komut</source>
        <translation>Modbus Command</translation>
    </message>
    <message>
        <source>G.Alarm Durum</source>
        <translation>I.Alarm State</translation>
    </message>
    <message>
        <source>Röle İşlem</source>
        <translation>Relay Action</translation>
    </message>
    <message>
        <source>Cihaz İsmi</source>
        <translation>Unit Name</translation>
    </message>
    <message>
        <source>Şifre</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>SMS Limit</source>
        <translation>SMS Limit</translation>
    </message>
    <message>
        <source>adet</source>
        <translation>pcs</translation>
    </message>
    <message>
        <source>SMS Cevap Gelsin</source>
        <translation>SMS Reply</translation>
    </message>
    <message>
        <source>APN</source>
        <translation>APN</translation>
    </message>
    <message>
        <source>APN Kullanıcı</source>
        <translation>APN User</translation>
    </message>
    <message>
        <source>APN Şifre</source>
        <translation>APN Password</translation>
    </message>
    <message>
        <source>Pulse Süre</source>
        <translation>Pulse Time</translation>
    </message>
    <message>
        <source>sn</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Tüm Alarmları Kapat</source>
        <translation>Turn Off All Alarms</translation>
    </message>
    <message>
        <source>Baudrate</source>
        <translation>Baudrate</translation>
    </message>
    <message>
        <source>Stop Bits</source>
        <translation>Stop Bits</translation>
    </message>
    <message>
        <source>Tarama Peryodu</source>
        <translation>Scan Period</translation>
    </message>
    <message>
        <source>sn.</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Input Cihaz Adres</source>
        <translation>Input Unit Address</translation>
    </message>
    <message>
        <source>Röle Cihaz Adres</source>
        <translation>Relay Unit Address</translation>
    </message>
    <message>
        <source>Smtp Server</source>
        <translation>Smtp Server</translation>
    </message>
    <message>
        <source>Smtp Port</source>
        <translation>Smtp Port</translation>
    </message>
    <message>
        <source>Sender Email</source>
        <translation>Sender Email</translation>
    </message>
    <message>
        <source>Sender Name</source>
        <translation>Sender Name</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Username</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Diğer Ayarlar</source>
        <translation>Other Settings</translation>
    </message>
    <message>
        <source>Durum</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Tekrar sayısı</source>
        <translation>Repeat count</translation>
    </message>
    <message>
        <source>Bekleme Süresi</source>
        <translation>Wait Time</translation>
    </message>
    <message>
        <source>Senaryo</source>
        <translation>Scenario</translation>
    </message>
    <message>
        <source>Buzzer</source>
        <translation>Buzzer</translation>
    </message>
    <message>
        <source>Tekrar Sayısı</source>
        <translation>Repeat Count</translation>
    </message>
    <message>
        <source>Arama Yap</source>
        <translation>Call</translation>
    </message>
    <message>
        <source>SMS Gönder</source>
        <translation>Send SMS</translation>
    </message>
    <message>
        <source>Email Gönder</source>
        <translation>Send Email</translation>
    </message>
    <message>
        <source>Giriş No</source>
        <translation>Input No</translation>
    </message>
    <message>
        <source>Cihaz Adres</source>
        <translation>Unit Address</translation>
    </message>
    <message>
        <source>Register No</source>
        <translation>Register No</translation>
    </message>
    <message>
        <source>Okuma Komutu</source>
        <translation>Read Command</translation>
    </message>
    <message>
        <source>Çarpan</source>
        <translation>Multiplier</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Offset</translation>
    </message>
    <message>
        <source>Giriş</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>Tekrar Sayı</source>
        <translation>Repeat Count</translation>
    </message>
    <message>
        <source>Bekleme Süre</source>
        <translation>Wait Time</translation>
    </message>
    <message>
        <source>Arama</source>
        <translation>Call</translation>
    </message>
    <message>
        <source>Sms</source>
        <translation>Sms</translation>
    </message>
    <message>
        <source>Alarm Metni</source>
        <translation>Alarm Text</translation>
    </message>
    <message>
        <source>Register</source>
        <translation>Register</translation>
    </message>
    <message>
        <source>Büyüktür Alarm</source>
        <translation>High Alarm</translation>
    </message>
    <message>
        <source>B.Alarm Değer</source>
        <translation>H.Alarm Value</translation>
    </message>
    <message>
        <source>Küçüktür Alarm</source>
        <translation>Low Alarm</translation>
    </message>
    <message>
        <source>K.Alarm Değer</source>
        <translation>L.Alarm Value</translation>
    </message>
    <message>
        <source>Senaryo ID</source>
        <translation>Scenario ID</translation>
    </message>
    <message>
        <source>Röle</source>
        <translation>Relay</translation>
    </message>
    <message>
        <source>İşlem</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>Lütfen Bekleyin</source>
        <translation>Please Wait</translation>
    </message>
    <message>
        <source>Dosya açılamadı: %1</source>
        <translation>Could not open the file: %1</translation>
    </message>
    <message>
        <source>Kaydedilemedi: %1</source>
        <translation>Not saved: %1</translation>
    </message>
    <message>
        <source>Dosya açıldı.</source>
        <translation>File opened.</translation>
    </message>
    <message>
        <source>Kaydedildi.</source>
        <translation>Saved.</translation>
    </message>
    <message>
        <source>Bekleyiniz</source>
        <translation>Please wait</translation>
    </message>
    <message>
        <source>Tamam</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>HATA! Doğrulanamayan değer sayısı: %1. Cihaz verileri eproma kaydedilmedi.</source>
        <translation>ERROR! Values that failed verification: %1. The unit&apos;s data was not stored in EEPROM.</translation>
    </message>
    <message>
        <source>HATA! Cihaz verileri eproma kaydedemedi. Hata sayısı:%1</source>
        <translation>ERROR! The unit could not store its data in EEPROM. Errors:%1</translation>
    </message>
    <message>
        <source>Bazı işlemler başarısız. Başarısız işlem sayısı: %1</source>
        <translation>Some operations failed. Failed operations: %1</translation>
    </message>
    <message>
        <source>Yazılanlar doğrulanıyor</source>
        <translation>Verifying what was written</translation>
    </message>
    <message>
        <source>İşlem Tamamlandı</source>
        <translation>Operation Complete</translation>
    </message>
    <message>
        <source>Com Port Bağlandı</source>
        <translation>Com Port Connected</translation>
    </message>
    <message>
        <source>Com Port Bağlantı Kesildi</source>
        <translation>Com Port Disconnected</translation>
    </message>
    <message>
        <source>Com Port Hata</source>
        <translation>Com Port Error</translation>
    </message>
    <message>
        <source>Aç</source>
        <comment>relay action</comment>
        <translation>On</translation>
    </message>
    <message>
        <source>Kapat</source>
        <comment>relay action</comment>
        <translation>Off</translation>
    </message>
    <message>
        <source>yedek alınmadı: kullanıcının ev klasörü bulunamadı (HOME tanımsız ya da tam bir yol değil, parola veritabanında da yok)</source>
        <translation>no backup taken: the user&apos;s home folder was not found (HOME is unset or not a full path, and not in the password database either)</translation>
    </message>
    <message>
        <source>%1 klasörü oluşturulamadı</source>
        <translation>could not create the folder %1</translation>
    </message>
    <message>
        <source>Uyarı: yedek kaydedilemedi: %1</source>
        <translation>Warning: the backup could not be saved: %1</translation>
    </message>
    <message>
        <source>Türkçe harfler düz harfe çevrilir, ş → s; kabul etmediği karakterler atılır</source>
        <translation>Turkish letters become plain letters, ş → s; characters it does not accept are dropped</translation>
    </message>
    <message>
        <source>cihazın kabul etmediği karakterler atılır</source>
        <translation>characters the unit does not accept are dropped</translation>
    </message>
    <message>
        <source>Türkçe harfler düz harfe çevrilir, ş → s</source>
        <translation>Turkish letters become plain letters, ş → s</translation>
    </message>
    <message>
        <source>şifre cihaza farklı gider (%1)</source>
        <translation>the password goes to the unit differently (%1)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cihaza &quot;%2&quot; olarak gider (%3)</source>
        <translation>&quot;%1&quot; goes to the unit as &quot;%2&quot; (%3)</translation>
    </message>
    <message>
        <source>%1, %2 ile %3 aralığının dışında</source>
        <translation>%1 is outside the range %2 to %3</translation>
    </message>
    <message>
        <source>%1 karakter, en çok %2 karakter alır</source>
        <translation>%1 characters, it takes at most %2</translation>
    </message>
    <message>
        <source>Bu bilgisayarda hiç seri port bulunamadı: USB dönüştürücünün takılı olduğunu denetleyin, sonra &quot;Refresh&quot;.</source>
        <translation>No serial port found on this computer: check that the USB adapter is plugged in, then &quot;Refresh&quot;.</translation>
    </message>
    <message>
        <source>Bu portu kullanma izniniz yok: %1 &quot;%2&quot; grubunun, siz bu grupta değilsiniz.</source>
        <translation>You may not use this port: %1 belongs to the group &quot;%2&quot;, and you are not in it.</translation>
    </message>
    <message>
        <source>Kendinizi gruba ekleyin: sudo adduser $USER %1</source>
        <translation>Add yourself to the group: sudo adduser $USER %1</translation>
    </message>
    <message>
        <source>sonra oturumu kapatıp yeniden açın (grup üyeliği yeni oturumda geçerli olur).</source>
        <translation>then log out and in again (group membership takes effect in a new session).</translation>
    </message>
    <message>
        <source>Bu portu kullanma izniniz yok: %1 yalnızca root&apos;a açık.</source>
        <translation>You may not use this port: %1 is open to root only.</translation>
    </message>
    <message>
        <source>Olağan çözüm, dönüştürücüyü bir udev kuralıyla &quot;dialout&quot; grubuna vermektir; /etc/udev/rules.d/99-zn580.rules dosyasına şu satırı yazın:</source>
        <translation>The usual fix is to give the adapter to the group &quot;dialout&quot; with a udev rule; write this line into /etc/udev/rules.d/99-zn580.rules:</translation>
    </message>
    <message>
        <source>sonra sudo udevadm control --reload, dönüştürücüyü çıkarıp yeniden takın; kendinizi gruba ekleyin: sudo adduser $USER dialout</source>
        <translation>then sudo udevadm control --reload, unplug the adapter and plug it in again; add yourself to the group: sudo adduser $USER dialout</translation>
    </message>
    <message>
        <source>%1 adresinin %2 portu</source>
        <translation>port %2 of %1</translation>
    </message>
    <message>
        <source>Ağ portu tcp://ADRES:PORT ya da rfc2217://ADRES:PORT diye yazılır (tcp://192.168.1.50:3333, rfc2217://saha-pc:3334; IPv6: tcp://[::1]:3333).</source>
        <translation>A network port is written tcp://ADDRESS:PORT or rfc2217://ADDRESS:PORT (tcp://192.168.1.50:3333, rfc2217://saha-pc:3334; IPv6: tcp://[::1]:3333).</translation>
    </message>
    <message>
        <source>Ad bir adrese çözülemedi: adı denetleyin ya da IP adresini yazın; bu bilgisayarın ağ bağlantısı ve DNS ayarı çalışıyor mu?</source>
        <translation>The name could not be resolved to an address: check the name or type the IP address; are this computer&apos;s network connection and DNS working?</translation>
    </message>
    <message>
        <source>%1 bağlantıyı reddetti: orada dinleyen bir sunucu yok.</source>
        <translation>%1 refused the connection: no server is listening there.</translation>
    </message>
    <message>
        <source>ser2net (ya da dönüştürücü) çalışıyor mu, port numarası doğru mu? Dönüştürücü bir seferde tek bağlantı alıyorsa başka bir program bağlı olabilir.</source>
        <translation>Is ser2net (or the adapter) running, is the port number right? If the adapter takes one connection at a time, another program may be connected.</translation>
    </message>
    <message>
        <source>%1 yanıt vermedi.</source>
        <translation>%1 did not answer.</translation>
    </message>
    <message>
        <source>Adres doğru mu, dönüştürücü ya da sunucu açık ve ağa bağlı mı? Aradaki bir güvenlik duvarı bu portu engelliyor olabilir; bu bilgisayarın ağ bağlantısını da denetleyin.</source>
        <translation>Is the address right, is the adapter or server on and connected to the network? A firewall in between may block this port; check this computer&apos;s network connection too.</translation>
    </message>
    <message>
        <source>Sunucu RFC 2217 konuşmuyor: dönüştürücü ham TCP (raw) kipindeyse tcp:// ile bağlanın, ya da sunucuda RFC 2217&apos;yi açın (ser2net: accepter: telnet(rfc2217),tcp,PORT).</source>
        <translation>The server does not speak RFC 2217: if the adapter is in raw TCP mode connect with tcp://, or turn on RFC 2217 on the server (ser2net: accepter: telnet(rfc2217),tcp,PORT).</translation>
    </message>
    <message>
        <source>Dönüştürücünün seri portunu elle 38400 baud, 8 veri biti, parite yok, 1 dur biti (8N1), akış denetimi yok olarak ayarlayıp tcp:// ile bağlanın.</source>
        <translation>Set the adapter&apos;s serial port by hand to 38400 baud, 8 data bits, no parity, 1 stop bit (8N1), no flow control, and connect with tcp://.</translation>
    </message>
    <message>
        <source>Sunucu bağlantıyı hemen kapattı: port başka bir bağlantıda kullanılıyor ya da sunucu bu adresten bağlantı kabul etmiyor olabilir.</source>
        <translation>The server closed the connection at once: the port may be in use by another connection, or the server may not accept connections from this address.</translation>
    </message>
    <message>
        <source>Sunucu çalışıyor mu, adres ve port doğru mu, bir güvenlik duvarı engelliyor mu?</source>
        <translation>Is the server running, are the address and port right, does a firewall block it?</translation>
    </message>
    <message>
        <source>%1 diye bir aygıt yok: port adı yanlış ya da dönüştürücü takılı değil.</source>
        <translation>There is no device %1: the port name is wrong or the adapter is not plugged in.</translation>
    </message>
    <message>
        <source>%1 var ama arkasında aygıt yanıt vermiyor: dönüştürücü çıkarılmış olabilir.</source>
        <translation>%1 exists but no device answers behind it: the adapter may have been unplugged.</translation>
    </message>
    <message>
        <source>Port başka bir program tarafından kullanılıyor.</source>
        <translation>The port is in use by another program.</translation>
    </message>
    <message>
        <source>Port başka bir program tarafından kullanılıyor: %1.</source>
        <translation>The port is in use by another program: %1.</translation>
    </message>
    <message>
        <source>O programı (başka bir zn580 penceresi, zn580ctl, minicom, screen...) kapatıp yeniden &quot;Bağlan&quot;.</source>
        <translation>Close that program (another zn580 window, zn580ctl, minicom, screen...) and &quot;Connect&quot; again.</translation>
    </message>
    <message>
        <source>%1 bir seri port değil.</source>
        <translation>%1 is not a serial port.</translation>
    </message>
    <message>
        <source>Bu bilgisayardaki seri portlar: %1</source>
        <translation>Serial ports on this computer: %1</translation>
    </message>
</context>
<context>
    <name>zn::ui::BackupsDialog</name>
    <message>
        <source>Henüz yedek yok: her tam &quot;Oku&quot; okunanı buraya yedekler.
%1</source>
        <translation>No backups yet: every full &quot;Read&quot; backs up what it read here.
%1</translation>
    </message>
    <message>
        <source>Her tam &quot;Oku&quot; okunanı buraya yedekler (en yenisi en üstte):
%1</source>
        <translation>Every full &quot;Read&quot; backs up what it read here (newest at the top):
%1</translation>
    </message>
    <message>
        <source>Cihaz</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Tarih ve Saat</source>
        <translation>Date and Time</translation>
    </message>
    <message>
        <source>Boyut</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>&amp;Aç</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>Yedeği pencereye açar (&quot;Geri Al&quot; ile geri alınır)</source>
        <translation>Opens the backup in the window (&quot;Undo&quot; takes it back)</translation>
    </message>
    <message>
        <source>&amp;Karşılaştır</source>
        <translation>&amp;Compare</translation>
    </message>
    <message>
        <source>Penceredeki yapılandırmayı yedekle karşılaştırır</source>
        <translation>Compares the configuration in the window with the backup</translation>
    </message>
    <message>
        <source>Klasörü &amp;Göster</source>
        <translation>Show &amp;Folder</translation>
    </message>
    <message>
        <source>Klasörü dosya yöneticisinde açar</source>
        <translation>Opens the folder in the file manager</translation>
    </message>
    <message>
        <source>Bu bilgisayarda klasör gösterecek dosya yöneticisi yok</source>
        <translation>This computer has no file manager to show the folder</translation>
    </message>
    <message>
        <source>Kapat</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Klasör açılamadı: %1</source>
        <translation>Could not open the folder: %1</translation>
    </message>
</context>
<context>
    <name>zn::ui::CompareDialog</name>
    <message>
        <source>Sayfa</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Tüm Sayfalar</source>
        <translation>All Pages</translation>
    </message>
    <message>
        <source>&amp;Sayfa:</source>
        <translation>&amp;Page:</translation>
    </message>
    <message>
        <source>Ayar</source>
        <translation>Setting</translation>
    </message>
    <message>
        <source>Şifre: değeri gösterilmez</source>
        <translation>Password: value not shown</translation>
    </message>
    <message>
        <source>&amp;Kopyala</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>Kapat</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Ayarına gitmek için bir farka çift tıklayın ya da Enter&apos;a basın</source>
        <translation>Double-click a difference or press Enter to go to its setting</translation>
    </message>
    <message>
        <source>Fark yok.</source>
        <translation>No differences.</translation>
    </message>
    <message>
        <source>%1 fark</source>
        <translation>%1 differences</translation>
    </message>
    <message>
        <source>%1 farkın %2 tanesi gösteriliyor</source>
        <translation>Showing %2 of %1 differences</translation>
    </message>
    <message>
        <source>Vazgeç</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>zn::ui::FindField</name>
    <message>
        <source>Bul (Ctrl+F)</source>
        <translation>Find (Ctrl+F)</translation>
    </message>
    <message>
        <source>Bul: ayarın adı, satırın adı, parametre numarası ya da değeri; Enter ayara gider, F3 sonrakine</source>
        <translation>Find: a setting&apos;s name, a row&apos;s name, a parameter number or a value; Enter goes to the setting, F3 to the next</translation>
    </message>
    <message>
        <source>Parametre %1</source>
        <translation>Parameter %1</translation>
    </message>
    <message>
        <source>… ve %1 sonuç daha (F3 ile sırayla)</source>
        <translation>… and %1 more results (F3 goes through them)</translation>
    </message>
    <message>
        <source>yok</source>
        <translation>none</translation>
    </message>
</context>
<context>
    <name>zn::ui::GridPage</name>
    <message>
        <source>%1: Tab hücreden hücreye gider; Ctrl+Tab tablodan çıkar, Ctrl+Shift+Tab geri çıkar</source>
        <translation>%1: Tab moves from cell to cell; Ctrl+Tab leaves the table, Ctrl+Shift+Tab leaves it backwards</translation>
    </message>
    <message>
        <source>Düzenle</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Seçili hücreyi düzenle</source>
        <translation>Edit the selected cell</translation>
    </message>
    <message>
        <source>Onayla</source>
        <translation>Post</translation>
    </message>
    <message>
        <source>Düzenlemeyi kaydet</source>
        <translation>Save the edit</translation>
    </message>
    <message>
        <source>Vazgeç</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Düzenlemeyi iptal et</source>
        <translation>Cancel the edit</translation>
    </message>
</context>
<context>
    <name>zn::ui::PageControl</name>
    <message>
        <source>Sayfalar</source>
        <translation>Pages</translation>
    </message>
</context>
<context>
    <name>zn::ui::ProgressInfo</name>
    <message>
        <source>İlerleme durumu</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source> · %1 kaldı</source>
        <translation> · %1 left</translation>
    </message>
</context>
<context>
    <name>zn::ui::ReportPreview</name>
    <message>
        <source>ZN580 Yapılandırma Raporu</source>
        <translation>ZN580 Configuration Report</translation>
    </message>
    <message>
        <source>PDF olarak kaydet: raporu bir PDF dosyasına yazar</source>
        <translation>Save as PDF: writes the report to a PDF file</translation>
    </message>
    <message>
        <source>Yalnız değişenler</source>
        <translation>Changes only</translation>
    </message>
    <message>
        <source>Yalnız değişenler: &quot;Yeni&quot; değerinde olan ayarları ve hücreleri göstermez, sayısını söyler</source>
        <translation>Changes only: leaves out the settings and cells at their &quot;New&quot; value and says how many</translation>
    </message>
    <message>
        <source>Şifreleri göster</source>
        <translation>Show passwords</translation>
    </message>
    <message>
        <source>Şifreleri göster: şifreler yıldız yerine açık yazılır</source>
        <translation>Show passwords: passwords are printed in clear instead of asterisks</translation>
    </message>
    <message>
        <source>Firma</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Teknisyen</source>
        <translation>Technician</translation>
    </message>
    <message>
        <source>Müşteri</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>Yer</source>
        <translation>Site</translation>
    </message>
    <message>
        <source>PDF Dosya (*.pdf)</source>
        <translation>PDF File (*.pdf)</translation>
    </message>
    <message>
        <source>%1 kaydedilmedi: yapılandırmanın kendi dosyası (%2); başka bir dosya adı verin</source>
        <translation>%1 not saved: it is the configuration&apos;s own file (%2); give another file name</translation>
    </message>
</context>
<context>
    <name>zn::ui::ReviewDialog</name>
    <message>
        <source>Cihazda</source>
        <translation>In unit</translation>
    </message>
    <message>
        <source>Yazılacak</source>
        <translation>To write</translation>
    </message>
    <message>
        <source>%1 değer cihaza yazılacak, sonra cihaz EEPROM&apos;a kaydedecek (önce yazılanlar geri okunup doğrulanacak).</source>
        <translation>%1 values will be written to the unit, then the unit will store them in EEPROM (what was written is read back and verified first).</translation>
    </message>
    <message>
        <source>%1 değer cihaza yazılacak, sonra cihaz EEPROM&apos;a kaydedecek.</source>
        <translation>%1 values will be written to the unit, then the unit will store them in EEPROM.</translation>
    </message>
    <message>
        <source>Cihaz şu değerleri pencerede görünenden farklı tutacak (%1):
</source>
        <translation>The unit will keep these values differently from what the window shows (%1):
</translation>
    </message>
    <message>
        <source>&amp;Yaz</source>
        <translation>&amp;Write</translation>
    </message>
</context>
<context>
    <name>zn::ui::TemplateDialog</name>
    <message>
        <source>Şablonla</source>
        <translation>In template</translation>
    </message>
    <message>
        <source>%1: %2 değer pencerede değişecek. Cihaza bir şey yazılmaz; &quot;Geri Al&quot; şablondan önceki yapılandırmayı geri getirir.</source>
        <translation>%1: %2 values will change in the window. Nothing is written to the unit; &quot;Undo&quot; brings back the configuration from before the template.</translation>
    </message>
    <message>
        <source>&amp;Uygula</source>
        <translation>&amp;Apply</translation>
    </message>
</context>
<context>
    <name>zn::ui::TerminalPage</name>
    <message>
        <source>Terminal kaydını metin dosyası olarak kaydeder (şifreler gizli kalır)</source>
        <translation>Saves the terminal log as a text file (passwords stay hidden)</translation>
    </message>
    <message>
        <source>%1 satır</source>
        <translation>%1 lines</translation>
    </message>
    <message>
        <source>Metin Dosyası (*.txt)</source>
        <translation>Text File (*.txt)</translation>
    </message>
    <message>
        <source>%1 dosyasına yazılamadı: %2</source>
        <translation>Could not write to %1: %2</translation>
    </message>
</context>
<context>
    <name>zn::ui::TfMain</name>
    <message>
        <source>Bulunan</source>
        <translation>Found</translation>
    </message>
    <message>
        <source>Değişenleri Yaz: yalnızca cihazdakinden farklı değerleri yazar, sonra EEPROM&apos;a kaydeder</source>
        <translation>Write Changes: writes only the values that differ from the unit&apos;s, then stores them in EEPROM</translation>
    </message>
    <message>
        <source>Değişenleri Yaz: cihazda ne olduğu bilinmiyor; önce bu bağlantıda &quot;Oku&quot; ya da &quot;Yaz&quot;</source>
        <translation>Write Changes: what the unit holds is not known; first &quot;Read&quot; or &quot;Write&quot; on this connection</translation>
    </message>
    <message>
        <source>Yine de kaydedilsin mi?</source>
        <translation>Save anyway?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; dosyasındaki değişiklikler kaydedilmedi.</source>
        <translation>The changes in the file &quot;%1&quot; are not saved.</translation>
    </message>
    <message>
        <source>Cihazdan okunan yapılandırma (%1) kaydedilmedi.</source>
        <translation>The configuration read from the unit (%1) is not saved.</translation>
    </message>
    <message>
        <source>Yeni yapılandırmadaki değişiklikler kaydedilmedi.</source>
        <translation>The changes in the new configuration are not saved.</translation>
    </message>
    <message>
        <source>

Kaydedilsin mi? Kaydedilmezse değişiklikler &quot;%1&quot; ile kaybolur.</source>
        <translation>

Save them? If not, the changes are lost with &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Penceredeki yapılandırma eksik bir okumadan (%1): okunamayan ayarlar cihazdakileri göstermiyor.

%2</source>
        <translation>The configuration in the window is from an incomplete read (%1): the settings that could not be read do not show the unit&apos;s.

%2</translation>
    </message>
    <message>
        <source>&amp;Vazgeç</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Cihazla işlem sürerken dosya açılamaz: %1</source>
        <translation>A file cannot be opened while working with the unit: %1</translation>
    </message>
    <message>
        <source>Dosya bulunamadı: %1</source>
        <translation>File not found: %1</translation>
    </message>
    <message>
        <source>Aç: %1</source>
        <translation>Open: %1</translation>
    </message>
    <message>
        <source>Dosya eksik bir okumadan kaydedilmiş: %1. Okunamayan %2 parametrenin dosyadaki değeri cihazdaki değil.</source>
        <translation>The file was saved from an incomplete read: %1. For the %2 parameters that could not be read, the file&apos;s value is not the unit&apos;s.</translation>
    </message>
    <message>
        <source>Dosyada %1 ayar yoktu ya da boştu (ilki [%2] %3): varsayılan değerleriyle dolduruldu ve dosyaya da yazıldı.</source>
        <translation>%1 settings were missing or empty in the file (the first [%2] %3): they were filled with their defaults and written to the file as well.</translation>
    </message>
    <message>
        <source>(henüz yok)</source>
        <translation>(none yet)</translation>
    </message>
    <message>
        <source>Geri alındı: %1</source>
        <translation>Undone: %1</translation>
    </message>
    <message>
        <source>Yinelendi: %1</source>
        <translation>Redone: %1</translation>
    </message>
    <message>
        <source>Rapor kaydedildi: %1</source>
        <translation>Report saved: %1</translation>
    </message>
    <message>
        <source>%1: şablon uygulanmadı, %2 anahtar kabul edilmedi; pencerede bir şey değişmedi.</source>
        <translation>%1: template not applied, %2 keys were refused; nothing changed in the window.</translation>
    </message>
    <message>
        <source>Şablon uygulanmadı: %1</source>
        <translation>Template not applied: %1</translation>
    </message>
    <message>
        <source>Şablon pencerede olanla aynı: değişen bir şey yok.</source>
        <translation>The template is the same as the window: nothing changes.</translation>
    </message>
    <message>
        <source>Şablon uygulanmadı.</source>
        <translation>Template not applied.</translation>
    </message>
    <message>
        <source>Şablon Uygula: %1</source>
        <translation>Apply Template: %1</translation>
    </message>
    <message>
        <source>Şablon uygulandı: %1 değer değişti (&quot;Geri Al&quot; geri getirir).</source>
        <translation>Template applied: %1 values changed (&quot;Undo&quot; brings them back).</translation>
    </message>
    <message>
        <source>İlerleme</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>Email Ayarları Yardım</source>
        <translation>Email Settings Help</translation>
    </message>
    <message>
        <source>Com Port Bağlantı Kesildi: komut başlatılmadı.</source>
        <translation>Com Port Disconnected: command not started.</translation>
    </message>
    <message>
        <source>İşlem durduruluyor; bitince pencere kapanacak.</source>
        <translation>Stopping the operation; the window closes when it ends.</translation>
    </message>
    <message>
        <source>Cihaz yanıt verdi ama ismini bildirmedi ([HATA]); &quot;Oku&quot; (F7) denenebilir.</source>
        <translation>The unit answered but did not give its name ([HATA]); &quot;Read&quot; (F7) may be tried.</translation>
    </message>
    <message>
        <source>Cihazın ismi okunmadı: iptal edildi.</source>
        <translation>The unit&apos;s name was not read: cancelled.</translation>
    </message>
    <message>
        <source>Cihaz yanıt vermiyor (%1)</source>
        <translation>Unit does not answer (%1)</translation>
    </message>
    <message>
        <source>Port açıldı (%1), ama cihaz yanıt vermedi.</source>
        <translation>The port is open (%1), but the unit did not answer.</translation>
    </message>
    <message>
        <source>Olası nedenler:</source>
        <translation>Possible causes:</translation>
    </message>
    <message>
        <source>  • Port yanlış: cihaz başka bir porta bağlı olabilir (&quot;Refresh&quot; (F5) listeyi yeniler).</source>
        <translation>  • Wrong port: the unit may be on another port (&quot;Refresh&quot; (F5) renews the list).</translation>
    </message>
    <message>
        <source>  • Cihaz kapalı ya da kablosu takılı değil.</source>
        <translation>  • The unit is off or its cable is not plugged in.</translation>
    </message>
    <message>
        <source>  • Hız yanlış: cihaz 38400 baud, 8 veri biti, eşliksiz, 1 durma biti ile konuşur.</source>
        <translation>  • Wrong speed: the unit talks at 38400 baud, 8 data bits, no parity, 1 stop bit.</translation>
    </message>
    <message>
        <source>Hattan gelenler cihazın yanıtı değil (%1)</source>
        <translation>What comes over the line is not the unit&apos;s answer (%1)</translation>
    </message>
    <message>
        <source>Port açıldı (%1), ama hattan gelenler cihazın yanıtı değil: anlamsız karakterler.</source>
        <translation>The port is open (%1), but what comes over the line is not the unit&apos;s answer: meaningless characters.</translation>
    </message>
    <message>
        <source>  • Hız yanlış: cihaz 38400 baud, 8 veri biti, eşliksiz, 1 durma biti ile konuşur; aradaki çevirici ya da sunucu başka bir hıza ayarlı olabilir.</source>
        <translation>  • Wrong speed: the unit talks at 38400 baud, 8 data bits, no parity, 1 stop bit; a converter or server in between may be set to another speed.</translation>
    </message>
    <message>
        <source>  • Port yanlış: bu portta başka bir aygıt var.</source>
        <translation>  • Wrong port: another device is on this port.</translation>
    </message>
    <message>
        <source>  • Hatta parazit: kabloyu ve bağlantıları denetleyin.</source>
        <translation>  • Noise on the line: check the cable and the connections.</translation>
    </message>
    <message>
        <source>Port açık kaldı: &quot;Oku&quot; (F7) yine denenebilir. Başka bir port için &quot;Kes&quot; (F6), portu seçip yeniden &quot;Bağlan&quot; (F6).</source>
        <translation>The port stays open: &quot;Read&quot; (F7) may be tried again. For another port &quot;Disconnect&quot; (F6), choose the port and &quot;Connect&quot; (F6) again.</translation>
    </message>
    <message>
        <source>Cihaz: %1</source>
        <translation>Unit: %1</translation>
    </message>
    <message>
        <source>(isimsiz)</source>
        <translation>(no name)</translation>
    </message>
    <message>
        <source>Yine de yazılsın mı?</source>
        <translation>Write anyway?</translation>
    </message>
    <message>
        <source>  … ve %1 değer daha</source>
        <translation>  … and %1 more values</translation>
    </message>
    <message>
        <source>Karşılaştırma iptal edildi.</source>
        <translation>Comparison cancelled.</translation>
    </message>
    <message>
        <source>Cihaz tam okunamadı (%1 parametre): karşılaştırılmadı.</source>
        <translation>The unit could not be read completely (%1 parameters): not compared.</translation>
    </message>
    <message>
        <source>Okuma sürüyor. Durdurup kapatılsın mı?</source>
        <translation>A read is running. Stop it and close?</translation>
    </message>
    <message>
        <source>Cihazla işlem sürüyor. Durdurup kapatılsın mı?</source>
        <translation>Working with the unit. Stop and close?</translation>
    </message>
    <message>
        <source>&amp;Durdur ve Kapat</source>
        <translation>&amp;Stop and Close</translation>
    </message>
    <message>
        <source>Yedek: %1</source>
        <translation>Backup: %1</translation>
    </message>
    <message>
        <source>Okuma yarıda kaldı: %1 / %2 parametre okundu</source>
        <translation>Read interrupted: %1 / %2 parameters read</translation>
    </message>
    <message>
        <source>%1 parametre okunamadı</source>
        <translation>%1 parameters could not be read</translation>
    </message>
    <message>
        <source>Dosyada olmayan ya da boş %1 ayar varsayılan değerleriyle dolduruldu; bu değerler cihazdan ya da dosyadan gelmedi.</source>
        <translation>%1 settings missing or empty in the file were filled with their defaults; these values came neither from the unit nor from the file.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; dosyası</source>
        <translation>file &quot;%1&quot;</translation>
    </message>
    <message>
        <source>cihazdan okundu (%1)</source>
        <translation>read from the unit (%1)</translation>
    </message>
    <message>
        <source>yeni (&quot;Yeni&quot; değerleri)</source>
        <translation>new (&quot;New&quot; values)</translation>
    </message>
    <message>
        <source>Cihaza %1 ayar yazılacak; cihaz bunları EEPROM&apos;a kaydedecek ve şimdiki ayarlarının yerini alacaklar.</source>
        <translation>%1 settings will be written to the unit; the unit will store them in EEPROM and they will replace its current settings.</translation>
    </message>
    <message>
        <source>Yapılandırma: %1.</source>
        <translation>Configuration: %1.</translation>
    </message>
    <message>
        <source>Yazılanlar EEPROM&apos;a kaydedilmeden önce geri okunup doğrulanacak.</source>
        <translation>What is written will be read back and verified before it is stored in EEPROM.</translation>
    </message>
    <message>
        <source>Dikkat: yapılandırma eksik bir okumadan (%1); okunamayan ayarlar cihazdakiler değil.</source>
        <translation>Caution: the configuration is from an incomplete read (%1); the settings that could not be read are not the unit&apos;s.</translation>
    </message>
    <message>
        <source>Dikkat: yapılandırma varsayılanlarla tamamlandı: %1</source>
        <translation>Caution: the configuration was completed with defaults: %1</translation>
    </message>
    <message>
        <source>Cihaz şu değerleri pencerede görünenden farklı tutacak (%1):</source>
        <translation>The unit will keep these values differently from what the window shows (%1):</translation>
    </message>
    <message>
        <source>Yazılsın mı?</source>
        <translation>Write them?</translation>
    </message>
    <message>
        <source>&amp;Yaz</source>
        <translation>&amp;Write</translation>
    </message>
</context>
<context>
    <name>zn::ui::TransferController</name>
    <message>
        <source>Cihazdan yanıt gelmedi: port yanlış, hız yanlış ya da cihaz kapalı olabilir.</source>
        <translation>No answer from the unit: the port or the speed may be wrong, or the unit may be off.</translation>
    </message>
    <message>
        <source>Bağlantı koptu: kablo ya da cihaz çıkarılmış olabilir.</source>
        <translation>Connection lost: the cable or the unit may have been unplugged.</translation>
    </message>
    <message>
        <source>İptal edildi.</source>
        <translation>Cancelled.</translation>
    </message>
    <message>
        <source>  … ve %1 parametre daha</source>
        <translation>  … and %1 more parameters</translation>
    </message>
    <message>
        <source>Cihaz bu parametrelere yanıt vermedi ya da hata bildirdi:</source>
        <translation>The unit did not answer these parameters or reported an error:</translation>
    </message>
    <message>
        <source>Cihazdan hiçbir değer okunamadı: pencerede &quot;Yeni&quot; değerleri var, cihazdakiler değil.</source>
        <translation>No value could be read from the unit: the window holds the &quot;New&quot; values, not the unit&apos;s.</translation>
    </message>
    <message>
        <source>%1 / %2 parametre okundu; okunamayan ayarlar cihazdakileri göstermiyor. Bu yapılandırma kaydedilmeden ya da cihaza yazılmadan önce sorulacak.</source>
        <translation>%1 / %2 parameters read; the settings that could not be read do not show the unit&apos;s. You will be asked before this configuration is saved or written to the unit.</translation>
    </message>
    <message>
        <source>&quot;Geri Al&quot; (Ctrl+Z) okumadan önceki yapılandırmayı geri getirir. %1</source>
        <translation>&quot;Undo&quot; (Ctrl+Z) brings back the configuration from before the read. %1</translation>
    </message>
    <message>
        <source>Yeniden &quot;Oku&quot; (F7) ile baştan okunur.</source>
        <translation>&quot;Read&quot; (F7) again reads it all from the start.</translation>
    </message>
    <message>
        <source>Bağlantıyı denetleyip yeniden &quot;Oku&quot;yun.</source>
        <translation>Check the connection and &quot;Read&quot; again.</translation>
    </message>
    <message>
        <source>; EEPROM&apos;a kaydedilmedi</source>
        <translation>; not stored in EEPROM</translation>
    </message>
    <message>
        <source>Yazma yarıda kaldı: %1 / %2 parametre yazıldı%3</source>
        <translation>Write interrupted: %1 / %2 parameters written%3</translation>
    </message>
    <message>
        <source>%1 parametre yazılamadı%2</source>
        <translation>%1 parameters could not be written%2</translation>
    </message>
    <message>
        <source>Cihaz EEPROM&apos;a kaydedemedi</source>
        <translation>The unit could not store to EEPROM</translation>
    </message>
    <message>
        <source>Cihazın almadığı parametreler:</source>
        <translation>Parameters the unit did not take:</translation>
    </message>
    <message>
        <source>Cihaz yeni ayarları EEPROM&apos;a kaydetmedi: kalıcı ayarları değişmedi, ancak şu an çalışan değerleri yazılanlarla karışık olabilir.</source>
        <translation>The unit did not store the new settings in EEPROM: its stored settings are unchanged, but the values it runs with now may be a mix with what was written.</translation>
    </message>
    <message>
        <source>Cihaz yazılabilen değerleri EEPROM&apos;a kaydetti; yazılamayanlar cihazda eski değerlerinde.</source>
        <translation>The unit stored the values that could be written in EEPROM; those that could not keep their old values in the unit.</translation>
    </message>
    <message>
        <source>Yeniden &quot;Yaz&quot; (F8) ile baştan yazılır.</source>
        <translation>&quot;Write&quot; (F8) again writes it all from the start.</translation>
    </message>
    <message>
        <source>Bağlantıyı denetleyip yeniden &quot;Yaz&quot;ın.</source>
        <translation>Check the connection and &quot;Write&quot; again.</translation>
    </message>
    <message>
        <source>Cihaz bazı değerleri yazıldığı gibi tutmuyor; ayarlar EEPROM&apos;a kaydedilmedi, cihaz kayıtlı ayarlarını koruyor.</source>
        <translation>The unit does not keep some values as written; the settings were not stored in EEPROM, the unit keeps its stored settings.</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; yazıldı, cihazda &quot;%3&quot;</source>
        <translation>%1: &quot;%2&quot; written, unit holds &quot;%3&quot;</translation>
    </message>
    <message>
        <source>… ve %1 parametre daha</source>
        <translation>… and %1 more parameters</translation>
    </message>
    <message>
        <source>Art arda %1 komuta cihazın yanıtı ([OK] ya da [HATA]) gelmedi: port yanlış, hız yanlış ya da cihaz kapalı olabilir.

Devam edilsin mi? %2 saniye içinde yanıt verilmezse işlem durdurulur.</source>
        <translation>No answer from the unit ([OK] or [HATA]) to %1 commands in a row: the port or the speed may be wrong, or the unit may be off.

Go on? Without an answer within %2 seconds the operation stops.</translation>
    </message>
    <message>
        <source>&amp;Devam</source>
        <translation>&amp;Continue</translation>
    </message>
    <message>
        <source>D&amp;urdur</source>
        <translation>S&amp;top</translation>
    </message>
</context>
</TS>
