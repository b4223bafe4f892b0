#pragma once

#include <exception>
#include <utility>

#include "engine/Coroutine.h"

namespace engine {

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { Frame, GameSeconds, RealSeconds } kind = Kind::Frame;
    float seconds = 0;
};

// A routine: a C++20 coroutine returning Routine. Inside it, co_await NextFrame(),
// WaitSeconds(s) (game clock; never ends at time scale 0) or WaitRealSeconds(s).
// Start it with Component::StartRoutine; the engine's scheduler owns it from then on.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    // Resumes up to the next wait; returns what it waits for (meaningless once done()).
    RoutineWait Resume() {
        handle_.resume();
        return handle_.promise().wait;
    }

private:
    void reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = wait; }
    void await_resume() const noexcept {}
};

inline WaitAwaiter NextFrame() {
    return {{RoutineWait::Kind::Frame, 0}};
}
inline WaitAwaiter WaitSeconds(float gameSeconds) {
    return {{RoutineWait::Kind::GameSeconds, gameSeconds}};
}
inline WaitAwaiter WaitRealSeconds(float realSeconds) {
    return {{RoutineWait::Kind::RealSeconds, realSeconds}};
}

}  // namespace engine
