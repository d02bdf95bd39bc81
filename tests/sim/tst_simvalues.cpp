// The values a simulated unit starts with: within every range and lookup list, and different from the
// tool's reset values, so a read of the whole unit visibly replaces every setting and every cell.
#include "simtest.h"

#include "config/defaults.h"
#include "config/values.h"

#include <QTest>
#include <memory>

using namespace zn;
using namespace Qt::StringLiterals;

namespace {

// The characters the tool's text filter lets through: a value made of them is written back unchanged.
bool survivesTheTextFilter(const QString& text) {
    // Only these ASCII characters pass, so letters such as Ç fail, and so do semicolons and angle
    // brackets. An empty text passes.
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        const bool ok = (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
                        QStringView(u" !*+,-.;?@").contains(ch);
        if (!ok) return false;
    }
    return true;
}

// The list may depend on the phone flag, so the value must be found in both forms of it to be
// valid whichever applies.
bool inLookup(Lookup l, int v) {
    return findItem(resolvePhone(l, false), v) != nullptr && findItem(resolvePhone(l, true), v) != nullptr;
}

} // namespace

// The defaults are filled once before the tests run, and the shared unit is only read, so the
// tests do not depend on their order. A test that sends commands takes a unit of its own.
class SimValuesTests : public QObject {
    Q_OBJECT

    Configuration m_defaults;
    sim::SimUnit m_unit;

    // A failing QVERIFY2 returns from this helper only, not from the test that called it. Callers
    // must therefore check currentTestFailed() afterwards, or they would carry on after a failure.
    void checkNumber(int n, const QString& where, Kind kind, int min, int max, Lookup l,
                     const QVariant& reset) {
        const auto v = parseInteger(m_unit.value(n));
        QVERIFY2(v, qPrintable(where));
        // For a lookup the list alone decides, and min and max are ignored.
        if (kind == Kind::Lookup)
            QVERIFY2(inLookup(l, *v), qPrintable(where));
        else
            QVERIFY2(*v >= min && *v <= max, qPrintable(where));
        QVERIFY2(*v != reset.toInt(), qPrintable(where + u" equals its reset value"_s));
    }

  private slots:
    // Qt Test calls this once, before the first test function, so every test finds the reset
    // values ready.
    void initTestCase() { Yeni(m_defaults, QString(kFactoryDevicePassword)); }

    void settingsAreValidAndDifferFromTheirResetValues() {
        for (const TransferGroup& g : transferGroups()) {
            for (const ScalarParam& p : g.scalars) {
                const SettingDef& def = setting(p.setting);
                const QString where =
                    QStringLiteral("%1 (%2) = '%3'").arg(def.name).arg(p.number).arg(m_unit.value(p.number));
                if (p.type == WireType::Integer) {
                    checkNumber(p.number, where, def.kind, def.min, def.max, def.lookup,
                                m_defaults.value(p.setting));
                    if (QTest::currentTestFailed()) return;
                    continue;
                }
                // Every setting whose wire type is not Integer is checked as text from here on.
                const QString v = m_unit.value(p.number);
                QVERIFY2(v.size() <= def.maxLength, qPrintable(where));
                QVERIFY2(v != m_defaults.text(p.setting), qPrintable(where + u" equals its reset value"_s));
                QVERIFY2(survivesTheTextFilter(v), qPrintable(where));
                // A code must be exactly seven characters long and also parse as an integer; the
                // size alone would let letters through.
                if (def.kind == Kind::Code7) QVERIFY2(v.size() == 7 && parseInteger(v), qPrintable(where));
            }
        }
    }

    void cellsAreValidAndDifferFromTheirResetValues() {
        for (const TransferGroup& g : transferGroups()) {
            if (!g.isTable()) continue;
            const TableDef& t = table(g.table);
            for (int id = 1; id <= t.rows; ++id) {
                for (const FieldParam& f : g.fields) {
                    const int n = g.parameter(id, f);
                    const FieldDef& def = t.fields[f.field];
                    // Rows are numbered from 1 on the wire but from 0 in the configuration, so row
                    // 1 is compared with cell row 0.
                    const QVariant reset = m_defaults.cell(g.table, id - 1, f.field);
                    const QString v = m_unit.value(n);
                    const QString where = QStringLiteral("%1.%2 row %3 (%4) = '%5'")
                                              .arg(t.name, def.name)
                                              .arg(id)
                                              .arg(n)
                                              .arg(v);
                    switch (def.type) {
                    case FieldType::Text16: {
                        // The listed parameters must exceed the table's text length and all others
                        // must fit in it, so a long value that is not listed fails, as does a
                        // listed one that is short.
                        const bool long_ = std::find(std::begin(sim::kLongTextParameters),
                                                     std::end(sim::kLongTextParameters),
                                                     n) != std::end(sim::kLongTextParameters);
                        QVERIFY2(long_ ? v.size() > kTableTextLength : v.size() <= kTableTextLength,
                                 qPrintable(where));
                        // Only the part that fits the table is compared: a long text that differed
                        // from the reset value beyond that length alone would look unchanged
                        // there.
                        QVERIFY2(v.left(kTableTextLength) != reset.toString(),
                                 qPrintable(where + u" equals its reset value"_s));
                        QVERIFY2(survivesTheTextFilter(v), qPrintable(where));
                        break;
                    }
                    case FieldType::Real: {
                        // Reals are read with a point as the decimal separator, as in "75.25".
                        // They are compared with the reset value, but no range is checked.
                        const auto d = parseReal(v, DecimalSeparator::Point);
                        QVERIFY2(d, qPrintable(where));
                        QVERIFY2(*d != reset.toDouble(), qPrintable(where + u" equals its reset value"_s));
                        break;
                    }
                    case FieldType::Int16:
                    case FieldType::Int32: {
                        int min = def.min, max = def.max;
                        // A cell that refers to another table holds a row number of it, so the
                        // valid range is 1 to that table's row count, in place of the field's own
                        // limits.
                        if (def.referencesTable) min = 1, max = table(def.references).rows;
                        checkNumber(n, where, def.kind, min, max, def.lookup, reset);
                        if (QTest::currentTestFailed()) return;
                        break;
                    }
                    }
                }
            }
        }
    }

    void longTextCellsAreTheDocumentedOnes() {
        // Walks the list itself, so an entry that no table field maps to is checked as well; the
        // cell test would pass over it.
        for (int n : sim::kLongTextParameters)
            QVERIFY2(m_unit.value(n).size() > kTableTextLength, qPrintable(QString::number(n)));
    }

    void infoIsReadOnlyAndStoreWriteOnly() {
        QCOMPARE(m_unit.value(kInfoParameter), QString(sim::kFirmwareInfo));
        // A separate unit takes the commands, which leaves the shared one as it started.
        sim::SimUnit unit;
        QVERIFY(askBytes(unit, "<YAZ;11;x>").contains("[HATA]"));
        QVERIFY(askBytes(unit, "<OKU;0;>").contains("[HATA]"));
    }
};

std::unique_ptr<QObject> makeSimValuesTests() {
    return std::make_unique<SimValuesTests>();
}

#include "tst_simvalues.moc"
