#pragma once
// A function that runs on a stack of its own, on the thread that resumes it, and can give control back in
// the middle (suspend) to be resumed later where it left off. The window runs a transfer's plain sequence of
// calls (readAll, writeAll) this way: each wait of an exchange suspends the transfer, the thread's event loop
// goes on with everything else, and nothing else ever runs inside the transfer's calls.
//
// One thread only: a fiber is resumed, suspended and destroyed on the thread that made it. Its body must not
// let an exception escape (the fiber catches it and keeps it, see error()).
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>

namespace zn {

class Fiber {
  public:
    static constexpr std::size_t kDefaultStack = std::size_t(4) << 20;

    explicit Fiber(std::function<void()> body, std::size_t stackSize = kDefaultStack);
    // A fiber that started must have finished: its stack may hold objects that were never destroyed.
    ~Fiber();
    Fiber(const Fiber&) = delete;
    Fiber& operator=(const Fiber&) = delete;

    // From outside: runs the body until it suspends or ends. Does nothing once finished.
    void resume();
    // From inside the body: back to whoever called resume().
    void suspend();

    bool started() const { return m_started; }
    bool finished() const { return m_finished; }
    // What escaped the body, if anything.
    std::exception_ptr error() const { return m_error; }

    // The fiber whose body runs now on this thread, or none (the thread's own stack).
    static Fiber* current();

  private:
    struct Context;
    static void entry(unsigned low, unsigned high);
    void switchIn();
    void switchOut(bool dying);

    std::function<void()> m_body;
    std::unique_ptr<Context> m_ctx;
    bool m_started = false;
    bool m_finished = false;
    std::exception_ptr m_error;
};

} // namespace zn
