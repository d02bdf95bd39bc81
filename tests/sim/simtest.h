#pragma once
// Small helpers shared by the simulated unit's tests.
#include "sim/fault.h"
#include "sim/simunit.h"
#include "text/cp1254.h"

#include <QStringList>
#include <QTest>

// A reply taken apart as the tool does it: every LF removed, every "<" and ">" removed, blanks and control
// characters trimmed from both ends, the rest cut at CR.
inline QStringList replyFields(const QByteArray& reply) {
    QString t = cp1254::decode(reply);
    t.remove(u'\n');
    t.remove(u'<');
    t.remove(u'>');
    qsizetype b = 0, e = t.size();
    while (b < e && t[b].unicode() <= u' ')
        ++b;
    while (e > b && t[e - 1].unicode() <= u' ')
        --e;
    return t.mid(b, e - b).split(u'\r');
}

inline QByteArray replyBytes(const zn::sim::ReplyPlan& plan) {
    QByteArray all;
    for (const zn::sim::ReplyChunk& c : plan.chunks)
        all += c.bytes;
    return all;
}

// Sends one command line (CR LF added) and returns the unit's plan for it.
inline zn::sim::ReplyPlan ask(zn::sim::SimUnit& unit, const QByteArray& command) {
    const QList<zn::sim::ReplyPlan> plans = unit.receive(command + "\r\n");
    if (plans.size() != 1) qWarning("expected one plan, got %d", int(plans.size()));
    return plans.value(0);
}

inline QByteArray askBytes(zn::sim::SimUnit& unit, const QByteArray& command) {
    return replyBytes(ask(unit, command));
}

// A fault of one parameter's commands: for Silent the first count transmissions go unanswered, for
// WrongValue the first count writes (0: every write) are stored otherwise; the other faults ignore count.
inline zn::sim::FaultRule parameterFault(zn::sim::Fault fault, int parameter, int count = 1) {
    zn::sim::FaultRule rule;
    rule.fault = fault;
    rule.parameter = parameter;
    rule.count = count;
    return rule;
}
