#pragma once
// The text beside the progress bar during a transfer: how far it is ("412 / 1390") and, once it can be
// told, the time left ("412 / 1.301 · 1:05 kaldı"); once it has ended, how far it got without a time. The bar
// keeps its own look; this only stands beside it. The text changes at most every kMinGapMs (and at the start
// and the end), so following a transfer's steps costs it nothing noticeable.
#include <QLabel>
#include <QTimer>
#include <functional>

namespace zn::ui {

class ProgressInfo : public QLabel {
    Q_OBJECT
  public:
    static constexpr qint64 kMinGapMs = 100;
    // Before this long, or this few steps, a time left would only be a guess.
    static constexpr qint64 kEstimateAfterMs = 1500;
    // Without a step for this long the time left is dropped (the line stalls, the transfer ended).
    static constexpr int kStaleMs = 3000;

    // now: milliseconds of a steady clock (tests give their own).
    explicit ProgressInfo(QWidget* parent = nullptr, std::function<qint64()> now = {});

    // A step of the progress bar. Outside a transfer (file commands) the text is hidden.
    void report(int position, int maximum, bool transfer);

    // The transfer ended (whole, broken off or cancelled): how far it got stays, the time left goes.
    void finish();
    // "412 / 1.390", counted the Turkish way as the boxes count.
    static QString countPair(int position, int maximum);

    // "1:05", "12:30", "1:02:03".
    static QString duration(qint64 ms);

  private:
    void showText(int position, int maximum, qint64 now);

    std::function<qint64()> m_now;
    QTimer m_stale;
    qint64 m_start = 0;
    qint64 m_shown = -1;
    int m_last = -1;
    int m_maximum = 0;
};

} // namespace zn::ui
