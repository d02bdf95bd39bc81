#pragma once
// The client side of a Telnet connection to a serial-port server that speaks the COM-PORT-OPTION: option
// negotiation (each side's state of each option, so that no request is answered twice and no answer
// starts a loop), the escaping of the byte 0xFF in both directions, and the building and parsing of the
// COM-PORT-OPTION commands that set the far port's speed, framing, control lines and queues. It does no
// input or output: bytes go in, data and the bytes to send back come out, so a test can drive it alone.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QtGlobal>

namespace zn::telnet {

// Telnet commands.
constexpr quint8 SE = 240, NOP = 241, DM = 242, GA = 249, SB = 250, WILL = 251, WONT = 252, DO = 253,
                 DONT = 254, IAC = 255;
// The options this client takes part in.
constexpr quint8 kBinary = 0, kSuppressGoAhead = 3, kComPortOption = 44;

// COM-PORT-OPTION commands from client to server; the server answers each with the code plus 100.
enum class ComPort : quint8 {
    Signature = 0,
    SetBaudRate = 1,
    SetDataSize = 2,
    SetParity = 3,
    SetStopSize = 4,
    SetControl = 5,
    NotifyLineState = 6,
    NotifyModemState = 7,
    FlowControlSuspend = 8,
    FlowControlResume = 9,
    SetLineStateMask = 10,
    SetModemStateMask = 11,
    PurgeData = 12,
};
constexpr quint8 kServerOffset = 100;

// Values of SET-PARITY, SET-STOPSIZE, SET-CONTROL and PURGE-DATA that this client sends.
namespace value {
constexpr quint8 ParityNone = 1, ParityOdd = 2, ParityEven = 3, ParityMark = 4, ParitySpace = 5;
constexpr quint8 StopOne = 1, StopTwo = 2, StopOneAndHalf = 3;
constexpr quint8 FlowNone = 1, DtrOn = 8, DtrOff = 9, RtsOn = 11, RtsOff = 12;
constexpr quint8 PurgeBoth = 3;
} // namespace value

// Data for the wire: every 0xFF doubled, and outside binary mode a CR not followed by LF sent as CR NUL.
QByteArray escape(QByteArrayView data, bool binary = true);

// One COM-PORT-OPTION command, "IAC SB 44 command value IAC SE", its value escaped.
QByteArray comPortCommand(ComPort command, QByteArrayView value);
QByteArray setBaudRate(quint32 baud);              // four bytes, network order
QByteArray setByte(ComPort command, quint8 value); // SET-DATASIZE, -PARITY, -STOPSIZE, -CONTROL, PURGE-DATA

// A server's answer to a COM-PORT-OPTION command: the command it answers (the code less 100) and the value.
struct ComPortAnswer {
    quint8 command = 0;
    QByteArray value;
    bool operator==(const ComPortAnswer&) const = default;
};
// The number a SET-BAUDRATE answer carries, 0 when its value is not four bytes.
quint32 baudOf(const ComPortAnswer& answer);

// One connection's Telnet state, client side. Options are negotiated so that either side asks at most once
// and a request is answered at most once: a WILL or DO that agrees with the state is not answered.
class Session {
  public:
    // The negotiation a client opens with: WILL and DO BINARY and SUPPRESS-GO-AHEAD, WILL COM-PORT-OPTION.
    QByteArray start();

    // Takes bytes from the server: appends the data among them to data and the answers they need to reply
    // (negotiation, a signature asked for). Bytes may be cut anywhere: the rest of a command waits for the
    // next call.
    void feed(QByteArrayView in, QByteArray& data, QByteArray& reply);

    // The server's COM-PORT-OPTION answers received since the last call.
    QList<ComPortAnswer> takeAnswers();

    enum class State : quint8 { No, Yes, WantYes, WantNo };
    State local(quint8 option) const;  // this client's side ("WILL")
    State remote(quint8 option) const; // the server's side ("DO")
    // The server has said DO or DONT COM-PORT-OPTION; comPortAccepted() tells which.
    bool comPortAnswered() const { return m_comPortAnswered; }
    bool comPortAccepted() const { return local(kComPortOption) == State::Yes; }
    // Whether bytes from the server come in binary mode (no CR NUL to undo).
    bool receivingBinary() const { return remote(kBinary) == State::Yes; }
    bool sendingBinary() const { return local(kBinary) == State::Yes; }

    // The signature sent when the server asks for one.
    static constexpr const char* kSignature = "zn580";
    // Longest subnegotiation kept; what lies beyond is dropped up to its end.
    static constexpr qsizetype kMaxSubnegotiation = 256;

  private:
    enum class Parse : quint8 { Data, Iac, Option, Sb, SbIac };
    void negotiate(quint8 command, quint8 option, QByteArray& reply);
    void subnegotiation(QByteArray& reply);
    static bool localWanted(quint8 option);
    static bool remoteWanted(quint8 option);

    State m_local[256] = {};
    State m_remote[256] = {};
    Parse m_parse = Parse::Data;
    quint8 m_command = 0; // WILL, WONT, DO or DONT waiting for its option
    bool m_afterCr = false;
    bool m_comPortAnswered = false;
    QByteArray m_sb;
    bool m_sbTooLong = false;
    QList<ComPortAnswer> m_answers;
};

} // namespace zn::telnet
