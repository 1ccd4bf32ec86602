#pragma once
// Timed routines: C++20 coroutines that wait for the next frame or for game seconds.
//
//   engine::Routine Door::swing() {
//       while (t < 1.f) { ...; co_await engine::nextFrame(); }
//   }
//   startRoutine(swing());

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "engine/core/RoutineFrames.h"

namespace engine {

/// Identifies a running routine; 0 is none.
using RoutineId = uint64_t;

/// A routine's coroutine; move-only, owned by the World once started.
class Routine {
  public:
    struct promise_type {
        double resumeAt = 0.0;        // game time at which a timed wait ends
        uint64_t suspendedFrame = 0;  // frame in which it last suspended
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames come from the reusable store, so starting a routine allocates nothing in steady frames.
        // Out of memory, the call makes an empty routine, which starting refuses with a log line.
        static void* operator new(std::size_t size) noexcept { return RoutineFrames::allocate(size); }
        static Routine get_return_object_on_allocation_failure() noexcept { return Routine(); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            RoutineFrames::release(frame, size);
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    /// Gives up ownership of the coroutine (the scheduler takes it).
    Handle release() { return std::exchange(handle_, {}); }

  private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

/// Awaitable: resume in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Awaitable: resume once this many seconds of game time have passed (never the same frame).
struct WaitSeconds {
    float seconds = 0.f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Waits for the next frame.
inline NextFrame nextFrame() {
    return {};
}
/// Waits for the given seconds of game time.
inline WaitSeconds waitSeconds(float seconds) {
    return {seconds};
}

}  // namespace engine
