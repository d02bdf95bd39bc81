#include "protocol/exchange.h"

#include "config/parammap.h"
#include "protocol/replytext.h"
#include "text/cp1254.h"

namespace zn {
namespace {

const QString kCommError = QStringLiteral("!!\tZN580 ILETISIM HATA");

// Characters below a space (and DEL) as escapes, so a log line shows what the line carried.
QString escapedNoise(QStringView text) {
    QString out;
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'\r':
            out += QStringLiteral("\\r");
            break;
        case u'\n':
            out += QStringLiteral("\\n");
            break;
        case u'\t':
            out += QStringLiteral("\\t");
            break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out;
}

// The parameter number of "<OKU;n;>" or "<YAZ;n;value>", or -1.
int commandParameter(const QString& command) {
    const qsizetype a = command.indexOf(u';');
    if (a < 0) return -1;
    const qsizetype b = command.indexOf(u';', a + 1);
    if (b < 0) return -1;
    bool ok = false;
    const int n = QStringView(command).sliced(a + 1, b - a - 1).toInt(&ok);
    return ok ? n : -1;
}

// The parameter a reply names in its third field ("<ZN580\r\nOKU\r\n822\r\n..."), or -1.
int replyParameter(const QString& reply) {
    const QList<QStringView> fields = QStringView(reply).split(u'\r');
    if (fields.size() < 4) return -1;
    bool ok = false;
    const int n = fields[2].trimmed().toInt(&ok);
    return ok ? n : -1;
}

} // namespace

Framed frameReply(const QString& received) {
    const qsizetype close = received.indexOf(u'>');
    const qsizetype open = received.lastIndexOf(u'<', close < 0 ? -1 : close);
    if (open <= 0) {
        // Nothing before the reply's "<", or no "<" at all: there is no start to frame from.
        if (close < 0 || close + 1 == received.size()) return {received, {}, {}};
        return {received.left(close + 1), {}, received.mid(close + 1)};
    }
    const qsizetype end = close < 0 ? received.size() : close + 1;
    return {received.mid(open, end - open), received.left(open), received.mid(end)};
}

bool isPasswordCommand(const QString& command) {
    return isPasswordParameter(commandParameter(command));
}

QString maskedCommand(const QString& command) {
    if (!command.startsWith(u"<YAZ;") || !isPasswordCommand(command)) return command;
    const qsizetype second = command.indexOf(u';', command.indexOf(u';') + 1);
    const qsizetype close = command.endsWith(u'>') ? command.size() - 1 : command.size();
    return command.left(second + 1) + kSecretMask + command.mid(close);
}

Exchange::Exchange(Link& link, Waiter& waiter, TerminalLog& log)
    : m_link(link), m_waiter(waiter), m_log(log) {}

void Exchange::setIptal(bool on) {
    m_iptal = on;
    if (on) m_waiter.wake();
}

void Exchange::CP1ReceiveCallBack(const QByteArray& data) {
    GelenVeri += cp1254::decode(data);
    m_log.enforceLimit();
    m_waiter.wake();
}

void Exchange::logNoise(const QString& noise) {
    if (noise.trimmed().isEmpty()) return;
    // A piece of another reply may hold a password: only its length is shown.
    if (noise.contains(u'<') || noise.contains(u'>'))
        m_log.append(QStringLiteral("~~\tyarım yanıt atıldı (%1 karakter)").arg(noise.size()));
    else
        m_log.append(QStringLiteral("~~\tgürültü atıldı: \"%1\"").arg(escapedNoise(noise)));
}

void Exchange::transmit(const QString& command, const QString& echo) {
    if (chterminal) m_log.append(QStringLiteral("=>\t") + echo);
    if (!m_iptal) m_link.SendString(cp1254::encode(command + QStringLiteral("\r\n")).value_or(QByteArray()));
}

void Exchange::waitForOwnReply(int parameter) {
    const qint64 deadline = m_waiter.nowMs() + kWaitMs;
    for (;;) {
        m_waiter.waitUntil(deadline, [this] { return m_iptal || GelenVeri.contains(u'>'); });
        if (m_iptal || !repliesNumbered() || parameter < 0 || !GelenVeri.contains(u'>')) return;
        const qsizetype close = GelenVeri.indexOf(u'>');
        const Framed framed = frameReply(GelenVeri.left(close + 1));
        const int named = replyParameter(framed.reply);
        if (named < 0 || named == parameter) return;
        logNoise(framed.before);
        const QString shown = isPasswordParameter(named) ? maskValueField(framed.reply) : framed.reply;
        m_log.append(QStringLiteral("~~\teski yanıt atıldı: %1").arg(escapedNoise(shown)));
        GelenVeri.remove(0, close + 1);
        if (GelenVeri.contains(u'>')) continue; // another reply is already there
        if (m_waiter.nowMs() >= deadline) return;
    }
}

void Exchange::letLineGoQuiet() {
    // Until the earlier exchange's whole span has passed (an answer to its first transmission can come no
    // later than a reply the exchange would still have taken), and then until a wait passes without a byte.
    const qint64 hardLimit = m_echoMayFollowUntil + kPauseMs;
    qint64 until = std::max(m_echoMayFollowUntil, m_waiter.nowMs() + kWaitMs);
    while (!m_iptal && m_waiter.nowMs() < until) {
        const qsizetype had = GelenVeri.size();
        m_waiter.waitUntil(until, [&] { return m_iptal || GelenVeri.size() != had; });
        if (GelenVeri.size() != had) until = std::min(hardLimit, std::max(until, m_waiter.nowMs() + kWaitMs));
    }
    if (GelenVeri.contains(u'>'))
        m_log.append(QStringLiteral("~~\teski yanıt atıldı (%1 karakter)").arg(GelenVeri.size()));
    else
        logNoise(GelenVeri);
    GelenVeri.clear();
}

void Exchange::learnNumbering(const QString& reply, int parameter) {
    if (!reply.contains(u"[OK]") || parameter < 0 || repliesNumbered()) return;
    const int named = replyParameter(reply);
    m_unjudged.append({parameter, named});
    m_numberedRun = named == parameter ? m_numberedRun + 1 : 0;
    if (repliesNumbered()) {
        // Now known: an earlier reply that named another parameter was some other command's.
        for (const auto& [asked, said] : std::as_const(m_unjudged))
            if (said >= 0 && said != asked) m_foreign.append(asked);
        m_unjudged.clear();
    } else if (m_unjudged.size() > 64) {
        m_unjudged.removeFirst(); // a unit that never names its parameter: only the recent ones count
    }
}

void Exchange::pause() {
    m_waiter.waitUntil(m_waiter.nowMs() + kPauseMs, [] { return false; });
}

QString Exchange::Gonder(const QString& command) {
    const QString echo = maskedCommand(command);
    const bool secret = isPasswordCommand(command);
    const int parameter = commandParameter(command);
    const quint64 mine = ++m_exchanges;
    if (m_echoMayFollowUntil > 0 && !repliesNumbered()) {
        GelenVeri.clear();
        letLineGoQuiet();
    }
    m_echoMayFollowUntil = 0;
    GelenVeri.clear();
    const qint64 firstSent = m_waiter.nowMs();
    transmit(command, echo);
    waitForOwnReply(parameter);
    int sent = 1;
    for (; sent < kTransmissions && !replyBegun(); ++sent) {
        pause();
        transmit(command, echo);
        GelenVeri.clear();
        waitForOwnReply(parameter);
    }
    // An exchange started inside this one's wait ("Kes" during a transfer) emptied the text and took its own
    // reply into it: that reply is not this command's, so this exchange got none.
    const Framed framed = frameReply(m_exchanges == mine ? GelenVeri : QString());
    logNoise(framed.before);
    logNoise(framed.after);
    QString reply = framed.reply;
    if (m_exchanges == mine) {
        learnNumbering(reply, parameter);
        if (sent > 1 && replyBegun()) m_echoMayFollowUntil = firstSent + kSpanMs;
    }
    if (!reply.contains(u"[OK]") && !reply.contains(u"[HATA]")) m_log.append(kCommError);
    if (chterminal) {
        // A reply that names a password parameter is masked too, whatever was asked: a unit that answers
        // for another parameter must not put a password on the screen.
        const bool secretReply = secret || isPasswordParameter(replyParameter(reply));
        QString shown = secretReply ? maskValueField(reply) : reply;
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\r\n\t"));
        m_log.append(QStringLiteral("<=\t") + shown);
    }
    if (onReply) onReply(reply);
    reply.remove(u'\n');
    return reply;
}

} // namespace zn
