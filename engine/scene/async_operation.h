#pragma once
// A background scene load, awaitable by routines:  co_await *world.LoadSceneAsync("Game");
#include "engine/routine/routine.h"

namespace Engine {

class AsyncOperation {
public:
    float progress() const { return progressValue; }  ///< 0..1; 1 once done.
    bool isDone() const { return done; }
    /// When false, the load stops at 0.9 and waits until it is set true.
    bool allowSceneActivation = true;

    bool await_ready() const noexcept { return done; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}

private:
    friend class World;
    float progressValue = 0;
    bool done = false;
    RoutineScheduler* scheduler = nullptr;
};

}  // namespace Engine
