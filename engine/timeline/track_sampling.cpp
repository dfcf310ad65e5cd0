/*
 * Evaluates a track at one moment by searching its sorted keys or testing its spans, and keeps no
 * state between calls.
 */
#include "engine/timeline/track_sampling.h"

#include <algorithm>

namespace Engine {

TransformKey SampleKeys(std::span<const TransformKey> keys, float seconds) {
    // Finds the first key strictly later than `seconds`, so a time exactly on a key makes that key
    // `a`, and b.time - a.time is above 0. With keys at 2 and 6, second 3 gives f = 0.25.
    const auto after = std::upper_bound(keys.begin(), keys.end(), seconds,
                                        [](float s, const TransformKey& k) { return s < k.time; });
    if (after == keys.begin()) return keys.front();
    if (after == keys.end()) return keys.back();
    const TransformKey& a = *(after - 1);
    const TransformKey& b = *after;
    const float f = (seconds - a.time) / (b.time - a.time);
    TransformKey out;
    out.time = seconds;
    out.position = Lerp(a.position, b.position, f);
    out.rotation = Slerp(a.rotation, b.rotation, f);
    out.fieldOfView = Lerp(a.fieldOfView, b.fieldOfView, f);
    return out;
}

bool InsideSpans(std::span<const ActiveSpan> spans, float seconds) {
    return std::any_of(spans.begin(), spans.end(),
                       [seconds](const ActiveSpan& s) { return seconds >= s.from && seconds < s.to; });
}

}  // namespace Engine
