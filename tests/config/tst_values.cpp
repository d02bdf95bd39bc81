// Numbers as text: what the reader accepts, and reals written in the general form with 15 digits.
#include "config/localeguard.h"
#include "config/values.h"

#include <QRandomGenerator>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace zn;

class TestValues : public QObject {
    Q_OBJECT
  private slots:
    void parseInteger_data();
    void parseInteger();
    void parseReal_data();
    void parseReal();
    void formatReal_data();
    void formatReal();
    void formattedRealReadsBackRoundedToFifteenDigits();
    void regionalSeparatorFollowsTheDefaultLocale_data();
    void regionalSeparatorFollowsTheDefaultLocale();
    void errorTexts();
    void valueText_data();
    void valueText();
};

void TestValues::parseInteger_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");
    auto good = [](const char* t, int v) { QTest::newRow(t) << QString::fromUtf8(t) << true << v; };
    auto bad = [](const char* tag, const char* t) {
        QTest::newRow(tag) << QString::fromUtf8(t) << false << 0;
    };
    good("5", 5);
    good("-5", -5);
    good("+5", 5);
    good("007", 7);
    good("$1F", 31);
    good("0x1F", 31);
    good("0X1f", 31);
    good("-$10", -16);
    good("2147483647", 2147483647);
    good("-2147483648", std::numeric_limits<int>::min());
    good("0x7FFFFFFF", 2147483647);
    bad("decimal point", "1.0");
    bad("leading blank", " 5");
    bad("trailing blank", "5 ");
    bad("empty", "");
    bad("past the top", "2147483648");
    bad("past the bottom", "-2147483649");
    bad("hex past the top", "0x80000000");
    bad("sign alone", "-");
    bad("two signs", "--5");
    bad("hex prefix alone", "0x");
    bad("dollar alone", "$");
    bad("exponent", "1e3");
    bad("group separator", "1,000");
    bad("not hex", "0x1G");
    bad("hex letters without prefix", "1F");
    bad("arabic-indic digit", "٣");
    bad("fullwidth digit", "１");
    bad("word", "abc");
}

void TestValues::parseInteger() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, value);
    const auto n = zn::parseInteger(text);
    QCOMPARE(n.has_value(), ok);
    if (ok) QCOMPARE(*n, value);
}

void TestValues::parseReal_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("commaToo");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    auto row = [](const char* tag, const char* t, bool comma, bool ok, double v) {
        QTest::newRow(tag) << QString::fromUtf8(t) << comma << ok << v;
    };
    row("point", "2.5", false, true, 2.5);
    row("point where comma allowed", "2.5", true, true, 2.5);
    row("comma", "2,5", true, true, 2.5);
    row("comma where only point", "2,5", false, false, 0);
    row("whole", "1", false, true, 1);
    row("negative", "-0.25", false, true, -0.25);
    row("plus", "+3", false, true, 3);
    row("no integer part", ".5", false, true, 0.5);
    row("no fraction", "5.", false, true, 5);
    row("exponent", "1E15", false, true, 1e15);
    row("small exponent", "1,5E-6", true, true, 1.5e-6);
    row("exponent with plus", "2e+3", false, true, 2000);
    row("semicolon", "2;5", true, false, 0);
    row("two separators", "1.2.3", true, false, 0);
    row("point and comma", "1.234,5", true, false, 0);
    row("empty", "", true, false, 0);
    row("blank", " 1", true, false, 0);
    row("exponent without digits", "1e", true, false, 0);
    row("exponent alone", "e5", true, false, 0);
    row("separator alone", ".", true, false, 0);
    row("infinity", "inf", true, false, 0);
    row("not a number", "nan", true, false, 0);
    row("overflow", "1e400", true, false, 0);
    row("hex", "0x10", true, false, 0);
}

void TestValues::parseReal() {
    QFETCH(QString, text);
    QFETCH(bool, commaToo);
    QFETCH(bool, ok);
    QFETCH(double, value);
    const auto d = zn::parseReal(text, commaToo ? DecimalSeparator::PointOrComma : DecimalSeparator::Point);
    QCOMPARE(d.has_value(), ok);
    if (ok) QCOMPARE(*d, value);
}

