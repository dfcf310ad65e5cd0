#pragma once
// The per-frame lists the world walks each frame: one per moment a component
// class may override, holding the started, enabled components that override it.

namespace Engine {

enum class FrameList : int {
    OnFrame,      ///< Walked once a frame, before routines resume.
    OnLateFrame,  ///< Walked once a frame, after routines resume.
    OnPhysicsStep, ///< Walked once per fixed physics step.
};
inline constexpr int kFrameListCount = 3;  ///< How many FrameList values there are.

}  // namespace Engine
