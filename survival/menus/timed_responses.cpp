/*
 * Runs a list of timed calls against the game clock. OnBegin fixes the start time and one done
 * flag per entry, and OnFrame then performs whatever has fallen due.
 */
#include "survival/menus/timed_responses.h"

#include "engine/core/world.h"
#include "engine/reflect/describe.h"

namespace Quillfen::UI {

void TimedResponses::Entry::Describe(Engine::TypeBuilder<Entry>& t) {
    t.Field("Seconds", &Entry::Seconds);
    t.Field("Response", &Entry::Response);
}

void TimedResponses::Describe(Engine::TypeBuilder<TimedResponses>& t) {
    t.Base<Engine::Component>();
    t.Field("Entries", &TimedResponses::Entries);
}

void TimedResponses::OnBegin() {
    started = world().time().time();
    done.assign(Entries.size(), false);
    OnFrame(); // entries at 0 s happen before the first picture is drawn
}

void TimedResponses::OnFrame() {
    const double elapsed = world().time().time() - started;
    // The second bound keeps the index inside done if Entries has grown since the start.
    for (std::size_t i = 0; i < Entries.size() && i < done.size(); ++i) {
        // The tolerance lets an entry at 2 s run at an elapsed 1.9999995 s instead of one frame
        // later.
        if (done[i] || elapsed + 1e-6 < Entries[i].Seconds) continue;
        // Marked before the call, so a response that leads back into OnFrame cannot run the same
        // entry again.
        done[i] = true;
        Entries[i].Response.Invoke();
    }
}

}  // namespace Quillfen::UI
