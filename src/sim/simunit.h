#pragma once
// The simulated ZN580: its parameters and how it answers one command line. It does no input or output of
// its own; for each command it returns a reply plan (chunks with delays, maybe a hang-up) that a front
// plays in its own time: SimLink on a virtual clock in tests, PtyServer on a pseudo-terminal in zn580-sim.
//
// Commands (each line ends with CR LF, which the framing removes):
//   <OKU;n;>        read parameter n
//   <YAZ;n;value>   write parameter n; the value is everything between the second ";" and the final ">"
//   <YAZ;0;v>       the EEPROM store (v an integer): the current parameters become the stored snapshot
//   <EXIT>          sign-off
//
// Replies are bracketed by "<" and ">", their lines separated by CR LF:
//   <ZN580 CR LF  word CR LF  number CR LF  value CR LF  marker>
// where word is OKU, YAZ or EXIT (or "?" for a line that is no command), number is the parameter number as
// sent (empty for EXIT), value the parameter's value (a write echoes the value it stored; empty on failure)
// and marker "[OK]" or "[HATA]". So once the receiver removes every LF and every "<" and ">", trims the ends
// and splits at CR, field 3 is the value. Examples:
//   "<ZN580\r\nOKU\r\n822\r\nSIM-ZN580\r\n[OK]>"     "<ZN580\r\nOKU\r\n5\r\n\r\n[HATA]>"
// "[HATA]" answers: an unknown parameter (1-9, 12-17, 19-22, 683-722, beyond 1360), a read of 0, a write
// to 11, a value that is not an integer (parsed as the tool does, hexadecimal included) or not a real with
// "." for an integer or real parameter, a value holding "<", ">", CR or LF (it would break the reply form),
// and a line that is no command. An empty line gets no reply. (A value that begins with a double quote would
// be read as a quoted field by the receiver's split; the tool's text filter never sends one.)
//
// Each reply is handed out in chunks, one per line, so receivers see replies arrive in pieces. With pacing
// by lines, a chunk's delay is the time the command (with its CR LF) and the reply up to the end of that
// chunk take on a 38400-baud line at 10 bits a byte, rounded up to whole milliseconds. With pacing by bytes,
// every byte is a chunk of its own, due the moment its last bit is on the line (to the microsecond), as a
// UART with a small FIFO hands bytes over.
#include "config/parammap.h"
#include "sim/fault.h"
#include "sim/initialvalues.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace zn::sim {

struct ReplyChunk {
    qint64 delayMs; // after the command was fully received
    QByteArray bytes;
    qint64 delayUs = delayMs * 1000; // the same delay to the microsecond (delayMs is it rounded up)
};

enum class Pacing {
    Off,   // every chunk at once
    Lines, // one chunk a reply line, at the line's pace
    Bytes, // one chunk a byte, at the line's pace
};

struct ReplyPlan {
    QByteArray command; // the line as received, without CR LF
    Fault fault = Fault::None;
    QList<ReplyChunk> chunks;
    bool hangUp = false; // the line goes away once the chunks are played
};

inline constexpr int kBaudRate = 38400;
inline constexpr int kBitsPerByte = 10;
// Whole milliseconds (rounded up) that bytes take on the line.
qint64 lineTimeMs(qint64 bytes);
// Whole microseconds (rounded up) that bytes take on the line.
qint64 lineTimeUs(qint64 bytes);

class SimUnit {
  public:
    SimUnit();

    // Takes received bytes, cuts them into lines at CR LF and answers each complete line.
    QList<ReplyPlan> receive(QByteArrayView bytes);
    // Answers one command line (without CR LF).
    ReplyPlan handle(QByteArrayView line);

    // The current value text of parameter n; a null QString when the unit has no such parameter.
    QString value(int n) const;
    // Sets a parameter's value as a test wishes, with no check; false when the unit has no such parameter.
    bool setValue(int n, const QString& text);
    bool hasParameter(int n) const { return m_params.contains(n); }
    // The values as of the last EEPROM store (the starting values before the first).
    QString storedValue(int n) const { return m_stored.value(n).value; }

    void addFault(const FaultRule& rule);
    void clearFaults() { m_faults.clear(); }
    // The line goes away when command line k + 1 arrives.
    void setLineGoneAfter(int k);
    void setPacing(Pacing pacing) { m_pacing = pacing; }
    // Whether replies name the command's parameter in their third field (they do by default); a unit may
    // leave that field empty.
    void setNumberedReplies(bool on) { m_numbered = on; }
    void setPacing(bool on) { m_pacing = on ? Pacing::Lines : Pacing::Off; }
    bool lineGone() const { return m_lineGone; }

    const QStringList& log() const { return m_log; } // every line received, decoded
    int exchanges() const { return int(m_log.size()); }
    int reads() const { return m_reads; }   // read commands received, faulted ones included
    int writes() const { return m_writes; } // write commands received, stores included
    int stores() const { return m_stores; } // EEPROM stores done
    int exits() const { return m_exits; }

  private:
    struct Command;
    QString numberField(const Command& c) const; // the reply's third field
    struct ActiveRule {
        FaultRule rule;
        int used; // commands this parameter rule has applied to
    };
    const FaultRule* matchFault(const Command& c);
    QByteArray answer(const Command& c); // acts on the command and returns the reply it earns
    QList<ReplyChunk> chunks(const QByteArray& bytes, qsizetype commandBytes, qint64 extraMs) const;

    QMap<int, SimParameter> m_params;
    QMap<int, SimParameter> m_stored;
    QList<ActiveRule> m_faults;
    QByteArray m_pending;
    QStringList m_log;
    int m_reads = 0, m_writes = 0, m_stores = 0, m_exits = 0;
    Pacing m_pacing = Pacing::Off;
    bool m_numbered = true;
    bool m_lineGone = false;
};

} // namespace zn::sim
