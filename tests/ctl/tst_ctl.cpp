// zn580ctl new and check: the real program for the file it writes, the commands in process for the
// program settings they use.
#include "app/programsettings.h"
#include "configfile/profile.h"
#include "ctl/commands.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

namespace {
struct Run {
    int exitCode = -1;
    QByteArray err;
};

Run zn580ctl(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(ZN580CTL), args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) return {};
    return {p.exitCode(), p.readAllStandardError()};
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
}

// The lines of a configuration file that "Yeni" gives, key by key in the order they are written.
QList<QByteArray> yeniLines(const QByteArray& password) {
    QList<QByteArray> lines;
    auto section = [&](const char* name, std::initializer_list<const char*> keyValues) {
        lines << QByteArray("[") + name + "]";
        for (const char* kv : keyValues)
            lines << kv;
    };
    section("cihaz", {"isim=ZN580", "sifre=", "smslimit=0", "smscevap=1", "apn=internet",
                      "apnuser=", "apnsifre=", "pulsesure=1", "tumalarmdurum=0"});
    lines[2] += password;
    section("modbus", {"baud=2", "parity=0", "stopbit=0", "period=2", "inputadres=0", "roleadres=0"});
    section("telefon",
            {"tel1=", "tel2=", "tel3=", "tel4=", "tel5=", "tel6=", "tel7=", "tel8=", "tel9=", "tel10="});
    section("email", {"email1=", "email2=", "email3=", "server=", "port=587", "othersettings=1,0,0xFFFF,1",
                      "senderemail=", "sendername=", "username=", "password="});
    section("gsmalarm", {"durum=0", "tekrar=600", "bekleme=1200", "senaryo=0", "buzzer=1"});
    section("hataalarm",
            {"durum=0", "tekrar=300", "bekleme=600", "senaryo=0", "buzzer=1", "arama=0", "sms=0", "email=0"});
    // Table rows: "%" stands for the row's id.
    auto rows = [&](const char* name, int count, std::initializer_list<const char*> keyValues) {
        lines << QByteArray("[") + name + "]";
        for (int id = 1; id <= count; ++id) {
            const QByteArray n = QByteArray::number(id);
            for (const char* kv : keyValues) {
                QByteArray line(kv);
                const qsizetype eq = line.indexOf('=');
                line.insert(eq, n);
                lines << line.replace('%', n);
            }
        }
    };
    rows("giris", 24, {"isim=Giris %"});
    rows("girisalarm", 40,
         {"durum=0", "giris=1", "tekrar=5", "bekleme=60", "senaryo=0", "arama=0", "sms=0", "email=0",
          "metin=Giris Alarm %", "buzzer=0"});
    rows("modbusalarm", 20,
         {"register=1", "bdurum=0", "bdeger=0", "kdurum=0", "kdeger=0", "tekrar=5", "bekleme=60", "senaryo=0",
          "arama=0", "sms=0", "email=0", "metin=Modbus Alarm %", "buzzer=0"});
    rows("register", 8,
         {"isim=Register %", "adres=0", "regno=1", "tur=0", "komut=0", "carpan=1", "offset=0"});
    rows("senaryo", 128, {"senaryo=0", "role=1", "islem=0", "pulsesure=1"});
    return lines;
}
} // namespace

class TestCtl : public QObject {
    Q_OBJECT
  private slots:
    void init() { QVERIFY(m_dir.emplace().isValid()); }
    void newWritesTheYeniConfigurationKeyByKey();
    void checkOfANewFileChangesNothing();
    void checkStopsAtTheFirstBadValue();
    void newReportsAFileThatCannotBeWritten();
    void wrongArgumentsShowTheUsage_data();
    void wrongArgumentsShowTheUsage();
    void commandsUseTheConfiguredDevicePassword();

  private:
    QString path(const char* name) const { return m_dir->filePath(QString::fromLatin1(name)); }
    std::optional<QTemporaryDir> m_dir;
};

