#pragma once
// The per-frame lists; every Update and Start here is a lifecycle moment.
enum class FrameList {
    Update,       ///< Walked once a frame.
    LateUpdate,   ///< After every Update.
    FixedUpdate,  ///< Once per physics step.
};
