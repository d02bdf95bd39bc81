#include "serial/telnet.h"

#include <utility>

namespace zn::telnet {

QByteArray escape(QByteArrayView data, bool binary) {
    QByteArray out;
    out.reserve(data.size() + 8);
    for (qsizetype i = 0; i < data.size(); ++i) {
        const auto c = quint8(data[i]);
        out += char(c);
        if (c == IAC)
            out += char(IAC);
        else if (c == '\r' && !binary && (i + 1 == data.size() || data[i + 1] != '\n'))
            out += '\0';
    }
    return out;
}

QByteArray comPortCommand(ComPort command, QByteArrayView value) {
    const char head[] = {char(IAC), char(SB), char(kComPortOption), char(command)};
    QByteArray out(head, sizeof head);
    out += escape(value);
    out += char(IAC);
    out += char(SE);
    return out;
}

QByteArray setBaudRate(quint32 baud) {
    const char v[4] = {char(baud >> 24), char(baud >> 16), char(baud >> 8), char(baud)};
    return comPortCommand(ComPort::SetBaudRate, QByteArrayView(v, 4));
}

QByteArray setByte(ComPort command, quint8 value) {
    const char v = char(value);
    return comPortCommand(command, QByteArrayView(&v, 1));
}

quint32 baudOf(const ComPortAnswer& answer) {
    if (answer.value.size() != 4) return 0;
    quint32 baud = 0;
    for (char c : answer.value)
        baud = (baud << 8) | quint8(c);
    return baud;
}

bool Session::localWanted(quint8 option) {
    return option == kBinary || option == kSuppressGoAhead || option == kComPortOption;
}

bool Session::remoteWanted(quint8 option) {
    return option == kBinary || option == kSuppressGoAhead;
}

Session::State Session::local(quint8 option) const {
    return m_local[option];
}

Session::State Session::remote(quint8 option) const {
    return m_remote[option];
}

QByteArray Session::start() {
    QByteArray out;
    const auto ask = [&out](State& state, quint8 command, quint8 option) {
        if (state != State::No) return; // asked already, or agreed
        state = State::WantYes;
        out += char(IAC);
        out += char(command);
        out += char(option);
    };
    ask(m_local[kBinary], WILL, kBinary);
    ask(m_remote[kBinary], DO, kBinary);
    ask(m_local[kSuppressGoAhead], WILL, kSuppressGoAhead);
    ask(m_remote[kSuppressGoAhead], DO, kSuppressGoAhead);
    ask(m_local[kComPortOption], WILL, kComPortOption);
    return out;
}

// Each side's state follows the server's word; an answer goes out only where the state changes at the
// server's own request, so an agreement is never answered and two sides cannot ask each other forever.
void Session::negotiate(quint8 command, quint8 option, QByteArray& reply) {
    const auto send = [&reply, option](quint8 c) {
        reply += char(IAC);
        reply += char(c);
        reply += char(option);
    };
    const bool about_us = command == DO || command == DONT;
    const bool enable = command == WILL || command == DO;
    State& state = about_us ? m_local[option] : m_remote[option];
    const bool wanted = about_us ? localWanted(option) : remoteWanted(option);
    const quint8 yes = about_us ? WILL : DO;
    const quint8 no = about_us ? WONT : DONT;
    if (enable) {
        switch (state) {
        case State::No:
            state = wanted ? State::Yes : State::No;
            send(wanted ? yes : no);
            break;
        case State::Yes:
            break;
        case State::WantYes:
            state = State::Yes;
            break;
        case State::WantNo:
            state = State::No; // it agreed to what we no longer ask; we asked to stop, it says go on
            break;
        }
    } else {
        switch (state) {
        case State::No:
            break;
        case State::Yes:
            state = State::No;
            send(no);
            break;
        case State::WantYes:
        case State::WantNo:
            state = State::No; // refused, or the agreed stop
            break;
        }
    }
    if (about_us && option == kComPortOption) m_comPortAnswered = true;
}

void Session::subnegotiation(QByteArray& reply) {
    if (m_sbTooLong || m_sb.size() < 2 || quint8(m_sb[0]) != kComPortOption) return;
    const auto code = quint8(m_sb[1]);
    const QByteArray value = m_sb.mid(2);
    if (code == quint8(ComPort::Signature) && value.isEmpty()) {
        // The server asks who we are: answered once for each time it asks.
        reply += comPortCommand(ComPort::Signature, kSignature);
        return;
    }
    if (code >= kServerOffset) m_answers.append({quint8(code - kServerOffset), value});
}

void Session::feed(QByteArrayView in, QByteArray& data, QByteArray& reply) {
    for (const char ch : in) {
        const auto c = quint8(ch);
        switch (m_parse) {
        case Parse::Data:
            if (c == IAC) {
                m_parse = Parse::Iac;
                break;
            }
            // Outside binary mode a lone CR travels as CR NUL: the NUL is no data.
            if (!(c == 0 && m_afterCr && !receivingBinary())) data += ch;
            m_afterCr = c == '\r';
            break;
        case Parse::Iac:
            m_parse = Parse::Data;
            if (c == IAC) {
                data += ch; // an escaped 0xFF
                m_afterCr = false;
            } else if (c == WILL || c == WONT || c == DO || c == DONT) {
                m_command = c;
                m_parse = Parse::Option;
            } else if (c == SB) {
                m_sb.clear();
                m_sbTooLong = false;
                m_parse = Parse::Sb;
            }
            // Any other command (NOP, GA, DM, a stray SE, ...) carries nothing for this client.
            break;
        case Parse::Option:
            negotiate(m_command, c, reply);
            m_parse = Parse::Data;
            break;
        case Parse::Sb:
            if (c == IAC) {
                m_parse = Parse::SbIac;
                break;
            }
            if (m_sb.size() < kMaxSubnegotiation)
                m_sb += ch;
            else
                m_sbTooLong = true;
            break;
        case Parse::SbIac:
            if (c == SE) {
                subnegotiation(reply);
                m_parse = Parse::Data;
            } else if (c == IAC) {
                if (m_sb.size() < kMaxSubnegotiation)
                    m_sb += ch;
                else
                    m_sbTooLong = true;
                m_parse = Parse::Sb;
            } else {
                // IAC and a command inside a subnegotiation: a server that never ended it. The
                // subnegotiation is dropped and the command read as one outside it.
                m_parse = Parse::Iac;
                feed(QByteArrayView(&ch, 1), data, reply);
            }
            break;
        }
    }
}

QList<ComPortAnswer> Session::takeAnswers() {
    return std::exchange(m_answers, {});
}

} // namespace zn::telnet
