/*
 * Turns received bytes into reply plans. receive() cuts the bytes into lines; handle() logs and
 * parses each one, asks matchFault() whether a fault rule applies, and gets the reply from
 * answer(), which also changes the parameters. chunks() then splits the reply and gives each piece
 * its delay. Once a LineGone fault has struck, m_lineGone stays set and further input gets no
 * reply.
 */
#include "sim/simunit.h"

#include "config/values.h"
#include "text/cp1254.h"

namespace zn::sim {
namespace {

// What a line can pick up ahead of a reply.
const QByteArray kNoise = QByteArrayLiteral("~\r\n");
// A line longer than this without CR LF is noise; the unit forgets it rather than grow without bound.
constexpr qsizetype kMaxLine = 4096;

// Line noise: none of "<", ">", "[OK]", "[HATA]".
const QByteArray kGarbage = QByteArrayLiteral("\x15\xf0") + "ZN#80 ~?! " + QByteArrayLiteral("\xfe\xa8\r\n");
const QString kNotANumber = QStringLiteral("N/A");

// Accepts an optional minus and one to nine ASCII digits; nine at most, so toInt() cannot
// overflow. "007" gives 7, while "", "-" and "12a" give nothing.
std::optional<int> decimal(QStringView text) {
    qsizetype i = text.startsWith(u'-') ? 1 : 0;
    if (i == text.size() || text.size() - i > 9) return std::nullopt;
    for (qsizetype k = i; k < text.size(); ++k)
        if (!text[k].isDigit() || text[k].unicode() > u'9') return std::nullopt;
    return text.toInt();
}

bool valueFits(WireType type, const QString& v) {
    switch (type) {
    case WireType::Integer:
        return parseInteger(v).has_value();
    case WireType::Real:
        return parseReal(v, DecimalSeparator::Point).has_value();
    case WireType::Text:
        return !v.contains(u'<') && !v.contains(u'>') && !v.contains(u'\r') && !v.contains(u'\n');
    }
    return false;
}

// An empty number or value still gets its own line, so the fields after it keep their places for
// the receiver.
QByteArray reply(QStringView word, QStringView number, QStringView value, bool ok) {
    QString text = QStringLiteral("<ZN580\r\n");
    text += word;
    text += u"\r\n";
    text += number;
    text += u"\r\n";
    text += value;
    text += u"\r\n";
    text += ok ? u"[OK]>" : u"[HATA]>";
    if (auto bytes = cp1254::encode(text)) return *bytes;
    return text.toLatin1(); // only a value a test set with setValue can fall here
}

// A value that differs from v and is still of its kind: a number one more, a text with its first letter
// changed.
QString otherValue(const QString& v) {
    // The kind is judged from the text alone, integer first: "12" becomes "13" even for a text
    // parameter, and "ABC" becomes "XBC".
    if (const auto n = parseInteger(v)) return QString::number(qint64(*n) + 1);
    if (const auto r = parseReal(v, DecimalSeparator::Point)) return formatReal(*r + 1, u'.');
    if (v.isEmpty()) return QStringLiteral("X");
    return (v[0] == u'X' ? QStringLiteral("Y") : QStringLiteral("X")) + v.mid(1);
}

} // namespace

// Adding kBaudRate - 1 before the division rounds up: 18 bytes are 180000 / 38400 = 4.69, so 5 ms.
qint64 lineTimeMs(qint64 bytes) {
    const qint64 bitMs = bytes * kBitsPerByte * 1000;
    return (bitMs + kBaudRate - 1) / kBaudRate;
}

qint64 lineTimeUs(qint64 bytes) {
    const qint64 bitUs = bytes * kBitsPerByte * 1000000;
    return (bitUs + kBaudRate - 1) / kBaudRate;
}

namespace {
enum class Kind { Read, Write, Exit, Bad };
QStringView word(Kind k) {
    switch (k) {
    case Kind::Read:
        return u"OKU";
    case Kind::Write:
        return u"YAZ";
    case Kind::Exit:
        return u"EXIT";
    case Kind::Bad:
        break;
    }
    return u"?";
}
} // namespace

// Holds the number twice: as sent, for the reply to echo, and parsed, for the lookup. "007" finds
// parameter 7 but is echoed as "007".
struct SimUnit::Command {
    Kind kind = Kind::Bad;
    QString numberText;
    int number = -1; // -1 when numberText is no number
    QString value;
};

QString SimUnit::numberField(const Command& c) const {
    return m_numbered ? c.numberText : QString();
}

// m_stored copies m_params, so m_params has to stay declared ahead of it in the class.
SimUnit::SimUnit() : m_params(initialParameters()), m_stored(m_params) {}

QString SimUnit::value(int n) const {
    const auto it = m_params.constFind(n);
    return it == m_params.cend() ? QString() : it->value;
}

bool SimUnit::setValue(int n, const QString& text) {
    auto it = m_params.find(n);
    if (it == m_params.end()) return false;
    it->value = text;
    return true;
}

void SimUnit::addFault(const FaultRule& rule) {
    m_faults.append({rule, 0});
}

// Exchanges count from the unit's first logged line, not from this call: k = 2 drops the line at
// the third command ever received, k = 0 at the first.
void SimUnit::setLineGoneAfter(int k) {
    FaultRule rule;
    rule.fault = Fault::LineGone;
    rule.exchange = k + 1;
    m_faults.prepend({rule, 0}); // ahead of every other rule for that exchange
}

QList<ReplyPlan> SimUnit::receive(QByteArrayView bytes) {
    QList<ReplyPlan> plans;
    if (m_lineGone) return plans;
    m_pending.append(bytes);
    qsizetype end;
    // An unfinished line waits in m_pending for the next call, even when CR and LF arrive apart.
    // The flag is tested each time round because handle() may set it, and the lines after that get
    // no plan.
    while (!m_lineGone && (end = m_pending.indexOf("\r\n")) >= 0) {
        const QByteArray line = m_pending.left(end);
        m_pending.remove(0, end + 2);
        if (!line.isEmpty()) plans.append(handle(line));
    }
    // Measures only the unfinished rest; a longer line that came with its CR LF has been handled
    // above.
    if (m_pending.size() > kMaxLine) m_pending.clear();
    return plans;
}

// Returns the first rule in list order that applies, or null. A rule picks its commands by every,
// else by exchange number, else by parameter; only parameter rules count their uses. The pointer
// refers into m_faults, so it holds only until that list changes.
const FaultRule* SimUnit::matchFault(const Command& c) {
    const int exchange = exchanges();
    const auto param = m_params.constFind(c.number);
    const bool numericRead =
        c.kind == Kind::Read && param != m_params.cend() && param->readable && param->type != WireType::Text;
    for (ActiveRule& a : m_faults) {
        const FaultRule& r = a.rule;
        if (r.fault == Fault::NotANumber && !numericRead) continue;
        if (r.fault == Fault::WrongValue && c.kind != Kind::Write) continue;
        if (r.fault == Fault::Next && c.kind != Kind::Read) continue;
        if (r.every) return &r;
        if (r.exchange >= 1) {
            // Silent covers a run of exchanges: exchange 3 with count 2 matches 3 and 4. Other
            // faults match one exchange.
            const int span = r.fault == Fault::Silent ? r.count : 1;
            if (exchange >= r.exchange && exchange < r.exchange + span) return &r;
            continue;
        }
        if (c.kind != Kind::Read && c.kind != Kind::Write) continue;
        if (c.number != r.parameter) continue;
        if (r.fault == Fault::Silent && a.used >= r.count) continue;
        if (r.fault == Fault::LineGone && a.used >= 1) continue;
        // A count of 0 or less sets no limit for WrongValue, whereas for Silent it means the rule
        // does not apply.
        if (r.fault == Fault::WrongValue && r.count > 0 && a.used >= r.count) continue;
        ++a.used;
        return &r;
    }
    return nullptr;
}

QByteArray SimUnit::answer(const Command& c) {
    switch (c.kind) {
    case Kind::Exit:
        return reply(word(c.kind), u"", u"", true);
    case Kind::Bad:
        return reply(word(c.kind), u"", u"", false);
    case Kind::Read: {
        const auto it = m_params.constFind(c.number);
        if (it == m_params.cend() || !it->readable) return reply(word(c.kind), numberField(c), u"", false);
        return reply(word(c.kind), numberField(c), it->value, true);
    }
    case Kind::Write: {
        auto it = m_params.find(c.number);
        if (it == m_params.end() || !it->writable || !valueFits(it->type, c.value))
            return reply(word(c.kind), numberField(c), u"", false);
        it->value = c.value;
        // The new value is already in m_params, so the snapshot includes the value this very
        // command wrote.
        if (c.number == kEepromStoreParameter) {
            m_stored = m_params;
            ++m_stores;
        }
        return reply(word(c.kind), numberField(c), c.value, true);
    }
    }
    return {};
}

ReplyPlan SimUnit::handle(QByteArrayView line) {
    ReplyPlan plan;
    plan.command = line.toByteArray();
    if (m_lineGone) return plan;
    const QString text = cp1254::decode(line);
    // Logged before matchFault() runs, because exchanges() is the size of the log and has to
    // include this command.
    m_log.append(text);

    Command c;
    if (text == u"<EXIT>") {
        c.kind = Kind::Exit;
        ++m_exits;
    } else if (text.size() >= 7 && text.startsWith(u"<OKU;") && text.endsWith(u";>")) {
        c.kind = Kind::Read;
        // 7 is the length of "<OKU;" and ";>" together: "<OKU;822;>" has 10 characters, so 3 are
        // taken from position 5. The size test above keeps "<OKU;>" from matching with one
        // semicolon used twice.
        c.numberText = text.mid(5, text.size() - 7);
        ++m_reads;
    } else if (text.startsWith(u"<YAZ;") && text.endsWith(u'>') && text.indexOf(u';', 5) >= 0) {
        // Only the first semicolon after the number splits: "<YAZ;5;a;b>" writes "a;b" to
        // parameter 5.
        const qsizetype semi = text.indexOf(u';', 5);
        c.kind = Kind::Write;
        c.numberText = text.mid(5, semi - 5);
        c.value = text.mid(semi + 1, text.size() - semi - 2);
        ++m_writes;
    }
    c.number = decimal(c.numberText).value_or(-1);

    const FaultRule* rule = matchFault(c);
    plan.fault = rule ? rule->fault : Fault::None;
    QByteArray bytes;
    qint64 extraMs = 0;
    switch (plan.fault) {
    case Fault::LineGone:
        m_lineGone = true;
        plan.hangUp = true;
        return plan;
    // Returns before answer(), so a write met with silence is logged and counted but changes no
    // parameter. Hata leaves the parameters alone too.
    case Fault::Silent:
        return plan;
    case Fault::Hata:
        bytes = reply(word(c.kind), numberField(c), u"", false);
        break;
    case Fault::Garbage:
        // Called for its effect only: a write still takes hold although its reply is unreadable.
        answer(c);
        bytes = kGarbage;
        break;
    case Fault::NotANumber:
        bytes = reply(word(c.kind), numberField(c), kNotANumber, true);
        break;
    case Fault::Cut:
        bytes = answer(c);
        // A negative keepBytes drops just the last byte, the closing ">". Zero leaves no bytes and
        // so no chunks.
        bytes = rule->keepBytes < 0 ? bytes.chopped(1) : bytes.left(rule->keepBytes);
        break;
    case Fault::Late:
        bytes = answer(c);
        extraMs = rule->delayMs;
        break;
    case Fault::WrongValue: {
        Command other = c;
        // The changed value is both stored and echoed: writing "12" to a writable integer
        // parameter leaves "13" there.
        other.value = otherValue(c.value);
        bytes = answer(other);
        break;
    }
    case Fault::Noise:
        bytes = kNoise + answer(c);
        break;
    case Fault::Next: {
        Command next = c;
        next.number = c.number + 1;
        next.numberText = QString::number(next.number);
        bytes = answer(next);
        break;
    }
    case Fault::None:
        bytes = answer(c);
        break;
    }
    // The 2 is the CR LF that receive() cut off, which took line time as well.
    plan.chunks = chunks(bytes, line.size() + 2, extraMs);
    return plan;
}

QList<ReplyChunk> SimUnit::chunks(const QByteArray& bytes, qsizetype commandBytes, qint64 extraMs) const {
    QList<ReplyChunk> out;
    if (m_pacing == Pacing::Bytes) {
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            // Each delay is worked out from the total byte count, so rounding does not add up
            // along the reply. After a 10-byte command the first reply byte ends at 11 bytes, 2865
            // us, and its delayMs is 3.
            const qint64 us = extraMs * 1000 + lineTimeUs(commandBytes + i + 1);
            out.append({(us + 999) / 1000, bytes.mid(i, 1), us});
        }
        return out;
    }
    qsizetype from = 0;
    while (from < bytes.size()) {
        const qsizetype lf = bytes.indexOf("\r\n", from);
        // The last piece, such as "[OK]>", has no CR LF and runs to the end.
        const qsizetype to = lf < 0 ? bytes.size() : lf + 2;
        const qint64 delay = extraMs + (m_pacing == Pacing::Lines ? lineTimeMs(commandBytes + to) : 0);
        out.append({delay, bytes.mid(from, to - from)});
        from = to;
    }
    return out;
}

} // namespace zn::sim
