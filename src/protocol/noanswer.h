#pragma once
// Stops a run on a line that shows no sign of a unit: after `limit` exchanges in a row whose reply held
// neither "[OK]" nor "[HATA]" (silence and noise alike: a wrong port, a wrong baud rate, a unit switched
// off). Without it such a line would be walked to the end, nine seconds an exchange, about three hours.
#include "protocol/exchange.h"

#include <functional>

namespace zn {

class NoAnswerGuard {
  public:
    // Asked once the limit is reached; true stops the run (sets the cancel flag), false goes on and starts
    // counting again. Without it the run stops.
    using ShouldStop = std::function<bool(int exchangesWithoutAnswer)>;

    // Watches exchange's replies while it lives; limit 0 never stops.
    NoAnswerGuard(Exchange& exchange, int limit, ShouldStop shouldStop = {});
    ~NoAnswerGuard();
    NoAnswerGuard(const NoAnswerGuard&) = delete;
    NoAnswerGuard& operator=(const NoAnswerGuard&) = delete;

    bool gaveUp() const { return m_gaveUp; }
    int limit() const { return m_limit; }

  private:
    void onReply(const QString& reply);

    Exchange& m_exchange;
    int m_limit;
    int m_unanswered = 0;
    bool m_gaveUp = false;
    ShouldStop m_shouldStop;
};

// True when reply is the unit's: it carries "[OK]" or "[HATA]".
bool isUnitAnswer(const QString& reply);

} // namespace zn
