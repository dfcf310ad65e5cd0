#pragma once
// The per-frame lists; every OnFrame and OnBegin here is a lifecycle moment.
enum class FrameList {
    OnFrame,      ///< Walked once a frame.
    OnLateFrame,  ///< After every OnFrame.
    OnPhysicsStep, ///< Once per physics step.
};
