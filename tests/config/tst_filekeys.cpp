// The configuration file's sections and keys: order, counts, no clashes, and a form that fits each value.
#include "config/filekeys.h"

#include <QMap>
#include <QSet>
#include <QTest>
#include <memory>
#include <numeric>

using namespace zn;

namespace {
// States separately which form suits each kind of value, so the key tables are checked against a
// second source. The switch has no default label, which lets a compiler warn when a new Kind is
// not handled.
FileForm formOf(Kind k) {
    switch (k) {
    case Kind::Text:
        return FileForm::Text;
    case Kind::Code7:
        return FileForm::Code7;
    case Kind::Integer:
        return FileForm::Whole;
    case Kind::Lookup:
        return FileForm::Lookup;
    case Kind::Real:
        return FileForm::Real;
    }
    // Reached only by a value that is none of the listed kinds; without it the function could end
    // without returning anything.
    return FileForm::Text;
}
} // namespace

// Checks the static tables that describe the file, first the sections of single settings, then the
// sections that repeat their keys for each table row. A change to a setting, a field or a row
// count usually has to be followed here.
class TestFileKeys : public QObject {
    Q_OBJECT
  private slots:
    void elevenSectionsInOrderWithTheirKeyCounts();
    void noKeyTwiceWithinASection();
    void everySettingAndFieldOnceWithAFittingForm();
    void defaultsBuildTheirTexts();
};

void TestFileKeys::elevenSectionsInOrderWithTheirKeyCounts() {
    QStringList names;
    QList<int> counts;
    for (const ScalarSection& s : scalarSections()) {
        names << QString(s.name);
        counts << int(s.keys.size());
    }
    for (const TableSection& s : tableSections()) {
        names << QString(s.name);
        // A table section writes its keys once per row: tgalarm has 10 keys and 40 rows, which
        // makes 400.
        counts << int(s.keys.size()) * table(s.table).rows;
    }
    QCOMPARE(names, (QStringList{"cihaz", "modbus", "telefon", "email", "gsmalarm", "hataalarm", "giris",
                                 "girisalarm", "modbusalarm", "register", "senaryo"}));
    QCOMPARE(counts, (QList<int>{9, 6, 10, 10, 5, 8, 24, 400, 260, 56, 512}));
    // 48 single settings and 1252 table values.
    QCOMPARE(std::accumulate(counts.begin(), counts.end(), 0), 1300);
    // The order in the file is not that of the Table enum: tregister comes fourth here but second
    // there.
    QCOMPARE(tableSections()[0].table, Table::tinputs);
    QCOMPARE(tableSections()[1].table, Table::tgalarm);
    QCOMPARE(tableSections()[2].table, Table::tmalarm);
    QCOMPARE(tableSections()[3].table, Table::tregister);
    QCOMPARE(tableSections()[4].table, Table::tsenaryo);
}

void TestFileKeys::noKeyTwiceWithinASection() {
    QSet<QString> sections;
    // Names are compared in lower case, so two that differ only in case count as a clash.
    auto fold = [](QString s) { return s.toLower(); };
    for (const ScalarSection& s : scalarSections()) {
        QVERIFY(!sections.contains(fold(s.name)));
        sections << fold(s.name);
        QSet<QString> keys;
        for (const ScalarKey& k : s.keys) {
            QVERIFY2(!keys.contains(fold(k.key)), k.key.data());
            keys << fold(k.key);
        }
    }
    for (const TableSection& s : tableSections()) {
        QVERIFY(!sections.contains(fold(s.name)));
        sections << fold(s.name);
        QSet<QString> keys;
        for (int id = 1; id <= table(s.table).rows; ++id)
            for (const TableKey& k : s.keys) {
                const QString key = fold(k.word) + QString::number(id);
                QVERIFY2(!keys.contains(key), qPrintable(key)); // "isim1"+"1" against "isim11" and the like
                keys << key;
            }
    }
}

void TestFileKeys::everySettingAndFieldOnceWithAFittingForm() {
    QMap<int, int> settingUses;
    for (const ScalarSection& s : scalarSections())
        for (const ScalarKey& k : s.keys) {
            ++settingUses[int(k.setting)];
            QVERIFY2(k.form == formOf(setting(k.setting).kind), k.key.data());
        }
    // As many different settings as exist, each used once: none is missing and none is written
    // twice.
    QCOMPARE(settingUses.size(), kSettingCount);
    for (int uses : settingUses)
        QCOMPARE(uses, 1);

    for (const TableSection& s : tableSections()) {
        const auto fields = table(s.table).fields;
        QCOMPARE(s.keys.size(), fields.size() - 1); // every field but id, in field order
        // The keys leave out the id, so key i belongs to field i + 1.
        for (size_t i = 0; i < s.keys.size(); ++i) {
            QCOMPARE(s.keys[i].field, int(i + 1));
            QCOMPARE(QString(s.keys[i].word), QString(fields[i + 1].name));
            QVERIFY2(s.keys[i].form == formOf(fields[i + 1].kind), s.keys[i].word.data());
        }
    }
}

// The number passed in is built into the text, with or without a space as each key defines it.
// These texts are separate from the reset values: input 24 is "Giriş 24" here, but "Giris 24" in
// tst_defaults.cpp.
void TestFileKeys::defaultsBuildTheirTexts() {
    const QString password = QStringLiteral("1234567");
    // This default is the password handed in by the caller, not a fixed text, and the number 0
    // leaves no trace in it.
    QCOMPARE(defaultText(scalarSections()[0].keys[1].def, 0, password), password);
    QCOMPARE(defaultText(tableSections()[1].keys[8].def, 7, password), QStringLiteral("Giriş Alarm7"));
    QCOMPARE(defaultText(tableSections()[2].keys[11].def, 7, password), QStringLiteral("Alarm 7"));
    QCOMPARE(defaultText(tableSections()[3].keys[0].def, 3, password), QStringLiteral("Register3"));
    QCOMPARE(defaultText(tableSections()[0].keys[0].def, 24, password), QStringLiteral("Giriş 24"));
}

std::unique_ptr<QObject> makeFileKeysTests() {
    return std::make_unique<TestFileKeys>();
}
#include "tst_filekeys.moc"
