#pragma once
// What the footstep component asks of an animator: the frame shown now and
// whether frames of the playing clip are flagged as a foot planting. The pose
// animator answers from its clip's feature records; StrideFootsteps stands in
// for characters that walk without one.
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

protected:
    ~FootstepSource() = default;
};

}  // namespace Quillfen::Audio
