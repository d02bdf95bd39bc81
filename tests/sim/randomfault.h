#pragma once
// What the seeded fault runs (of the transfer sequences and of the window) share: a random fault for one
// parameter's exchange, and the value a failed read leaves.
#include "config/parammap.h"
#include "sim/fault.h"

#include <QRandomGenerator>
#include <QString>
#include <QVariant>

namespace zn::test {

struct InjectedFault {
    sim::FaultRule rule;
    bool succeeds; // whether the exchange still goes through
};

// Picks a random fault for parameter n; a late reply comes at most lateUpToMs after its time, well within
// the exchange's wait.
inline InjectedFault randomFault(QRandomGenerator& rng, int n, WireType type, bool reading, int lateUpToMs) {
    sim::FaultRule r;
    r.parameter = n;
    // Replies later than the wait are left out: the line carries no sequence number, so an answer that
    // comes after its exchange has given up is taken by whichever exchange waits next.
    switch (rng.bounded(7)) {
    case 0:
        r.fault = sim::Fault::Silent, r.count = 1 + rng.bounded(3);
        return {r, r.count < 3};
    case 1:
        r.fault = sim::Fault::Late, r.delayMs = 50 + rng.bounded(lateUpToMs - 50);
        return {r, true};
    case 2:
        r.fault = sim::Fault::Hata;
        return {r, false};
    case 3:
        r.fault = sim::Fault::Cut;
        return {r, true}; // all but ">": "[OK]" came, the wait ran out
    case 4:
        r.fault = sim::Fault::Cut, r.keepBytes = 1 + rng.bounded(12);
        return {r, false};
    case 5:
        r.fault = sim::Fault::Garbage;
        return {r, false};
    default:
        if (!reading || type == WireType::Text) return randomFault(rng, n, type, reading, lateUpToMs);
        r.fault = sim::Fault::NotANumber;
        return {r, false};
    }
}

// The value a read that failed leaves in its setting or cell.
inline QVariant failureValue(WireType t) {
    return t == WireType::Text      ? QVariant(QStringLiteral("[HATA]"))
           : t == WireType::Integer ? QVariant(0)
                                    : QVariant(0.0);
}

} // namespace zn::test
