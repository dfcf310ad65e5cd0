/*
 * Runs the authored calls for one marker, choosing for each between the marker's label and its own
 * argument.
 */
#include "audio/actions/wwise_marker_event.h"

#include <string>

#include "engine/reflect/describe.h"
#include "engine/reflect/type_info.h"

namespace Quillfen::Audio {

void WwiseMarkerEvent::Describe(Engine::TypeBuilder<WwiseMarkerEvent>& t) {
    t.Field("Calls", &WwiseMarkerEvent::Calls);
}

void WwiseMarkerEvent::Invoke(std::string_view label) const {
    // By index: a call may change what this response's owner holds.
    for (std::size_t i = 0; i < Calls.calls.size(); ++i) {
        const Engine::ResponseCall& call = Calls.calls[i];
        Engine::Object* target = call.target.Get();
        // A call without a target or method is passed over, and the calls after it still run.
        if (!target || !call.method) continue;
        if (call.method->argument == Engine::ArgKind::Text) call.method->invoke(*target, Engine::Argument{std::string(label)});
        else call.method->invoke(*target, call.argument);
    }
}

}  // namespace Quillfen::Audio
