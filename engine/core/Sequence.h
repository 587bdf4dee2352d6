#pragma once
// Timed sequences: coroutines owned by a component. The first step runs inside the call
// that starts the sequence; afterwards the world resumes it once per frame, after the frame
// hooks, when what it waits for has come. A sequence dies with its owner.
//
//     Sequence GameManager::LodingScreen() {
//         _LodingPage->SetActive(true);
//         co_await Wait(3.5f);
//         StartSequence(LoadAscyncManager());
//     }

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/Coroutine.h"

namespace eng {

// The game time and frame number that every sequence sees in this frame.
struct SequenceClock {
    static inline double now = 0;
    static inline std::uint64_t frame = 0;
};

class Sequence {
public:
    enum class WaitKind { None, Seconds, NextFrame, Until };

    struct promise_type {
        WaitKind kind = WaitKind::None;
        double resumeAt = 0;
        std::uint64_t suspendedFrame = 0;
        std::function<bool()> condition;

        Sequence get_return_object() {
            return Sequence(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_never initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Sequence() = default;
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Reset(); }

    bool Done() const { return !handle_ || handle_.done(); }
    // True when the sequence waits no longer. Never true in the frame it suspended in.
    bool Ready() const;
    // Runs the next step. Safe even if the step starts further sequences on the same owner.
    void Resume();

private:
    explicit Sequence(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_{};
};

namespace detail {
struct WaitAwaiter {
    Sequence::WaitKind kind;
    double seconds = 0;
    std::function<bool()> condition;

    bool await_ready() const { return kind == Sequence::WaitKind::Until && condition(); }
    void await_suspend(Sequence::Handle h) {
        auto& p = h.promise();
        p.kind = kind;
        p.resumeAt = SequenceClock::now + seconds;
        p.suspendedFrame = SequenceClock::frame;
        p.condition = std::move(condition);
    }
    void await_resume() const {}
};
}  // namespace detail

// Waits this many seconds of game time.
inline detail::WaitAwaiter Wait(float seconds) { return {Sequence::WaitKind::Seconds, seconds, {}}; }
// Waits until the next frame.
inline detail::WaitAwaiter NextFrame() { return {Sequence::WaitKind::NextFrame, 0, {}}; }
// Waits until the condition holds; it is tested once per frame.
inline detail::WaitAwaiter Until(std::function<bool()> condition) {
    return {Sequence::WaitKind::Until, 0, std::move(condition)};
}

}  // namespace eng
