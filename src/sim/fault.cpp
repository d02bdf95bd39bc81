/*
 * Turns a fault written as colon-separated text into a FaultRule, and a Fault back into its short
 * name. One table of kinds serves both directions. Parsing goes from left to right: the place
 * decides where the kind stands, the kind decides what argument may follow, and the first problem
 * found ends it with a message.
 */
#include "sim/fault.h"

#include <QStringList>

namespace zn::sim {
namespace {

struct KindName {
    Fault fault;
    QLatin1StringView name;
};
// Fault::None has no entry, so the word "none" is refused as a kind and faultName() reaches its
// fallback for it.
const KindName kKinds[] = {
    {Fault::Silent, QLatin1StringView("silent")},   {Fault::Late, QLatin1StringView("late")},
    {Fault::Hata, QLatin1StringView("hata")},       {Fault::Cut, QLatin1StringView("cut")},
    {Fault::Garbage, QLatin1StringView("garbage")}, {Fault::NotANumber, QLatin1StringView("nan")},
    {Fault::LineGone, QLatin1StringView("gone")},   {Fault::WrongValue, QLatin1StringView("wrong")},
    {Fault::Noise, QLatin1StringView("noise")},     {Fault::Next, QLatin1StringView("next")},
};

// Reads a decimal number of at least min. Empty text, trailing letters and values too large for an
// int all give nothing, so callers need no separate test for a missing field.
std::optional<int> number(const QString& text, int min) {
    bool ok = false;
    const int n = text.toInt(&ok, 10);
    if (!ok || n < min) return std::nullopt;
    return n;
}

} // namespace

QString faultName(Fault f) {
    for (const KindName& k : kKinds)
        if (k.fault == f) return k.name;
    return QStringLiteral("none");
}

std::optional<FaultRule> parseFaultSpec(const QString& spec, QString* error) {
    const QStringList parts = spec.split(u':');
    // Every refusal goes through here, so error must point to a string. It is written only on
    // failure; a successful parse leaves its old text in place.
    auto fail = [&](const QString& why) -> std::optional<FaultRule> {
        *error = QStringLiteral("bad fault '%1': %2").arg(spec, why);
        return std::nullopt;
    };
    FaultRule rule;
    // Index of the field that holds the kind. "822:silent:2" has it at 1, "exchange:5:late:1500"
    // at 2, because the exchange number takes a field of its own.
    qsizetype k = 0;
    if (parts.value(0).compare(QLatin1StringView("exchange"), Qt::CaseInsensitive) == 0) {
        const auto n = number(parts.value(1), 1);
        if (!n) return fail(QStringLiteral("exchange needs a number from 1"));
        rule.exchange = *n;
        k = 2;
    } else if (parts.value(0).compare(QLatin1StringView("all"), Qt::CaseInsensitive) == 0) {
        rule.every = true;
        k = 1;
    } else {
        // Parameter 0 is a valid target; a negative number is refused because -1 in the rule means
        // that it is no parameter rule.
        const auto n = number(parts.value(0), 0);
        if (!n) return fail(QStringLiteral("expected a parameter number or exchange:N"));
        rule.parameter = *n;
        k = 1;
    }
    // Missing fields read as empty text, so "822" alone ends as an unknown kind. Lower case is
    // used for matching, while the message below quotes the kind as typed.
    const QString kind = parts.value(k).toLower();
    for (const KindName& kn : kKinds)
        if (kind == kn.name) rule.fault = kn.fault;
    if (rule.fault == Fault::None) return fail(QStringLiteral("unknown kind '%1'").arg(parts.value(k)));
    const bool hasArg = parts.size() > k + 1;
    // One argument at most may follow the kind: with the kind at 1, a fourth field is refused.
    if (parts.size() > k + 2) return fail(QStringLiteral("too many fields"));
    const QString arg = parts.value(k + 1);

    switch (rule.fault) {
    case Fault::Silent:
        if (hasArg) {
            const auto n = number(arg, 1);
            if (!n) return fail(QStringLiteral("silent takes a count from 1"));
            rule.count = *n;
        }
        break;
    case Fault::Late: {
        // The delay is mandatory, so there is no hasArg test: a missing argument is empty text and
        // fails as a number.
        const auto n = number(arg, 1);
        if (!n) return fail(QStringLiteral("late needs a delay in ms from 1"));
        rule.delayMs = *n;
        break;
    }
    case Fault::WrongValue:
        // Replaces the rule's default count of 1, since a plain "wrong" covers every write.
        rule.count = 0;
        if (hasArg) {
            const auto n = number(arg, 1);
            if (!n) return fail(QStringLiteral("wrong takes a count from 1"));
            rule.count = *n;
        }
        break;
    case Fault::Cut:
        if (hasArg) {
            // Zero is allowed and differs from giving no argument, which leaves keepBytes at -1.
            const auto n = number(arg, 0);
            if (!n) return fail(QStringLiteral("cut takes a byte count from 0"));
            rule.keepBytes = *n;
        }
        break;
    default:
        if (hasArg) return fail(QStringLiteral("%1 takes no argument").arg(kind));
        break;
    }
    // Checked last, when both place and kind are known. A single exchange or parameter may still
    // go silent.
    if (rule.every && (rule.fault == Fault::Silent || rule.fault == Fault::LineGone))
        return fail(QStringLiteral("all takes no %1 (it would never answer)").arg(kind));
    return rule;
}

QString faultSpecHelp() {
    return QStringLiteral(
        "Faults (--fault WHERE:KIND[:ARG], may be repeated; the first rule that matches a command wins):\n"
        "  WHERE is a parameter number (every command for it), exchange:N (the N-th command line\n"
        "  received, counting from 1) or all (every command line). KIND is one of:\n"
        "    silent[:n]    no reply to n transmissions (default 1), then answers again\n"
        "    late:ms       the reply comes ms milliseconds late\n"
        "    hata          the reply carries [HATA]; a write is not stored\n"
        "    cut[:bytes]   the reply stops before its '>' (or after its first bytes)\n"
        "    garbage       bytes without '<', '>', [OK] or [HATA] instead of the reply\n"
        "    nan           a read of an integer or real parameter gets a value that is not a number\n"
        "    gone          the line goes away when this command arrives\n"
        "    wrong[:n]     a write is acknowledged but a different value is stored (the first n writes;\n"
        "                  every write without n)\n"
        "    noise         the usual reply, with line noise (~ CR LF) ahead of its '<'\n"
        "    next          a read is answered as a read of the next parameter (its number too)\n"
        "  A parameter rule of kind silent or gone applies to its first commands only; other kinds apply to\n"
        "  every command for the parameter. An exchange rule applies to that exchange (silent:n: n of "
        "them).\n"
        "  Examples: --fault 822:silent:2, --fault 823:hata, --fault exchange:5:late:1500,\n"
        "            --fault all:noise, --fault all:garbage\n");
}

} // namespace zn::sim
