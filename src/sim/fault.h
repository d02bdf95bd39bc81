#pragma once
// The ways the simulated unit can misbehave, chosen per parameter or per exchange, so that every failure
// path of the command exchange and the transfer sequences can be driven on purpose.
#include <QString>
#include <optional>

namespace zn::sim {

enum class Fault {
    None,
    Silent,     // no reply at all; the command is not acted on
    Late,       // the usual reply, delayed by delayMs
    Hata,       // a reply carrying "[HATA]"; a write is not stored
    Cut,        // the usual reply without its closing ">" (or only its first keepBytes bytes)
    Garbage,    // bytes holding none of "<", ">", "[OK]", "[HATA]"
    NotANumber, // on a read of an integer or real parameter, a value field that is not a number
    LineGone,   // the line goes away as this command arrives: no reply, nothing more is heard
    WrongValue, // a write is acknowledged, but the unit stores (and echoes) a different value
    Noise,      // the usual reply, with line noise ("~" CR LF) received ahead of its "<"
    Next,       // a read is answered as a read of the next parameter would be, its number included
};

// A rule matches either every command for one parameter, or the command lines received as exchange
// numbers [exchange, exchange + n) counting from 1 (n = count for Silent, else 1).
//   parameter rule: Silent applies to the first `count` matching commands, LineGone to the first, every
//   other fault to every matching command. NotANumber only matches reads of integer and real parameters,
//   WrongValue only writes (the first `count` of them, every one when count is 0).
struct FaultRule {
    Fault fault = Fault::None;
    int parameter = -1; // >= 0: a parameter rule
    int exchange = 0;   // >= 1: an exchange rule
    int count = 1;      // Silent: how many transmissions go unanswered; WrongValue: how many writes (0: all)
    int delayMs = 0;    // Late
    int keepBytes = -1; // Cut: bytes kept from the start of the reply; -1: all but the ">"
    bool every = false; // a rule for every command line (WHERE "all")
};

QString faultName(Fault f);

// Parses one fault as written on the command line: WHERE:KIND[:ARG], where WHERE is a parameter number,
// "exchange:N" or "all", and KIND[:ARG] is one of silent[:n], late:ms, hata, cut[:bytes], garbage, nan,
// gone, wrong[:n], noise, next.
// Returns the rule, or nothing with *error set.
std::optional<FaultRule> parseFaultSpec(const QString& spec, QString* error);

// The syntax above, as printed by zn580-sim --help.
QString faultSpecHelp();

} // namespace zn::sim
