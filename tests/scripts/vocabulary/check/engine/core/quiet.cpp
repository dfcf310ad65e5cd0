// Words that only look like former names: none of them is refused.
// Start the walk here; Update the counters there (prose, not calls).
#include "engine/core/quiet.h"

void Quiet::Run(Texture& texture, RoutineScheduler& scheduler) {
    Updated = true;
    StartNewGameAnimation();
    OnPointerDown(eventData);
    std::transform(names.begin(), names.end(), names.begin(), Upper);
    texture.Update(0, 0, width, height, pixels);
    scheduler.Start(Blink(), this);
    Log("Woke up, then Updated");
    MainCamera = nullptr;
    transform = {};
}
