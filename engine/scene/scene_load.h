#pragma once
// A background scene load, awaitable by routines:  co_await *world.LoadSceneInBackground("Game");
#include "engine/routine/routine.h"

namespace Engine {

class SceneLoad {
public:
    SceneLoad() = default;
    // Awaited in place: a copy would never see the load finish.
    SceneLoad(const SceneLoad&) = delete;
    SceneLoad& operator=(const SceneLoad&) = delete;

    float progress() const { return progressValue; }  ///< 0..1; 1 once done.
    bool isDone() const { return done; }
    /// When false, the load stops at 0.9 and waits until it is set true.
    bool switchWhenReady = true;

    /// What `co_await operation` waits on; refers to the operation, never copies it.
    struct Awaiter {
        const SceneLoad* operation;  ///< The awaited load.
        bool await_ready() const noexcept { return operation->done; }
        void await_suspend(Routine::Handle h) const;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const noexcept { return {this}; }

private:
    friend class World;
    float progressValue = 0;
    bool done = false;
};

}  // namespace Engine
