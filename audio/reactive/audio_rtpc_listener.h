#pragma once
// Turns a game parameter (typically a bus meter in dBFS) into a shared value
// every frame, scaled one of three ways. Levels at or below
// MinLevelForReaction, and scalings that give no number (an empty original
// range), leave the shared value as it was.
#include <string>

#include "core/data/float_variable.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Quillfen::Audio {

class AudioRTPCListener : public Engine::Component {
public:
    enum class ScalingMethod : std::int32_t {
        UseDBFSValueFromWwise = 0,  ///< Addend + level × multiplier.
        LogarithmicScale = 1,       ///< Addend + 10^(level / 20) × multiplier: decibels to amplitude.
        LinearScale = 2,            ///< Addend + multiplier × the level mapped from original onto new range.
    };

    static void Describe(Engine::TypeBuilder<AudioRTPCListener>& t);

    std::string wwiseRTPC;                            ///< The game parameter read, as named in a bank.
    Engine::Ref<Data::FloatVariable> ScaledRTPCValue;  ///< Receives the scaled value.
    ScalingMethod Scaling = ScalingMethod::LogarithmicScale;  ///< How the level is scaled.
    bool UpdateRtpcValue = true;                      ///< Off: the component does nothing.
    float MultiplyRTPCValueBy = 0;                    ///< Factor of the scaled level.
    float AddToRTPCValues = 0;                        ///< Added after the factor.
    float MinLevelForReaction = -96.3f;               ///< Levels must be strictly above this to be taken.
    float MonitorScaledRTPCValue = 0;                 ///< The shared value after the last frame, for tuning.
    float monitorIncomingRTPCValue = 0;               ///< The level read in the last frame, for tuning.
    float originalStart = -96.3f;                     ///< LinearScale: level that maps onto newStart.
    float originalEnd = 0;                            ///< LinearScale: level that maps onto newEnd; differs from originalStart.
    float newStart = 0;                               ///< LinearScale: start of the mapped range.
    float newEnd = 1;                                 ///< LinearScale: end of the mapped range.

    /// The scaled value of a level `v` by the current settings.
    float Scale(float v) const;

    void OnFrame() override;
};

}  // namespace Quillfen::Audio
