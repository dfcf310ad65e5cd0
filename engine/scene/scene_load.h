#pragma once
// A background scene load, awaitable by routines:  co_await *world.LoadSceneInBackground("Game");
#include <cstdint>

#include "engine/routine/routine.h"

namespace Engine {

class SceneLoad {
public:
    SceneLoad() = default;
    // Awaited in place: a copy would never see the load finish.
    SceneLoad(const SceneLoad&) = delete;
    SceneLoad& operator=(const SceneLoad&) = delete;

    /// Where a load is; it only moves forward.
    enum class Stage : std::uint8_t {
        Reading,   ///< The file is read on a worker thread; the scene is built at the next frame.
        Built,     ///< Built and held until switchWhenReady is true.
        Switched,  ///< The world runs the scene; routines awaiting the load resume.
    };
    Stage stage() const { return current; }
    bool isDone() const { return current == Stage::Switched; }
    /// When false, a built load is held (Stage::Built) until it is set true.
    bool switchWhenReady = true;

    /// What `co_await operation` waits on; refers to the operation, never copies it.
    struct Awaiter {
        const SceneLoad* operation;  ///< The awaited load.
        bool await_ready() const noexcept { return operation->isDone(); }
        void await_suspend(Routine::Handle h) const;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const noexcept { return {this}; }

private:
    friend class World;
    Stage current = Stage::Reading;
};

}  // namespace Engine
