#pragma once
// What the command exchange talks to: something that sends bytes to the unit and hands back, chunk by
// chunk, the bytes that come from it. TComPort is one; the in-process simulated unit is another.
#include <QByteArray>
#include <functional>

namespace zn {

class Link {
  public:
    virtual ~Link() = default;
    // Hands every byte of data to the line; does nothing while the link is closed. No terminator is added.
    virtual void SendString(const QByteArray& data) = 0;
    // Receives each chunk as it arrives, on the thread that owns the link.
    std::function<void(const QByteArray& data)> ReceiveCallBack;
};

} // namespace zn
