#pragma once
// Stepped routines: C++20 coroutines that run across frames on the main thread.
//
//   Routine Blink(Ref<Image> image) {          // arguments by value: references dangle
//       for (;;) {
//           co_await GameSeconds{0.5f};
//           ...
//           co_await NextFrame{};
//       }
//   }
//   component.StartRoutine(Blink(image));
//
// A routine runs at once up to its first wait when started, then resumes in the
// routine phase of the frame in which its wait is over (end-of-frame waits
// resume after rendering). Routines of a component stop when its object is
// deactivated or destroyed. Keep routine bodies plain: no co_await inside
// expressions with capturing lambdas (GCC 12 miscompiles those).
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>

#include "engine/core/std_compat.h"

namespace Engine {

class RoutineScheduler;
class SceneLoad;

/// The coroutine type of a stepped routine. Move-only; inert until started.
class Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;  ///< Set when started.
        std::uint64_t id = 0;                   ///< Scheduler's id for this routine.
        std::exception_ptr error;               ///< Thrown out of the body; rethrown by the scheduler.
        Routine get_return_object() { return Routine(CoroutineHandle<promise_type>::from_promise(*this)); }
        SuspendAlways initial_suspend() noexcept { return {}; }
        SuspendAlways final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
        // Frames are recycled (routine.cpp), so starting a routine in a steady
        // state allocates nothing once routines of its size have run before.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = CoroutineHandle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Hands the coroutine to its new owner (the scheduler).
    Handle Release() { Handle h = handle; handle = {}; return h; }

private:
    Handle handle;
};

/// Names a started routine; stays valid (reading as finished) after it ends.
struct RoutineHandle {
    RoutineScheduler* scheduler = nullptr;  ///< Scheduler that runs it; null for none.
    std::uint64_t id = 0;                   ///< Never reused within a run.
    bool IsRunning() const;
    explicit operator bool() const { return id != 0; }

    // Awaiting a handle waits until that routine has finished or been stopped.
    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Routine::Handle waiter) const;
    void await_resume() const noexcept {}
};

/// Resumes in the next frame's routine phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Resumes in the first frame whose game time has reached the wait's end
/// (scaled time: a time scale of 0 holds it).
struct GameSeconds {
    float seconds = 0;  ///< Game seconds to wait.
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Like GameSeconds, in unscaled real time.
struct RealSeconds {
    float seconds = 0;  ///< Real seconds to wait.
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Resumes after the current frame has been rendered. A token can be kept and
/// awaited again and again.
struct FrameEnd {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Resumes in the routine phase of the first frame in which `condition` holds
/// (tested once per frame).
struct Until {
    std::function<bool()> condition;  ///< Tested on the main thread each frame.
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace Engine
