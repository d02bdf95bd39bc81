#pragma once
// Timing a piece of work in a benchmark: the median of several runs, so one slow run says nothing.
#include <QElapsedTimer>
#include <QList>
#include <algorithm>
#include <functional>

namespace bench {

// The median wall time of runs runs of job, in milliseconds.
inline double medianMs(int runs, const std::function<void()>& job) {
    QList<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        job();
        ms.append(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

} // namespace bench
