/*
 * Reads one game parameter for this entity each frame, passes it through Scale and stores the
 * result in a shared variable that other code can read. OnFrame decides whether a level is taken
 * at all; Scale is pure arithmetic on the settings and holds no state.
 */
#include "audio/reactive/audio_rtpc_listener.h"

#include <cmath>

#include "engine/audio/sound_engine.h"
#include "engine/core/world.h"
#include "engine/reflect/describe.h"

namespace Quillfen::Audio {

void AudioRTPCListener::Describe(Engine::TypeBuilder<AudioRTPCListener>& t) {
    t.Base<Engine::Component>();
    t.Field("wwiseRTPC", &AudioRTPCListener::wwiseRTPC);
    t.Field("ScaledRTPCValue", &AudioRTPCListener::ScaledRTPCValue);
    t.Field("Scaling", &AudioRTPCListener::Scaling);
    t.Field("UpdateRtpcValue", &AudioRTPCListener::UpdateRtpcValue);
    t.Field("MultiplyRTPCValueBy", &AudioRTPCListener::MultiplyRTPCValueBy);
    t.Field("AddToRTPCValues", &AudioRTPCListener::AddToRTPCValues);
    t.Field("MinLevelForReaction", &AudioRTPCListener::MinLevelForReaction);
    t.Field("MonitorScaledRTPCValue", &AudioRTPCListener::MonitorScaledRTPCValue);
    t.Field("monitorIncomingRTPCValue", &AudioRTPCListener::monitorIncomingRTPCValue);
    t.Field("originalStart", &AudioRTPCListener::originalStart);
    t.Field("originalEnd", &AudioRTPCListener::originalEnd);
    t.Field("newStart", &AudioRTPCListener::newStart);
    t.Field("newEnd", &AudioRTPCListener::newEnd);
}

float AudioRTPCListener::Scale(float v) const {
    switch (Scaling) {
    case ScalingMethod::UseDBFSValueFromWwise: return AddToRTPCValues + v * MultiplyRTPCValueBy;
    // With factor 1 and addend 0, a level of 0 gives 1 and -20 gives 0.1.
    case ScalingMethod::LogarithmicScale: return AddToRTPCValues + std::pow(10.0f, v / 20.0f) * MultiplyRTPCValueBy;
    case ScalingMethod::LinearScale:
        // With the default ranges, factor 1 and addend 0, -48.15 lies halfway and gives 0.5.
        // Nothing clamps: a level above originalEnd maps beyond newEnd.
        return AddToRTPCValues +
               MultiplyRTPCValueBy * (newStart + (v - originalStart) * ((newEnd - newStart) / (originalEnd - originalStart)));
    }
    // Reached only when Scaling holds a number outside the three enumerators.
    return AddToRTPCValues;
}

void AudioRTPCListener::OnFrame() {
    if (!UpdateRtpcValue) return;
    float v = 0;
    // Without a sound engine or a successful read, v stays 0 and goes through the same threshold
    // and scaling as a level of 0.
    if (const auto* sound = world().GetSystem<Engine::Audio::SoundEngine>()) {
        float read = 0;
        if (sound->GetGameParameter(wwiseRTPC, read, entity().Get())) v = read;
    }
    Data::FloatVariable* shared = ScaledRTPCValue.Get();
    // An empty original range (start = end) scales to no number: keep the value rather than write one.
    if (shared && v > MinLevelForReaction)
        if (const float scaled = Scale(v); std::isfinite(scaled)) shared->Value = scaled;
    // Recorded even when the level was too low to be taken.
    monitorIncomingRTPCValue = v;
    if (shared) MonitorScaledRTPCValue = shared->Value;
}

}  // namespace Quillfen::Audio
