#include "ctl/ctlhost.h"

#include <QCoreApplication>

namespace zn::ctl {

CtlHost::CtlHost(QTextStream& err, bool progressBar, bool verbose)
    : m_err(err), m_bar(progressBar), m_verbose(verbose) {}

void CtlHost::clearBar() {
    if (!m_barShown) return;
    m_err << "\r\x1b[K";
    m_barShown = false;
}

void CtlHost::drawBar() {
    if (!m_bar || m_maximum <= 0) return;
    constexpr int kWidth = 40;
    const int filled = int(qint64(m_position) * kWidth / m_maximum);
    m_err << '\r' << '[' << QString(filled, u'#') << QString(kWidth - filled, u'.') << "] "
          << int(qint64(m_position) * 100 / m_maximum) << '%';
    m_err.flush();
    m_barShown = true;
}

void CtlHost::showStatus(const QString& text) {
    if (m_verbose) return; // the log carries the status texts too
    clearBar();
    m_err << text << '\n';
    drawBar();
    m_err.flush();
}

void CtlHost::setProgress(int position, int maximum) {
    m_position = position;
    m_maximum = maximum;
    drawBar();
}

void CtlHost::processEvents() {
    QCoreApplication::processEvents();
}

void CtlHost::follow(TerminalLog& log) {
    if (!m_verbose) return;
    QObject::connect(&log, &TerminalLog::appended, [this](const QString& entry) {
        clearBar();
        QString line = entry;
        line.remove(u'\r');
        m_err << line << '\n';
        drawBar();
        m_err.flush();
    });
}

} // namespace zn::ctl
