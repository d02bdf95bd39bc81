#pragma once
// SIGINT, SIGTERM and SIGHUP (the terminal or the session that started the program went away) as a Qt
// signal on the thread that watches them: the handler only writes the signal's
// number into a pipe, and the event loop reads it from there, so everything the program does about it runs
// in ordinary code. One watcher at a time; the handlers in place before it come back when it goes.
#include <QObject>

class QSocketNotifier;

namespace zn {

class SignalPipe : public QObject {
    Q_OBJECT
  public:
    explicit SignalPipe(QObject* parent = nullptr);
    ~SignalPipe() override;

    // False when the pipe or the handlers could not be set up (or another watcher is active).
    bool isWatching() const { return m_notifier != nullptr; }

  signals:
    // Once per signal delivered, in the order they came.
    void received(int signalNumber);

  private:
    void drain();
    QSocketNotifier* m_notifier = nullptr;
    int m_readFd = -1;
};

} // namespace zn
