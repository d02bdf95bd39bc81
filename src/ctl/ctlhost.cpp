#include "ctl/ctlhost.h"

#include "text/printable.h"

#include <QCoreApplication>

namespace zn::ctl {

CtlHost::CtlHost(QTextStream& err, bool terminal, bool verbose, std::function<qint64()> clockMs)
    : m_err(err), m_terminal(terminal), m_verbose(verbose), m_clock(std::move(clockMs)) {
    m_lastLine = m_clock();
}

void CtlHost::clearBar() {
    if (!m_barShown) return;
    m_err << "\r\x1b[K";
    m_barShown = false;
}

void CtlHost::drawBar() {
    if (!m_terminal || m_maximum <= 0) return;
    constexpr int kWidth = 40;
    const int filled = int(qint64(m_position) * kWidth / m_maximum);
    m_err << '\r' << '[' << QString(filled, u'#') << QString(kWidth - filled, u'.') << "] %" << percent();
    m_err.flush();
    m_barShown = true;
}

void CtlHost::say(const QString& line) {
    clearBar();
    // Status texts and the log carry the file's and the unit's texts: no control character reaches the
    // terminal as it is (the bar's own are written above, not through here).
    m_err << escapedControls(line, LineBreaks::Kept) << '\n';
    drawBar();
    m_err.flush();
}

void CtlHost::showStatus(const QString& text) {
    if (!text.isEmpty()) m_status = text;
    if (m_verbose || m_stopping) return; // the log carries the status texts too
    say(text);
}

void CtlHost::setProgress(int position, int maximum) {
    m_position = position;
    m_maximum = maximum;
    drawBar();
    tick();
}

void CtlHost::tick() {
    if (m_terminal || m_stopping || m_maximum <= 0) return;
    const qint64 now = m_clock();
    if (now - m_lastLine < kProgressLineMs) return;
    m_lastLine = now;
    say(QStringLiteral("İlerleme: %%1 (%2)").arg(percent()).arg(m_status));
}

void CtlHost::processEvents() {
    QCoreApplication::processEvents();
}

void CtlHost::follow(TerminalLog& log) {
    if (!m_verbose) return;
    QObject::connect(&log, &TerminalLog::appended, [this](const QString& entry) {
        QString line = entry;
        line.remove(u'\r');
        say(line);
    });
}

} // namespace zn::ctl
