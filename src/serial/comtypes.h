#pragma once
// Line settings, receive modes and the event and modem-status words the port's device hands to the component.
// The numbers are those of the classic serial communications interface, so code that stores or logs them
// keeps their familiar meaning.
#include <QtGlobal>

namespace zn {

enum TParity { ptNONE = 0, ptODD = 1, ptEVEN = 2, ptMARK = 3, ptSPACE = 4 };
enum TStopBit { sbONE = 0, sbONE5 = 1, snTWO = 2 };
enum TReceiveMode {
    rmRAW = 0,  // every received chunk is passed on as it is
    rmTERM = 1, // text is cut at the terminator, one line per receive event
};

// Bits of the event mask: what woke the port.
namespace commev {
constexpr quint32 RxChar = 0x1; // bytes are waiting in the input queue
constexpr quint32 Cts = 0x8;    // clear-to-send changed
constexpr quint32 Dsr = 0x10;   // data-set-ready changed
constexpr quint32 Rlsd = 0x20;  // carrier detect changed
constexpr quint32 Err = 0x80;   // framing, parity or overrun error on the line
constexpr quint32 Ring = 0x100; // ring indicator changed
} // namespace commev

// Bits of the modem-status word.
namespace modemst {
constexpr quint32 CtsOn = 0x10;
constexpr quint32 DsrOn = 0x20;
constexpr quint32 RingOn = 0x40;
constexpr quint32 RlsdOn = 0x80;
} // namespace modemst

} // namespace zn
