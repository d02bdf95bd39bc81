/*
 * Gives a function its own mmap'ed stack and switches the thread between that stack and the
 * resumer's with ucontext. The first resume() builds a context that starts in entry(); control
 * then goes in through switchIn(), and both suspend() and the body's end leave through
 * switchOut(), which lands just after the swap in switchIn(). t_current names the running fiber,
 * and the outer link restores the previous one, so a fiber can resume another. In sanitizer builds
 * the switches are also announced to the sanitizer.
 */
#include "protocol/fiber.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

// The sanitizers follow a switch of stacks only when told of it.
#if defined(__SANITIZE_ADDRESS__)
#define ZN_FIBER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZN_FIBER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define ZN_FIBER_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ZN_FIBER_TSAN 1
#endif
#endif

#ifdef ZN_FIBER_ASAN
#include <sanitizer/common_interface_defs.h>
#endif
#ifdef ZN_FIBER_TSAN
extern "C" {
void* __tsan_get_current_fiber(void);
void* __tsan_create_fiber(unsigned flags);
void __tsan_destroy_fiber(void* fiber);
void __tsan_switch_to_fiber(void* fiber, unsigned flags);
}
#endif

namespace zn {
namespace {
thread_local Fiber* t_current = nullptr;
} // namespace

struct Fiber::Context {
    ucontext_t fiber{};
    ucontext_t caller{};
    void* mapping = nullptr; // the stack with a guard page below it
    std::size_t mappingSize = 0;
    void* stack = nullptr;
    std::size_t stackSize = 0;
    Fiber* outer = nullptr; // the fiber that resumed this one, if any
#ifdef ZN_FIBER_ASAN
    void* fakeStack = nullptr;
    const void* callerBottom = nullptr;
    std::size_t callerSize = 0;
#endif
#ifdef ZN_FIBER_TSAN
    void* tsanFiber = nullptr;
    void* tsanCaller = nullptr;
#endif
};

Fiber::Fiber(std::function<void()> body, std::size_t stackSize)
    : m_body(std::move(body)), m_ctx(std::make_unique<Context>()) {
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    // Whole pages: with 4096-byte pages a request for 10000 becomes 12288, and the guard page
    // makes the mapping 16384.
    const std::size_t size = (stackSize + page - 1) / page * page;
    // Pages are taken only as the stack grows into them; the lowest one stops an overflow with a fault.
    void* mapping = mmap(nullptr, size + page, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
    if (mapping == MAP_FAILED) throw std::runtime_error("no memory for a fiber's stack");
    mprotect(mapping, page, PROT_NONE);
    m_ctx->mapping = mapping;
    m_ctx->mappingSize = size + page;
    m_ctx->stack = static_cast<char*>(mapping) + page;
    m_ctx->stackSize = size;
#ifdef ZN_FIBER_TSAN
    m_ctx->tsanFiber = __tsan_create_fiber(0);
#endif
}

Fiber::~Fiber() {
    if (m_started && !m_finished) std::abort(); // its stack holds live objects: nothing sound can follow
#ifdef ZN_FIBER_TSAN
    __tsan_destroy_fiber(m_ctx->tsanFiber);
#endif
    munmap(m_ctx->mapping, m_ctx->mappingSize);
}

Fiber* Fiber::current() {
    return t_current;
}

// makecontext passes int arguments, so the object's address arrives in two 32-bit halves:
// 0x7f1234567890 comes as high 0x7f12 and low 0x34567890.
void Fiber::entry(unsigned low, unsigned high) {
    auto* self = reinterpret_cast<Fiber*>((std::uintptr_t(high) << 32) | std::uintptr_t(low));
#ifdef ZN_FIBER_ASAN
    // A first entry has no fake stack to restore; the call records the resumer's stack bounds,
    // which switchOut() needs.
    __sanitizer_finish_switch_fiber(nullptr, &self->m_ctx->callerBottom, &self->m_ctx->callerSize);
#endif
    try {
        self->m_body();
    } catch (...) {
        self->m_error = std::current_exception();
    }
    // Set before the last switch: the resumer can test it as soon as it has control back, and the
    // destructor aborts on a started fiber without it.
    self->m_finished = true;
    self->switchOut(true); // never comes back
}

void Fiber::resume() {
    if (m_finished || t_current == this) return;
    if (!m_started) {
        m_started = true;
        getcontext(&m_ctx->fiber);
        m_ctx->fiber.uc_stack.ss_sp = m_ctx->stack;
        m_ctx->fiber.uc_stack.ss_size = m_ctx->stackSize;
        // With no linked context a return from entry() would end the thread, so entry() must leave
        // by switchOut().
        m_ctx->fiber.uc_link = nullptr;
        const auto self = std::uintptr_t(this);
        makecontext(&m_ctx->fiber, reinterpret_cast<void (*)()>(&Fiber::entry), 2,
                    unsigned(self & 0xffffffffu), unsigned(self >> 32));
    }
    switchIn();
}

void Fiber::suspend() {
    // Only the running fiber's registers may be saved into its context, so a call from elsewhere
    // does nothing.
    if (t_current != this) return;
    switchOut(false);
}

void Fiber::switchIn() {
    m_ctx->outer = t_current;
    t_current = this;
#ifdef ZN_FIBER_TSAN
    m_ctx->tsanCaller = __tsan_get_current_fiber();
    __tsan_switch_to_fiber(m_ctx->tsanFiber, 0);
#endif
#ifdef ZN_FIBER_ASAN
    void* fake = nullptr;
    __sanitizer_start_switch_fiber(&fake, m_ctx->stack, m_ctx->stackSize);
#endif
    swapcontext(&m_ctx->caller, &m_ctx->fiber);
#ifdef ZN_FIBER_ASAN
    __sanitizer_finish_switch_fiber(fake, nullptr, nullptr);
#endif
    t_current = m_ctx->outer;
}

void Fiber::switchOut(bool dying) {
#ifdef ZN_FIBER_TSAN
    __tsan_switch_to_fiber(m_ctx->tsanCaller, 0);
#endif
#ifdef ZN_FIBER_ASAN
    // A dying fiber hands no fake stack over: its frames are gone for good.
    __sanitizer_start_switch_fiber(dying ? nullptr : &m_ctx->fakeStack, m_ctx->callerBottom,
                                   m_ctx->callerSize);
#else
    (void)dying;
#endif
    swapcontext(&m_ctx->fiber, &m_ctx->caller);
#ifdef ZN_FIBER_ASAN
    // Reached at the next resume, which may come from another stack, so the resumer's bounds are
    // taken afresh.
    __sanitizer_finish_switch_fiber(m_ctx->fakeStack, &m_ctx->callerBottom, &m_ctx->callerSize);
#endif
}

} // namespace zn
