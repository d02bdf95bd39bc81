/*
 * Turns a transfer's steps into a count and, when it can be reckoned, the time left. report()
 * takes each step, decides whether a new run begins and whether the text is due, and showText()
 * writes it. finish() or a pause of kStaleMs brings back the bare count. An m_last of -1 means
 * that no run is under way.
 */
#include "ui/progressinfo.h"

#include "ui/dialogs.h"

#include <QElapsedTimer>

namespace zn::ui {

ProgressInfo::ProgressInfo(QWidget* parent, std::function<qint64()> now)
    : QLabel(parent), m_now(std::move(now)) {
    if (!m_now) {
        auto clock = std::make_shared<QElapsedTimer>();
        clock->start();
        m_now = [clock] { return clock->elapsed(); };
    }
    setObjectName(QStringLiteral("PB1Text"));
    setAccessibleName(tr("İlerleme durumu"));
    setVisible(false);
    m_stale.setSingleShot(true);
    m_stale.setInterval(kStaleMs);
    connect(&m_stale, &QTimer::timeout, this, [this] {
        if (m_last >= 0) setText(countPair(m_last, m_maximum));
    });
}

QString ProgressInfo::countPair(int position, int maximum) {
    return QStringLiteral("%1 / %2").arg(countText(position), countText(maximum));
}

void ProgressInfo::finish() {
    m_stale.stop();
    if (m_last >= 0) setText(countPair(m_last, m_maximum));
    m_last = -1; // the next transfer starts its own clock
}

QString ProgressInfo::duration(qint64 ms) {
    // Rounds up, so a remainder of 1 ms still reads 0:01; 64200 ms gives 65 s, shown as 1:05.
    const qint64 s = (ms + 999) / 1000;
    if (s >= 3600)
        return QStringLiteral("%1:%2:%3")
            .arg(s / 3600)
            .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
            .arg(s % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

void ProgressInfo::report(int position, int maximum, bool transfer) {
    if (!transfer) {
        if (isVisible()) hide();
        m_last = -1;
        m_stale.stop();
        return;
    }
    const qint64 now = m_now();
    // A new run starts from the beginning (or goes back, or changes its scale).
    if (m_last < 0 || position < m_last || maximum != m_maximum || position == 0) {
        m_start = now;
        m_shown = -1;
    }
    m_last = position;
    m_maximum = maximum;
    m_stale.start();
    // The step is already in m_last, so the stale timer and finish() show it even when its own
    // text is skipped.
    if (m_shown >= 0 && now - m_shown < kMinGapMs && position != 0 && position < maximum) return;
    showText(position, maximum, now);
}

void ProgressInfo::showText(int position, int maximum, qint64 now) {
    m_shown = now;
    QString text = countPair(position, maximum);
    const qint64 elapsed = now - m_start;
    if (position > 0 && position < maximum && elapsed >= kEstimateAfterMs) {
        // Assumes the average pace so far: 300 of 1200 steps in 10000 ms leave 10000 * 900 / 300 =
        // 30000 ms, shown as 0:30.
        const qint64 left = elapsed * (maximum - position) / position;
        text += tr(" · %1 kaldı").arg(duration(left));
    }
    setText(text);
    if (!isVisible()) QLabel::show();
}

} // namespace zn::ui
