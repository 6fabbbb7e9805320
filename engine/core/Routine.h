#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

using RoutineId = std::uint64_t;

// What a suspended step sequence waits for before it is resumed.
struct RoutineWait {
    enum class Kind { Frame, Seconds, RealSeconds, Until, While, Child };
    Kind kind = Kind::Frame;
    // Seconds: the clock time to wait for; Frame: the frame the routine paused in.
    double until = 0.0;
    std::function<bool()> predicate;
};

// A step sequence: a coroutine resumed once per frame by the scheduler of its owner's world.
// Write one as a member function returning Routine and `co_await` one of the waits below.
// (A lambda coroutine must not capture: its captures die before the routine ends.)
class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        RoutineId id = 0;
        bool waitingChild = false;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it as a child on the same owner; the parent goes on when it ends.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

  private:
    Handle handle_;
};

struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return !child.Valid(); }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
};

inline Routine::ChildAwaiter Routine::operator co_await() && {
    return ChildAwaiter{std::move(*this)};
}

// Resume on the next frame (also when it paused during this frame's Update).
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resume once this many seconds of scaled game time have passed (at least one frame later).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// The same on the unscaled clock, which runs on while the time scale is 0.
struct WaitRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resume on the first frame the condition holds (checked once a frame, from the next frame on).
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = RoutineWait{RoutineWait::Kind::Until, 0.0, std::move(condition)};
    }
    void await_resume() const noexcept {}
};

// Resume on the first frame the condition no longer holds.
struct WaitWhile {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = RoutineWait{RoutineWait::Kind::While, 0.0, std::move(condition)};
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
