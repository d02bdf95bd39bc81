// "Yeni" and the cells of the five tables: fixed rows, reset values, and what a cell accepts.
#include "config/defaults.h"
#include "testhelpers.h"

#include <QTest>
#include <memory>

using namespace zn;
using S = Setting;
using namespace testhelpers;

// Each test starts from yeni(), a configuration at its reset values, and either compares it with
// written-out expectations or changes it through setText and setCell. Those two report a refusal
// differently: setText returns false, setCell returns the message and an empty string for success.
// The data-driven tests carry settings, tables and fields as int and cast them back to their
// enums.
class TestDefaults : public QObject {
    Q_OBJECT
  private slots:
    void tablesGetTheirFixedRowsOnce();
    void everySettingAndCellHoldsAValue();
    void settingDefaults_data();
    void settingDefaults();
    void cellDefaults_data();
    void cellDefaults();
    void tableTextKeepsAtMostSixteenCharacters_data();
    void tableTextKeepsAtMostSixteenCharacters();
    void cellRefusesWhatItsFieldCannotHold_data();
    void cellRefusesWhatItsFieldCannotHold();
    void settingRefusesTextTheCodePageCannotCarry();
};

// Changes one setting and one cell before running Yeni again, so the comparison fails if either
// survives the reset or if rows are added to those already there.
void TestDefaults::tablesGetTheirFixedRowsOnce() {
    Configuration c = yeni();
    c.setText(S::cxcihazisim, QStringLiteral("changed"));
    c.setCell(Table::tsenaryo, 5, tsenaryo::role, 9);
    Yeni(c, kPassword); // a second run replaces, never appends
    QVERIFY(c == yeni());
    // In the order of the Table enum: tinputs, tregister, tgalarm, tmalarm, tsenaryo. Reordering
    // the enum means reordering this list.
    const QList<int> rows{24, 8, 40, 20, 128};
    for (int t = 0; t < kTableCount; ++t) {
        QCOMPARE(c.rowCount(Table(t)), rows[t]);
        // Row indexes start at 0 and ids at 1, so the last tsenaryo row, 127, has id 128.
        for (int r = 0; r < rows[t]; ++r)
            QCOMPARE(c.rowId(Table(t), r), r + 1);
    }
}

// Null is what is ruled out here, not empty: several settings reset to an empty text, which still
// counts as a value.
void TestDefaults::everySettingAndCellHoldsAValue() {
    const Configuration c = yeni();
    // The setting's number is also its index in settings(), so a failure can name the setting.
    for (int s = 0; s < kSettingCount; ++s)
        QVERIFY2(!c.value(Setting(s)).isNull(), settings()[s].name.data());
    for (const TableDef& t : tables())
        for (int r = 0; r < c.rowCount(t.id); ++r)
            for (int f = 0; f < int(t.fields.size()); ++f)
                QVERIFY(!c.cell(t.id, r, f).isNull());
}

void TestDefaults::settingDefaults_data() {
    QTest::addColumn<int>("setting");
    QTest::addColumn<QVariant>("expected");
    // The row takes its name from the setting, so a failure shows which default is wrong.
    auto row = [](S s, QVariant v) { QTest::newRow(setting(s).name.data()) << int(s) << v; };
    auto text = [&](S s, const char* t) { row(s, QString::fromUtf8(t)); };
    text(S::cxcihazisim, "ZN580");
    text(S::cxcihazsifre, "5830926");
    row(S::cxcihazsmslimit, 0);
    row(S::cxcihazsmscevap, 1);
    text(S::cxcihazapn, "internet");
    text(S::cxcihazapnuser, "");
    text(S::cxcihazapnsifre, "");
    row(S::cxcihazpulsesure, 1);
    row(S::cxTumAlarmDurum, 0);
    row(S::cxmodbus_baud, 2);
    row(S::cxmodbus_parity, 0);
    row(S::cxmodbus_stopbit, 0);
    row(S::cxmodbus_period, 2);
    row(S::cxmodbus_inputadres, 0);
    row(S::cxmodbus_roleadres, 0);
    // Counts from cxtel1 to the tenth number, which works only while these ten settings stand next
    // to each other in the enum.
    for (int n = 0; n < 10; ++n)
        text(S(int(S::cxtel1) + n), "");
    for (S s : {S::cxemail1, S::cxemail2, S::cxemail3, S::cxemail_server, S::cxemail_senderemail,
                S::cxemail_sendername, S::cxemail_username, S::cxemail_password})
        text(s, "");
    row(S::cxemail_port, 587);
    text(S::cxEmailOtherSettings, "1,0,0xFFFF,1");
    row(S::cxgsmalarm_durum, 0);
    row(S::cxgsmalarm_tekrar, 600);
    row(S::cxgsmalarm_bekleme, 1200);
    row(S::cxgsmalarm_senaryo, 0);
    row(S::cxgsmalarm_buzzer, 1);
    row(S::cxhataalarm_durum, 0);
    row(S::cxhataalarm_tekrar, 300);
    row(S::cxhataalarm_bekleme, 600);
    row(S::cxhataalarm_senaryo, 0);
    row(S::cxhataalarm_buzzer, 1);
    row(S::cxhataalarm_arama, 0);
    row(S::cxhataalarm_sms, 0);
    row(S::cxhataalarm_email, 0);
}