void TestCtl::newWritesTheYeniConfigurationKeyByKey() {
    const Run r = zn580ctl({QStringLiteral("new"), path("a.ini")});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QByteArray());
    const QByteArray file = readFile(path("a.ini"));
    QVERIFY(file.endsWith("\r\n"));
    QList<QByteArray> lines = file.split('\n');
    lines.removeLast(); // after the final line end
    for (QByteArray& line : lines) {
        QVERIFY2(line.endsWith('\r'), line.constData()); // CR LF throughout
        line.chop(1);
    }
    QCOMPARE(lines.value(0), QByteArray("[cihaz]"));
    QCOMPARE(lines.value(1), QByteArray("isim=ZN580"));
    QCOMPARE(lines.size(), 1300 + 11);
    // The window and zn580ctl share the program settings beside the program; they name the password.
    const QString settings =
        zn::settingsFileFor(QFileInfo(QStringLiteral(ZN580CTL)).absolutePath() + QStringLiteral("/zn580"));
    const QByteArray password = zn::readProgramSettings(settings).defaultPassword.toLatin1();
    QCOMPARE(lines, yeniLines(password));
}

void TestCtl::checkOfANewFileChangesNothing() {
    QCOMPARE(zn580ctl({QStringLiteral("new"), path("a.ini")}).exitCode, 0);
    const QByteArray written = readFile(path("a.ini"));
    const Run r = zn580ctl({QStringLiteral("check"), path("a.ini"), path("b.ini")});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(readFile(path("a.ini")), written);
    QCOMPARE(readFile(path("b.ini")), written);
}

void TestCtl::checkStopsAtTheFirstBadValue() {
    writeFile(path("bad.ini"), "[cihaz]\r\nisim=X\r\n[modbus]\r\nbaud=abc\r\n");
    const Run r = zn580ctl({QStringLiteral("check"), path("bad.ini"), path("out.ini")});
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.err, QByteArray("'abc' is not a valid integer value\n"));
    QVERIFY(!QFile::exists(path("out.ini")));
    QVERIFY(readFile(path("bad.ini")).contains("tumalarmdurum=0\r\n[modbus]\r\nbaud=abc\r\n"));
}

void TestCtl::newReportsAFileThatCannotBeWritten() {
    writeFile(path("plain"), "x");
    const QString target = path("plain") + QStringLiteral("/a.ini");
    const Run r = zn580ctl({QStringLiteral("new"), target});
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(QString::fromUtf8(r.err), QStringLiteral("Unable to write to %1\n").arg(target));
}

void TestCtl::wrongArgumentsShowTheUsage_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("nothing") << QStringList{};
    QTest::newRow("unknown command") << QStringList{QStringLiteral("frobnicate")};
    QTest::newRow("new without a file") << QStringList{QStringLiteral("new")};
    QTest::newRow("new with two files")
        << QStringList{QStringLiteral("new"), QStringLiteral("a"), QStringLiteral("b")};
    QTest::newRow("check with three files") << QStringList{QStringLiteral("check"), QStringLiteral("a"),
                                                           QStringLiteral("b"), QStringLiteral("c")};
}

void TestCtl::wrongArgumentsShowTheUsage() {
    QFETCH(QStringList, args);
    const Run r = zn580ctl(args);
    QCOMPARE(r.exitCode, 2);
    QVERIFY(r.err.startsWith("usage: zn580ctl new FILE\n"));
}

void TestCtl::commandsUseTheConfiguredDevicePassword() {
    writeFile(path("zn580.ini"), "[AYAR]\r\ncihazsifre=1234567\r\n");
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    zn::ctl::Io io{outStream, errStream, path("zn580.ini")};
    QCOMPARE(zn::ctl::run({QStringLiteral("new"), path("a.ini")}, io), 0);
    QVERIFY(readFile(path("a.ini")).startsWith("[cihaz]\r\nisim=ZN580\r\nsifre=1234567\r\n"));
    writeFile(path("b.ini"), "[cihaz]\r\nisim=X\r\n");
    QCOMPARE(zn::ctl::run({QStringLiteral("check"), path("b.ini")}, io), 0);
    QVERIFY(readFile(path("b.ini")).startsWith("[cihaz]\r\nisim=X\r\nsifre=1234567\r\n"));
    QCOMPARE(err, QString());
    QCOMPARE(readFile(path("zn580.ini")),
             QByteArray("[AYAR]\r\ncihazsifre=1234567\r\nport=COM1\r\nchv20=True\r\n"));
}

QTEST_GUILESS_MAIN(TestCtl)
#include "tst_ctl.moc"