void TestValues::formatReal_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("point");
    QTest::addColumn<QString>("comma");
    auto row = [](const char* tag, double v, const char* p, const char* c) {
        QTest::newRow(tag) << v << QString(p) << QString(c);
    };
    row("2.5", 2.5, "2.5", "2,5");
    row("whole", 1.0, "1", "1");
    row("zero", 0.0, "0", "0");
    row("negative zero", -0.0, "0", "0");
    row("negative", -2.5, "-2.5", "-2,5");
    row("hundred", 100.0, "100", "100");
    row("fifteen digits plain", 1e14, "100000000000000", "100000000000000");
    row("1E15", 1e15, "1E15", "1E15");
    row("rounds up to 1E15", 999999999999999.9, "1E15", "1E15");
    row("large", 123456789012345678.0, "1.23456789012346E17", "1,23456789012346E17");
    row("1.5E-6", 1.5e-6, "1.5E-6", "1,5E-6");
    row("0.00001 stays plain", 0.00001, "0.00001", "0,00001");
    row("below 0.00001", 0.0000099, "9.9E-6", "9,9E-6");
    row("0.1+0.2", 0.1 + 0.2, "0.3", "0,3");
    row("a third", 1.0 / 3.0, "0.333333333333333", "0,333333333333333");
    row("two thirds round", 2.0 / 3.0, "0.666666666666667", "0,666666666666667");
    row("huge", 1.5e300, "1.5E300", "1,5E300");
    row("tiny negative", -1e-300, "-1E-300", "-1E-300");
    row("smallest denormal", 4.9406564584124654e-324, "4.94065645841247E-324", "4,94065645841247E-324");
    // Rounded to 15 digits the largest doubles would overflow when read back: they stay just below.
    row("largest", 1.7976931348623157e308, "1.79769313486231E308", "1,79769313486231E308");
    row("largest negative", -1.7976931348623157e308, "-1.79769313486231E308", "-1,79769313486231E308");
}

void TestValues::formatReal() {
    QFETCH(double, value);
    QFETCH(QString, point);
    QFETCH(QString, comma);
    QCOMPARE(zn::formatReal(value, u'.'), point);
    QCOMPARE(zn::formatReal(value, u','), comma);
    QVERIFY(zn::parseReal(point, DecimalSeparator::Point)); // whatever is written reads back
    QVERIFY(zn::parseReal(comma, DecimalSeparator::PointOrComma));
}

void TestValues::formattedRealReadsBackRoundedToFifteenDigits() {
    QRandomGenerator rng(1254);
    for (int i = 0; i < 20000; ++i) {
        const double mantissa = rng.generateDouble() * 10.0 - 5.0;
        const double value = mantissa * std::pow(10.0, rng.bounded(-320, 300));
        if (!std::isfinite(value)) continue;
        // The C library's rounding of the exact binary value to 15 digits is the reference.
        char reference[40];
        std::snprintf(reference, sizeof reference, "%.14e", value);
        const double expected = std::strtod(reference, nullptr);
        for (QChar sep : {QChar(u'.'), QChar(u',')}) {
            const QString text = zn::formatReal(value, sep);
            const auto back = zn::parseReal(text, DecimalSeparator::PointOrComma);
            QVERIFY2(back && *back == expected,
                     qPrintable(QStringLiteral("%1 -> %2").arg(value, 0, 'g', 17).arg(text)));
            QVERIFY(!text.contains(u'e')); // the exponent mark is always a capital E
        }
    }
}

void TestValues::regionalSeparatorFollowsTheDefaultLocale_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("regional"); // the locale's own decimal sign
    QTest::addColumn<QChar>("written");
    QTest::newRow("Turkish") << DefaultLocale::turkish() << "," << QChar(u',');
    QTest::newRow("C") << DefaultLocale::c() << "." << QChar(u'.');
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "," << QChar(u',');
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << "." << QChar(u'.');
    // Signs that Windows-1254 cannot carry: the point is written instead.
    const QString arabicSign(QChar(0x066B));
    QTest::newRow("Persian") << QLocale(QLocale::Persian, QLocale::Iran) << arabicSign << QChar(u'.');
    QTest::newRow("Arabic, Egypt") << QLocale(QLocale::Arabic, QLocale::Egypt) << arabicSign << QChar(u'.');
    QTest::newRow("Arabic, Saudi Arabia")
        << QLocale(QLocale::Arabic, QLocale::SaudiArabia) << arabicSign << QChar(u'.');
}

void TestValues::regionalSeparatorFollowsTheDefaultLocale() {
    QFETCH(QLocale, locale);
    QFETCH(QString, regional);
    QFETCH(QChar, written);
    DefaultLocale guard(locale);
    QCOMPARE(QLocale().decimalPoint(), regional);
    QCOMPARE(regionalDecimalSeparator(), written);
}

void TestValues::errorTexts() {
    QCOMPARE(notAnIntegerText(QStringLiteral("abc")), QStringLiteral("'abc' is not a valid integer value"));
    QCOMPARE(notARealText(QStringLiteral("2;5")),
             QStringLiteral("'2;5' is not a valid floating point value"));
}