void TestDefaults::settingDefaults() {
    QFETCH(int, setting);
    QFETCH(QVariant, expected);
    QCOMPARE(yeni().value(Setting(setting)), expected);
}

// Samples rows by id instead of listing them all. For tinputs the first and the last are taken, to
// show that the number in the text follows the id.
void TestDefaults::cellDefaults_data() {
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("id");
    QTest::addColumn<QVariantList>("cells"); // every field after id, in field order
    auto s = [](const char* t) { return QVariant(QString::fromUtf8(t)); };
    QTest::newRow("tinputs 1") << int(Table::tinputs) << 1 << QVariantList{s("Giris 1")};
    QTest::newRow("tinputs 24") << int(Table::tinputs) << 24 << QVariantList{s("Giris 24")};
    // The last two values are written as 1.0 and 0.0 because these fields hold real numbers, while
    // the others are whole.
    QTest::newRow("tregister 8") << int(Table::tregister) << 8
                                 << QVariantList{s("Register 8"), 0, 1, 0, 0, 1.0, 0.0};
    QTest::newRow("tgalarm 1") << int(Table::tgalarm) << 1
                               << QVariantList{0, 1, 5, 60, 0, 0, 0, 0, s("Giris Alarm 1"), 0};
    // The longest default texts fit the 16-character field whole.
    QTest::newRow("tgalarm 40") << int(Table::tgalarm) << 40
                                << QVariantList{0, 1, 5, 60, 0, 0, 0, 0, s("Giris Alarm 40"), 0};
    // "Modbus Alarm 20" has 15 characters, one below the limit.
    QTest::newRow("tmalarm 20") << int(Table::tmalarm) << 20
                                << QVariantList{1, 0, 0.0, 0, 0.0, 5, 60, 0, 0, 0, 0, s("Modbus Alarm 20"),
                                                0};
    QTest::newRow("tsenaryo 128") << int(Table::tsenaryo) << 128 << QVariantList{0, 1, 0, 1};
}

void TestDefaults::cellDefaults() {
    QFETCH(int, table);
    QFETCH(int, id);
    QFETCH(QVariantList, cells);
    const Configuration c = yeni();
    QVariantList actual;
    // Starts at 1 to leave out the id, and turns the id into a row by subtracting 1. The zn:: is
    // needed because the local int named table hides the function. The lists are compared by
    // length too, so a field added to a table fails here until its default is listed.
    for (int f = 1; f < int(zn::table(Table(table)).fields.size()); ++f)
        actual << c.cell(Table(table), id - 1, f);
    QCOMPARE(actual, cells);
}

void TestDefaults::tableTextKeepsAtMostSixteenCharacters_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    QTest::newRow("twenty") << QStringLiteral("ABCDEFGHIJKLMNOPQRST") << QStringLiteral("ABCDEFGHIJKLMNOP");
    QTest::newRow("exactly sixteen") << QStringLiteral("ABCDEFGHIJKLMNOP")
                                     << QStringLiteral("ABCDEFGHIJKLMNOP");
    // The limit counts characters, not UTF-8 bytes: these letters take two bytes each, yet sixteen
    // are kept and only the final Ö is lost.
    QTest::newRow("turkish seventeen")
        << QStringLiteral("ĞÜŞİÖÇğüşıöçĞÜŞİÖ") << QStringLiteral("ĞÜŞİÖÇğüşıöçĞÜŞİ");
    // Ā does not exist in Windows-1254, but it is the seventeenth character. The row passes only
    // if the text is cut before its characters are checked.
    QTest::newRow("unencodable past sixteen")
        << QStringLiteral("ABCDEFGHIJKLMNOPĀ") << QStringLiteral("ABCDEFGHIJKLMNOP");
    QTest::newRow("number") << QStringLiteral("12345678901234567890") << QStringLiteral("1234567890123456");
}

void TestDefaults::tableTextKeepsAtMostSixteenCharacters() {
    QFETCH(QString, text);
    QFETCH(QString, kept);
    Configuration c = yeni();
    // Tries the text field of each table that has one; tsenaryo holds numbers only. The casts to
    // int give the four pairs one type, which the braced list needs.
    for (const auto& [t, f] :
         {std::pair{Table::tinputs, int(tinputs::isim)}, std::pair{Table::tregister, int(tregister::isim)},
          std::pair{Table::tgalarm, int(tgalarm::metin)}, std::pair{Table::tmalarm, int(tmalarm::metin)}}) {
        // Cutting a long text is not an error: setCell returns an empty message and the caller is
        // not told that characters were dropped.
        QCOMPARE(c.setCell(t, 0, f, text), QString());
        QCOMPARE(c.cellText(t, 0, f), kept);
    }
}

