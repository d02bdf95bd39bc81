#include "protocol/noanswer.h"

namespace zn {

bool isUnitAnswer(const QString& reply) {
    return reply.contains(u"[OK]") || reply.contains(u"[HATA]");
}

NoAnswerGuard::NoAnswerGuard(Exchange& exchange, int limit, ShouldStop shouldStop)
    : m_exchange(exchange), m_limit(limit), m_shouldStop(std::move(shouldStop)) {
    m_exchange.onReply = [this](const QString& reply) { onReply(reply); };
}

NoAnswerGuard::~NoAnswerGuard() {
    m_exchange.onReply = nullptr;
}

void NoAnswerGuard::onReply(const QString& reply) {
    // A cancelled exchange sent nothing: it says nothing about the line.
    if (m_exchange.Iptal() || m_limit <= 0 || m_gaveUp) return;
    m_unanswered = isUnitAnswer(reply) ? 0 : m_unanswered + 1;
    if (m_unanswered < m_limit) return;
    const int unanswered = m_unanswered;
    m_unanswered = 0;
    if (m_shouldStop && !m_shouldStop(unanswered)) return;
    // The question may have taken a while, and a cancel or close may have come meanwhile.
    m_gaveUp = true;
    m_exchange.log().append(
        QStringLiteral("!!\tİşlem durduruldu: art arda %1 komuta cihazın yanıtı ([OK] ya da [HATA]) gelmedi")
            .arg(unanswered));
    m_exchange.setIptal(true);
}

} // namespace zn
