#pragma once
// What a track says at a moment: the pose between two keys, whether a span
// holds the moment. Pure functions of the track, shared by the timeline
// player and the clip animator.
#include <span>

#include "engine/timeline/timeline.h"

namespace Engine {

/// The pose at `seconds`: the first key before the first, the last after the last, and
/// between two keys position and field of view blended linearly, rotation spherically.
/// `keys` is not empty.
TransformKey SampleKeys(std::span<const TransformKey> keys, float seconds);

/// Whether `seconds` lies in one of `spans` (from inclusive, to exclusive).
bool InsideSpans(std::span<const ActiveSpan> spans, float seconds);

}  // namespace Engine
