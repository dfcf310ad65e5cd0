/*
 * Flattens the events of a timeline's tracks into one list ordered by time.
 */
#include "engine/timeline/timeline.h"

#include <algorithm>

#include "engine/reflect/describe.h"

namespace Engine {

void Timeline::Describe(TypeBuilder<Timeline>& t) { t.Base<Asset>(); }

void Timeline::BuildSchedule() {
    schedule.clear();
    for (std::size_t t = 0; t < tracks.size(); ++t)
        for (std::size_t e = 0; e < tracks[t].events.size(); ++e) schedule.push_back({tracks[t].events[e].time, t, e});
    // Stability keeps the build order for ties: events at 1 s on tracks 0 and 2 stay in that
    // order.
    std::stable_sort(schedule.begin(), schedule.end(),
                     [](const ScheduledEvent& a, const ScheduledEvent& b) { return a.time < b.time; });
}

}  // namespace Engine
