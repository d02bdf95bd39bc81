// The Telnet layer of a network port on any bytes a server may send: the data and the answers do not depend
// on where the bytes are cut; every answer is a whole command and each request is answered at most once
// (no more negotiation answers than negotiation commands came, no more signatures than were asked); data
// is never longer than what came; and data escaped and mixed with any Telnet commands comes out exactly as
// it went in, so no IAC leaks into the data and no data byte is lost.
#include "fuzzcheck.h"
#include "serial/telnet.h"

using namespace zn::telnet;

namespace {

struct Fed {
    QByteArray data, reply;
};

Fed feedInPieces(QByteArrayView in, qsizetype piece) {
    Session s;
    s.start();
    Fed f;
    for (qsizetype i = 0; i < in.size(); i += piece)
        s.feed(in.sliced(i, std::min(piece, in.size() - i)), f.data, f.reply);
    return f;
}

qsizetype count(QByteArrayView in, QByteArrayView pattern) {
    qsizetype n = 0;
    for (qsizetype i = in.indexOf(pattern); i >= 0; i = in.indexOf(pattern, i + 1))
        ++n;
    return n;
}

qsizetype negotiationCommands(QByteArrayView in) {
    qsizetype n = 0;
    for (qsizetype i = 0; i + 1 < in.size(); ++i)
        if (quint8(in[i]) == IAC && quint8(in[i + 1]) >= WILL && quint8(in[i + 1]) <= DONT) ++n;
    return n;
}

// The reply as a list of whole commands: negotiation triples and signature subnegotiations only.
bool wellFormed(QByteArrayView reply, qsizetype* negotiations, qsizetype* signatures) {
    const QByteArray signature = comPortCommand(ComPort::Signature, Session::kSignature);
    *negotiations = *signatures = 0;
    for (qsizetype i = 0; i < reply.size();) {
        if (reply.sliced(i).startsWith(signature)) {
            ++*signatures;
            i += signature.size();
        } else if (i + 2 < reply.size() && quint8(reply[i]) == IAC && quint8(reply[i + 1]) >= WILL &&
                   quint8(reply[i + 1]) <= DONT) {
            ++*negotiations;
            i += 3;
        } else {
            return false;
        }
    }
    return true;
}

// Commands a server may put between data bytes, each complete.
const QByteArray kCommands[] = {
    QByteArray("\xff\xf1", 2),                         // NOP
    QByteArray("\xff\xf9", 2),                         // GA
    QByteArray("\xff\xfb\x01", 3),                     // WILL ECHO
    QByteArray("\xff\xfd\x18", 3),                     // DO TERMINAL-TYPE
    QByteArray("\xff\xfa\x2c\x6b\x00\xff\xf0", 7),     // NOTIFY-MODEMSTATE 0
    QByteArray("\xff\xfa\x2c\x65\xff\xff\xff\xf0", 8), // an answer holding an escaped 0xFF
    QByteArray("\xff\xfa\x2c\x00\xff\xf0", 6),         // a signature asked for
    QByteArray("\xff\xfa\x18\x01\xff\xf0", 6),         // another option's subnegotiation
};

const QByteArray kCrNul("\r\0", 2);

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size == 0) return 0;
    const qsizetype piece = bytes[0] % 17 + 1;
    const QByteArrayView in(reinterpret_cast<const char*>(bytes) + 1, qsizetype(size) - 1);

    const Fed whole = feedInPieces(in, std::max<qsizetype>(in.size(), 1));
    const Fed cut = feedInPieces(in, piece);
    FUZZ_CHECK(cut.data == whole.data && cut.reply == whole.reply, "pieces of " + QByteArray::number(piece) +
                                                                       ": data " + fuzz::shown(cut.data) +
                                                                       " against " + fuzz::shown(whole.data));
    FUZZ_CHECK(whole.data.size() <= in.size(), fuzz::shown(in));
    qsizetype negotiations = 0, signatures = 0;
    FUZZ_CHECK(wellFormed(whole.reply, &negotiations, &signatures), fuzz::shown(whole.reply));
    FUZZ_CHECK(negotiations <= negotiationCommands(in),
               fuzz::shown(in) + " answered " + fuzz::shown(whole.reply));
    FUZZ_CHECK(signatures <= count(in, QByteArray("\xff\xfa\x2c\x00\xff\xf0", 6)), fuzz::shown(whole.reply));

    // The input as data, escaped, with a command after each byte whose low bits ask for one.
    for (bool binary : {true, false}) {
        QByteArray wire = binary ? QByteArray("\xff\xfb\x00", 3) : QByteArray(); // WILL BINARY first
        for (qsizetype i = 0; i < in.size(); ++i) {
            wire += escape(in.sliced(i, 1), true);
            const std::size_t pick = quint8(in[i]) % 16u;
            if (pick < std::size(kCommands)) wire += kCommands[pick];
        }
        const Fed back = feedInPieces(wire, piece);
        QByteArray expected = in.toByteArray();
        // Outside binary mode a NUL after a CR is the CR's padding.
        if (!binary)
            for (qsizetype i = expected.indexOf(kCrNul); i >= 0; i = expected.indexOf(kCrNul, i + 1))
                expected.remove(i + 1, 1);
        FUZZ_CHECK(back.data == expected,
                   "data " + fuzz::shown(in) + " came back as " + fuzz::shown(back.data));
    }
    return 0;
}
