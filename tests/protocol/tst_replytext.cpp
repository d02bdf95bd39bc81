/*
 * Checks the reply-text helpers of namespace zn against tables of input and expected output. Qt
 * Test calls each slot ending in _data first, then the slot of the same name once per row, where
 * QFETCH takes the row's values by column name. A row is thus the whole case, and the tests share
 * no state. makeReplyTextTests hands the class out as a plain QObject.
 */
#include "protocol/replytext.h"

#include <QTest>
#include <memory>

using namespace zn;

class TestReplyText : public QObject {
    Q_OBJECT
  private slots:
    void split_data();
    void split();
    void strSuz_data();
    void strSuz();
    void filterStr_data();
    void filterStr();
    void isInteger_data();
    void isInteger();
    void maskValueField_data();
    void maskValueField();
};

void TestReplyText::split_data() {
    // Each row must stream its values in this order and with these exact types, hence QChar(u';')
    // below; Qt Test stores a plain string literal as a QString.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("delimiter");
    QTest::addColumn<QStringList>("fields");
    const QChar cr(u'\r');
    QTest::newRow("reply") << "<ZN580\rOKU\r822\rCihaz 1\r[OK]>" << cr
                           << QStringList{"ZN580", "OKU", "822", "Cihaz 1", "[OK]"};
    QTest::newRow("brackets anywhere") << "<a<b\r>c>" << cr << QStringList{"ab", "c"};
    // The text is trimmed once as a whole, then cut: "a \r b" remains and gives "a " and " b".
    QTest::newRow("outer blanks trimmed, inner kept") << " \r\n a \r b \t" << cr << QStringList{"a ", " b"};
    QTest::newRow("empty middle field") << "a\r\rb" << cr << QStringList{"a", "", "b"};
    QTest::newRow("trailing CR is trimmed first") << "a\rb\r" << cr << QStringList{"a", "b"};
    // Unlike CR, a semicolon is not a blank, so trimming leaves it and an empty last field follows
    // it.
    QTest::newRow("delimiter at the very end") << "a;b;" << QChar(u';') << QStringList{"a", "b", ""};
    // Nothing is left without the brackets, which gives no fields rather than one empty field.
    QTest::newRow("empty") << "<>" << cr << QStringList{};
    QTest::newRow("quoted field") << "\"a\rb\"\rc" << cr << QStringList{"a\rb", "c"};
    QTest::newRow("doubled quotes") << "\"say \"\"hi\"\"\"\rx" << cr << QStringList{"say \"hi\"", "x"};
    // A closing quote ends its field even with no delimiter after it, so "rest" becomes a field of
    // its own.
    QTest::newRow("text after closing quote") << "\"q\"rest\rx" << cr << QStringList{"q", "rest", "x"};
    QTest::newRow("unclosed quote") << "\"abc" << cr << QStringList{"abc"};
}

void TestReplyText::split() {
    QFETCH(QString, text);
    QFETCH(QChar, delimiter);
    QFETCH(QStringList, fields);
    // The old entry shows that Split replaces the list's content instead of appending to it.
    QStringList list{"stale"};
    Split(delimiter, text, list);
    QCOMPARE(list, fields);
}

void TestReplyText::strSuz_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("stop");
    QTest::addColumn<QString>("result");
    // An empty start marker means the beginning of the text.
    QTest::newRow("before first blank") << "230 V"
                                        << ""
                                        << " "
                                        << "230";
    QTest::newRow("no blank") << "230"
                              << ""
                              << " "
                              << "";
    QTest::newRow("between markers") << "a[x]b"
                                     << "["
                                     << "]"
                                     << "x";
    QTest::newRow("start missing") << "abc"
                                   << "["
                                   << "]"
                                   << "";
    QTest::newRow("stop missing") << "a[xb"
                                  << "["
                                  << "]"
                                  << "";
}

void TestReplyText::strSuz() {
    QFETCH(QString, text);
    QFETCH(QString, start);
    QFETCH(QString, stop);
    QFETCH(QString, result);
    QCOMPARE(str_suz(text, start, stop), result);
}

void TestReplyText::filterStr_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sent");
    QTest::newRow("turkish letters") << "Çağrı Işık Ğüşöİ"
                                     << "Cagri Isik GusoI";
    QTest::newRow("markers and underscore dropped") << "<a_b>"
                                                    << "ab";
    QTest::newRow("kept punctuation") << " !*+,-.;?@"
                                      << " !*+,-.;?@";
    QTest::newRow("dropped punctuation") << "\"#$%&'()/:<=>[\\]^_`{|}~\x7f"
                                         << "";
    // Only the Turkish letters are turned into plain ones: é is dropped, not made e.
    QTest::newRow("control and high characters") << "a\tb\r\nc\u00e9\u20ac"
                                                 << "abc";
    QTest::newRow("digits and letters") << "AZaz09"
                                        << "AZaz09";
}

void TestReplyText::filterStr() {
    QFETCH(QString, text);
    QFETCH(QString, sent);
    QCOMPARE(FilterStr(text), sent);
}

void TestReplyText::isInteger_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("decimal") << "230" << true;
    QTest::newRow("signed") << "-5" << true;
    QTest::newRow("dollar hex") << "$1F" << true;
    QTest::newRow("0x hex") << "0x1F" << true;
    QTest::newRow("0X hex") << "0X1F" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("letters") << "abc" << false;
    // One above the largest signed 32-bit value, 2147483647; the next row is the smallest one and
    // still fits.
    QTest::newRow("out of range") << "2147483648" << false;
    QTest::newRow("lowest") << "-2147483648" << true;
    QTest::newRow("blank inside") << "2 3" << false;
}

void TestReplyText::isInteger() {
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QCOMPARE(IsInteger(text), accepted);
}

void TestReplyText::maskValueField_data() {
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("shown");
    // The fourth field is masked with eight asterisks whatever its length: seven digits here, two
    // letters in the next row.
    QTest::newRow("crlf reply") << "<Z\r\nOKU\r\n823\r\n1234567\r\n[OK]>"
                                << "<Z\r\nOKU\r\n823\r\n********\r\n[OK]>";
    // The leading line break must not count as a field, or the mask would fall on N instead of pw.
    QTest::newRow("leading blanks before first field") << "\r\n<Z\rO\rN\rpw>"
                                                       << "\r\n<Z\rO\rN\r********>";
    QTest::newRow("no value field") << "<Z\r\n[HATA]>"
                                    << "<Z\r\n[HATA]>";
}

void TestReplyText::maskValueField() {
    QFETCH(QString, reply);
    QFETCH(QString, shown);
    // The zn:: is needed: inside the class the bare name finds this slot, which takes no arguments
    // and hides the function under test.
    QCOMPARE(zn::maskValueField(reply), shown);
}

std::unique_ptr<QObject> makeReplyTextTests() {
    return std::make_unique<TestReplyText>();
}

#include "tst_replytext.moc"