// Covers the two edges of the 16-bit field durum and the values just beyond them, then wider
// fields, text that is no number, and text that the file cannot hold. The messages are compared
// word for word, including the quoted value.
void TestDefaults::cellRefusesWhatItsFieldCannotHold_data() {
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("error"); // empty: accepted
    const int ga = int(Table::tgalarm);
    QTest::newRow("durum 32768")
        << ga << int(tgalarm::durum) << QVariant(32768)
        << QStringLiteral(
               "32768 is not a valid value for field 'durum'. The allowed range is -32768 to 32767");
    QTest::newRow("durum -32769")
        << ga << int(tgalarm::durum) << QVariant(-32769)
        << QStringLiteral(
               "-32769 is not a valid value for field 'durum'. The allowed range is -32768 to 32767");
    QTest::newRow("durum 40000")
        << ga << int(tgalarm::durum) << QVariant(40000)
        << QStringLiteral(
               "40000 is not a valid value for field 'durum'. The allowed range is -32768 to 32767");
    QTest::newRow("durum 32767") << ga << int(tgalarm::durum) << QVariant(32767) << QString();
    QTest::newRow("durum -32768") << ga << int(tgalarm::durum) << QVariant(-32768) << QString();
    // The same 40000 that durum refuses above: the range belongs to the field, not to the table.
    QTest::newRow("giris is 32-bit") << ga << int(tgalarm::giris) << QVariant(40000) << QString();
    // 70000 is accepted because a cell checks what its field can store, not the narrower range
    // offered when editing.
    QTest::newRow("tekrar past its spin range") << ga << int(tgalarm::tekrar) << QVariant(70000) << QString();
    QTest::newRow("not a number") << ga << int(tgalarm::tekrar) << QVariant(QStringLiteral("abc"))
                                  << QStringLiteral("'abc' is not a valid integer value");
    QTest::newRow("not a real") << int(Table::tmalarm) << int(tmalarm::bdeger)
                                << QVariant(QStringLiteral("x"))
                                << QStringLiteral("'x' is not a valid floating point value");
    QTest::newRow("emoji text") << ga << int(tgalarm::metin) << QVariant(QStringLiteral("alarm 😀"))
                                << QStringLiteral(
                                       "'alarm 😀' holds a character that Windows-1254 cannot carry");
    // A paste of several lines would break the configuration file into lines when saved.
    QTest::newRow("two lines") << ga << int(tgalarm::metin) << QVariant(QStringLiteral("kapı\r\naçık"))
                               << QStringLiteral("'kapı\r\naçık' holds a line break");
    QTest::newRow("line feed") << ga << int(tgalarm::metin) << QVariant(QStringLiteral("a\nb"))
                               << QStringLiteral("'a\nb' holds a line break");
}

// Works on row 3 and remembers its old value first, so a refusal can be shown to leave the cell as
// it was.
void TestDefaults::cellRefusesWhatItsFieldCannotHold() {
    QFETCH(int, table);
    QFETCH(int, field);
    QFETCH(QVariant, value);
    QFETCH(QString, error);
    Configuration c = yeni();
    const QVariant before = c.cell(Table(table), 3, field);
    QCOMPARE(c.setCell(Table(table), 3, field, value), error);
    // The accepted rows all hold whole numbers, which is why cellInt is enough. An accepted text
    // or real value would need a comparison of its own.
    if (error.isEmpty())
        QCOMPARE(c.cellInt(Table(table), 3, field), value.toInt());
    else
        QCOMPARE(c.cell(Table(table), 3, field), before); // a refused value leaves the old one
}

// Three texts hold characters outside Windows-1254; the others hold line breaks. Written to the
// file as it stands, the fourth would begin a [modbus] section with its own baud line. After each
// refusal the default name must still be there.
void TestDefaults::settingRefusesTextTheCodePageCannotCarry() {
    Configuration c = yeni();
    // A line break too: a value is one line of the configuration file.
    for (const QString& bad :
         {QStringLiteral("Āb"), QStringLiteral("x😀"), QStringLiteral("Дом"),
          QStringLiteral("ZN\r\n[modbus]\r\nbaud=dokuz"), QStringLiteral("a\nb"), QStringLiteral("a\rb")}) {
        QVERIFY(!c.setText(S::cxcihazisim, bad));
        QCOMPARE(c.text(S::cxcihazisim), QStringLiteral("ZN580"));
    }
    // The counterpart: characters beyond ASCII are fine when Windows-1254 has them, as it does the
    // euro sign and the Turkish letters.
    QVERIFY(c.setText(S::cxcihazisim, QStringLiteral("€ İşçi")));
    QCOMPARE(c.text(S::cxcihazisim), QStringLiteral("€ İşçi"));
}

// main.cpp declares this function itself and passes it to runTestClasses, so a change of name or
// signature has to be made there too.
std::unique_ptr<QObject> makeDefaultsTests() {
    return std::make_unique<TestDefaults>();
}
#include "tst_defaults.moc"
