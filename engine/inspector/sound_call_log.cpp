/*
 * Turns each observed sound call into one readable line and keeps it with its world frame in a
 * bounded list.
 */
#include "engine/inspector/sound_call_log.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace Engine {
namespace {

// A call without text shows its id, so 42 becomes "#42".
std::string Named(std::string_view text, Audio::AudioId id) {
    return text.empty() ? "#" + std::to_string(id) : std::string(text);
}

}  // namespace

void SoundCallLog::OnSoundCall(const Audio::SoundCall& call) {
    // Indexed by call.kind's numeric value, so the order must match that enum.
    static const char* const kinds[] = {"post", "parameter", "state", "switch", "trigger"};
    std::string text = std::string(kinds[static_cast<int>(call.kind)]) + " " + Named(call.nameText, call.name);
    if (call.kind == Audio::SoundCall::Kind::SetState || call.kind == Audio::SoundCall::Kind::SetSwitch)
        text += " = " + Named(call.valueText, call.value);
    if (call.kind == Audio::SoundCall::Kind::SetGameParameter) text += " = " + std::to_string(call.number);
    if (call.object) text += " on " + call.object->Name();
    kept.push_front({world.time().framesBegun(), std::move(text), call.accepted});
    // One push and at most one pop hold the limit, dropping the oldest.
    if (kept.size() > kKept) kept.pop_back();
}

}  // namespace Engine
