#pragma once
// What the footstep component asks of an animator: the clip playing, the
// frame its clock shows now, how many frames the clock goes through before it
// starts again, and whether frames of the clip are flagged as a foot planting.
// The pose animator answers from its clip's feature records; StrideFootsteps
// stands in for characters that walk without one.
#include <cstddef>
#include <cstdint>

namespace Quillfen::Audio {

class FootstepSource {
public:
    /// Frame of the playing clip shown now.
    virtual std::uint32_t ShownFrame() const = 0;
    /// Feature records of the playing clip (0 when none plays).
    virtual std::size_t FrameCount() const = 0;
    /// Whether record `frame` (below FrameCount) is a footstep.
    virtual bool IsFootstep(std::size_t frame) const = 0;
    /// The clip playing, only compared for identity: its clock runs on while it stays the same.
    virtual const void* PlayingClip() const = 0;
    /// Frames the clock shows before it starts again from frame 0 (at least 1).
    virtual std::uint32_t LoopFrames() const = 0;

protected:
    ~FootstepSource() = default;
};

}  // namespace Quillfen::Audio