// One value as text, as the file, the comparison, the listing and the grids write it: each kind, the
// separator of a real, names for numbers (a lookup's items, the rows a reference points at) and a password.
void TestValues::valueText_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("names"); // "", "boolean", "phones10", "phones6" or "rows"
    QTest::addColumn<bool>("masked");
    QTest::addColumn<QString>("text");
    auto row = [](const char* tag, QVariant v, Kind k, const char* sep, const char* names, bool masked,
                  const char* text) {
        QTest::newRow(tag) << v << int(k) << QString::fromLatin1(sep) << QString::fromLatin1(names) << masked
                           << QString::fromUtf8(text);
    };
    const QVariant null;
    row("text", QStringLiteral("ön Kapı"), Kind::Text, ".", "", false, "ön Kapı");
    row("text empty", QString(), Kind::Text, ".", "", false, "");
    row("text null", null, Kind::Text, ".", "", false, "");
    row("text blanks kept", QStringLiteral(" a "), Kind::Text, ".", "", false, " a ");
    row("code7", QStringLiteral("0012345"), Kind::Code7, ".", "", false, "0012345");
    row("integer", 60000, Kind::Integer, ",", "", false, "60000");
    row("integer negative", -32768, Kind::Integer, ".", "", false, "-32768");
    row("integer null", null, Kind::Integer, ".", "", false, "");
    row("integer names its row", 3, Kind::Integer, ".", "rows", false, "Arka Kapı");
    row("integer row without a name", 4, Kind::Integer, ".", "rows", false, "");
    row("integer no such row", 99, Kind::Integer, ".", "rows", false, "99");
    row("lookup described", 1, Kind::Lookup, ".", "boolean", false, "Evet");
    row("lookup zero described", 0, Kind::Lookup, ".", "boolean", false, "Hayır");
    row("lookup unknown value", 5, Kind::Lookup, ".", "boolean", false, "5");
    row("lookup negative unknown", -1, Kind::Lookup, ".", "boolean", false, "-1");
    row("lookup by number (file)", 1, Kind::Lookup, ".", "", false, "1");
    row("lookup null", null, Kind::Lookup, ".", "boolean", false, "");
    row("phone ten phones", 8, Kind::Lookup, ".", "phones10", false, "Telefon 7");
    row("phone six phones", 8, Kind::Lookup, ".", "phones6", false, "8");
    row("phone all", 7, Kind::Lookup, ".", "phones6", false, "Hepsi");
    row("real point", 0.25, Kind::Real, ".", "", false, "0.25");
    row("real comma", 0.25, Kind::Real, ",", "", false, "0,25");
    row("real negative comma", -1.5, Kind::Real, ",", "", false, "-1,5");
    row("real whole", 3.0, Kind::Real, ",", "", false, "3");
    row("real zero", 0.0, Kind::Real, ",", "", false, "0");
    row("real large", 1e15, Kind::Real, ".", "", false, "1E15");
    row("real small comma", 1.5e-6, Kind::Real, ",", "", false, "1,5E-6");
    row("real fifteen digits", 0.1 + 0.2, Kind::Real, ".", "", false, "0.3");
    row("real null", null, Kind::Real, ",", "", false, "");
    row("secret text", QStringLiteral("gizli"), Kind::Text, ".", "", true, "********");
    row("secret empty", QString(), Kind::Text, ".", "", true, "********");
    row("secret null", null, Kind::Text, ".", "", true, "********");
    row("secret code7", QStringLiteral("1234567"), Kind::Code7, ".", "", true, "********");
}

void TestValues::valueText() {
    QFETCH(QVariant, value);
    QFETCH(int, kind);
    QFETCH(QString, separator);
    QFETCH(QString, names);
    QFETCH(bool, masked);
    QFETCH(QString, text);
    ValueFormat format{separator.front(), {}, masked};
    if (names == u"boolean") format.name = lookupNames(Lookup::ic_boolean, true);
    if (names == u"phones10") format.name = lookupNames(Lookup::Phone, true);
    if (names == u"phones6") format.name = lookupNames(Lookup::Phone, false);
    if (names == u"rows")
        format.name = [](int id) -> std::optional<QString> {
            if (id == 3) return QStringLiteral("Arka Kapı");
            if (id == 4) return QString();
            return std::nullopt;
        };
    QCOMPARE(zn::valueText(value, Kind(kind), format), text);
}

std::unique_ptr<QObject> makeValuesTests() {
    return std::make_unique<TestValues>();
}
#include "tst_values.moc"
