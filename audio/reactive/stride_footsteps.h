#pragma once
// Footstep frames for a character that walks without a pose animator: a
// two-frame "clip" whose frame 1 (a foot planting) is shown on the frame in
// which the object has covered another stride on the ground.
#include "audio/reactive/footstep_source.h"
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace Quillfen::Audio {

class StrideFootsteps : public Engine::Component, public FootstepSource {
public:
    static void Describe(Engine::TypeBuilder<StrideFootsteps>& t);

    float StrideLength = 0.75f;  ///< Ground distance between two footsteps, metres, above 0.

    std::uint32_t ShownFrame() const override { return planted ? 1u : 0u; }
    std::size_t FrameCount() const override { return 2; }
    bool IsFootstep(std::size_t frame) const override { return frame == 1; }

    void OnBegin() override;
    /// Early in the frame, so the footstep component reads this frame's answer.
    void OnFrame() override;

private:
    Engine::Vector3 last{0, 0, 0};  ///< Position at the last frame, world metres.
    float walked = 0;               ///< Ground distance since the last footstep, metres.
    bool planted = false;           ///< A footstep falls on this frame.
};

}  // namespace Quillfen::Audio
