/*
 * Rumbles with a fixed strength and length through a vibrator that is created on first use, kept
 * for later calls and dropped before unload; a vibration after that creates a new one.
 */
#include "services/utility/haptic_feedback.h"

#include "engine/platform/vibrator.h"
#include "engine/reflect/describe.h"

namespace Quillfen::Utility {
namespace {
constexpr float kStrength = 0.75f;
constexpr unsigned kMilliseconds = 400;
}  // namespace

// Both are defined here because unique_ptr needs the complete Vibrator type to destroy it, and the
// header only declares that class.
HapticFeedback::HapticFeedback() = default;
HapticFeedback::~HapticFeedback() = default;

void HapticFeedback::Describe(Engine::TypeBuilder<HapticFeedback>& t) {
    t.Base<Engine::Asset>();
    t.Method("Vibrate", &HapticFeedback::Vibrate);
}

void HapticFeedback::Vibrate() {
    if (!vibrator) vibrator = std::make_unique<Engine::Platform::Vibrator>();
    vibrator->Rumble(kStrength, kMilliseconds);
}

void HapticFeedback::OnBeforeUnload() { vibrator.reset(); }

}  // namespace Quillfen::Utility
