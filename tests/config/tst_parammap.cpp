// The unit's parameter numbers: every setting and cell has its own number and the right wire type.
#include "config/parammap.h"

#include <QMap>
#include <QTest>
#include <memory>

using namespace zn;

namespace {
WireType wireTypeOf(Kind k) {
    return k == Kind::Text || k == Kind::Code7 ? WireType::Text : WireType::Integer;
}
WireType wireTypeOf(FieldType t) {
    switch (t) {
    case FieldType::Text16:
        return WireType::Text;
    case FieldType::Real:
        return WireType::Real;
    default:
        return WireType::Integer;
    }
}

// How many times each number is used by a full transfer.
QMap<int, int> usedNumbers(bool tenPhones) {
    QMap<int, int> used;
    for (const TransferGroup& g : transferGroups()) {
        for (const ScalarParam& p : g.scalars)
            if (tenPhones || !p.tenPhonesOnly) ++used[p.number];
        if (g.isTable())
            for (int id = 1; id <= table(g.table).rows; ++id)
                for (const FieldParam& f : g.fields)
                    ++used[g.parameter(id, f)];
    }
    return used;
}

const TransferGroup& groupOf(Table t) {
    for (const TransferGroup& g : transferGroups())
        if (g.isTable() && g.table == t) return g;
    qFatal("no group for a table");
}
} // namespace

class TestParamMap : public QObject {
    Q_OBJECT
  private slots:
    void everyNumberUsedOnceOutsideTheGaps();
    void edgeParameters_data();
    void edgeParameters();
    void groupsWalkTheirEntriesInOrder_data();
    void groupsWalkTheirEntriesInOrder();
    void wireTypeAgreesWithTheValueKind();
    void passwordParametersAreTheSecretSettings();
};

void TestParamMap::everyNumberUsedOnceOutsideTheGaps() {
    QCOMPARE(usedNumbers(false).size(), 1296);
    QMap<int, int> used = usedNumbers(true);
    QCOMPARE(used.size(), 1300);
    for (auto it = used.cbegin(); it != used.cend(); ++it)
        QVERIFY2(it.value() == 1, qPrintable(QString::number(it.key())));
    used[kInfoParameter] += 1;
    used[kEepromStoreParameter] += 1;
    // Exactly 0, 10, 11, 18, 23-682 and 723-1360: the gaps 1-9, 12-17, 19-22 and 683-722 stay unused.
    QList<int> expected{0, 10, 11, 18};
    for (int n = 23; n <= 682; ++n)
        expected << n;
    for (int n = 723; n <= 1360; ++n)
        expected << n;
    QCOMPARE(used.keys(), expected);
    for (int n : used)
        QCOMPARE(n, 1);
}

void TestParamMap::edgeParameters_data() {
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("type");
    const int T = int(WireType::Text), I = int(WireType::Integer), R = int(WireType::Real);
    auto row = [](const char* tag, Table t, int id, const char* field, int number, int type) {
        QTest::newRow(tag) << int(t) << id << QString::fromLatin1(field) << number << type;
    };
    row("input alarm 1 durum", Table::tgalarm, 1, "durum", 23, I);
    row("input alarm 40 text", Table::tgalarm, 40, "metin", 421, T);
    row("input alarm 40 buzzer", Table::tgalarm, 40, "buzzer", 422, I);
    row("modbus alarm 1 register", Table::tmalarm, 1, "register", 423, I);
    row("modbus alarm 20 upper", Table::tmalarm, 20, "bdeger", 672, R);
    row("modbus alarm 20 lower", Table::tmalarm, 20, "kdeger", 674, R);
    row("modbus alarm 20 buzzer", Table::tmalarm, 20, "buzzer", 682, I);
    row("input 1 name", Table::tinputs, 1, "isim", 723, T);
    row("input 24 name", Table::tinputs, 24, "isim", 746, T);
    row("register 1 name", Table::tregister, 1, "isim", 747, T);
    row("register 1 multiplier", Table::tregister, 1, "carpan", 752, R);
    row("register 8 name", Table::tregister, 8, "isim", 796, T);
    row("register 8 offset", Table::tregister, 8, "offset", 802, R);
    row("scenario 1 number", Table::tsenaryo, 1, "senaryo", 829, I);
    row("scenario 128 pulse", Table::tsenaryo, 128, "pulsesure", 1340, I);
}

void TestParamMap::edgeParameters() {
    QFETCH(int, table);
    QFETCH(int, id);
    QFETCH(QString, field);
    QFETCH(int, number);
    QFETCH(int, type);
    const TransferGroup& g = groupOf(Table(table));
    const int index = fieldIndex(Table(table), QLatin1StringView(field.toLatin1()));
    QVERIFY(index > 0);
    for (const FieldParam& f : g.fields) {
        if (f.field != index) continue;
        QCOMPARE(g.parameter(id, f), number);
        QCOMPARE(int(f.type), type);
        return;
    }
    QFAIL("field not transferred");
}

void TestParamMap::groupsWalkTheirEntriesInOrder_data() {
    QTest::addColumn<int>("group");
    QTest::addColumn<QList<int>>("numbers"); // scalar groups: the numbers; table groups: row 1's numbers
    QTest::newRow("device") << 0 << QList<int>{822, 823, 824, 825, 826, 827, 828, 18, 10};
    QTest::newRow("modbus") << 1 << QList<int>{803, 804, 805, 806, 807, 808};
    QTest::newRow("phones") << 2 << QList<int>{1341, 1342, 1343, 1344, 1345, 1346, 1357, 1358, 1359, 1360};
    QTest::newRow("email") << 3 << QList<int>{1347, 1348, 1349, 1353, 1354, 1355, 1356, 1352, 1350, 1351};
    QTest::newRow("gsm alarm") << 4 << QList<int>{817, 818, 819, 820, 821};
    QTest::newRow("modbus error alarm") << 5 << QList<int>{809, 810, 811, 812, 816, 813, 814, 815};
    QTest::newRow("tinputs") << 6 << QList<int>{723};
    QTest::newRow("tgalarm") << 7 << QList<int>{23, 24, 25, 26, 27, 28, 29, 30, 31, 32};
    QTest::newRow("tmalarm") << 8
                             << QList<int>{423, 424, 425, 426, 427, 428, 429, 430, 431, 432, 433, 434, 435};
    QTest::newRow("tregister") << 9 << QList<int>{747, 748, 749, 750, 751, 752, 753};
    QTest::newRow("tsenaryo") << 10 << QList<int>{829, 830, 831, 832};
}

void TestParamMap::groupsWalkTheirEntriesInOrder() {
    QFETCH(int, group);
    QFETCH(QList<int>, numbers);
    QCOMPARE(int(transferGroups().size()), 11);
    const TransferGroup& g = transferGroups()[group];
    QList<int> actual;
    for (const ScalarParam& p : g.scalars)
        actual << p.number;
    if (g.isTable()) {
        QCOMPARE(QString(table(g.table).name), QString::fromLatin1(QTest::currentDataTag()));
        for (const FieldParam& f : g.fields)
            actual << g.parameter(1, f);
    }
    QCOMPARE(actual, numbers);
}

void TestParamMap::wireTypeAgreesWithTheValueKind() {
    QMap<int, int> settingUses;
    for (const TransferGroup& g : transferGroups()) {
        for (const ScalarParam& p : g.scalars) {
            ++settingUses[int(p.setting)];
            QVERIFY2(p.type == wireTypeOf(setting(p.setting).kind), setting(p.setting).name.data());
            QCOMPARE(p.tenPhonesOnly, p.number >= 1357);
        }
        if (!g.isTable()) continue;
        // Every field but id, in field order, at offsets 0, 1, 2...
        const auto fields = table(g.table).fields;
        QCOMPARE(g.fields.size(), fields.size() - 1);
        QCOMPARE(g.stride, int(g.fields.size()));
        for (size_t i = 0; i < g.fields.size(); ++i) {
            QCOMPARE(g.fields[i].offset, int(i));
            QCOMPARE(g.fields[i].field, int(i + 1));
            QVERIFY2(g.fields[i].type == wireTypeOf(fields[i + 1].type), fields[i + 1].name.data());
        }
    }
    QCOMPARE(settingUses.size(), kSettingCount);
    for (int uses : settingUses)
        QCOMPARE(uses, 1);
}

// The terminal echo masks the parameters that carry a secret setting, and no other (no table cell, no
// parameter outside the map).
void TestParamMap::passwordParametersAreTheSecretSettings() {
    QList<int> passwords;
    for (int n = -1; n <= 2000; ++n)
        if (isPasswordParameter(n)) passwords.append(n);
    QCOMPARE(passwords, (QList<int>{823, 828, 1351}));
}

std::unique_ptr<QObject> makeParamMapTests() {
    return std::make_unique<TestParamMap>();
}
#include "tst_parammap.moc"
