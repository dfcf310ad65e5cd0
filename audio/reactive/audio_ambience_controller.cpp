/*
 * Reads the active scene's name once in OnBegin and starts ambience or sets a flag from it. That
 * flag later decides whether StartVillageAmbience invokes its response.
 */
#include "audio/reactive/audio_ambience_controller.h"

#include "engine/core/world.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene.h"

namespace Quillfen::Audio {

void AudioAmbienceController::Describe(Engine::TypeBuilder<AudioAmbienceController>& t) {
    t.Base<Engine::Component>();
    t.Field("StartVillageAmbienceWithoutTutorial", &AudioAmbienceController::StartVillageAmbienceWithoutTutorial);
    t.Field("StartDailyBuildScene", &AudioAmbienceController::StartDailyBuildScene);
    t.Field("startedFromTutorial", &AudioAmbienceController::startedFromTutorial);
    t.Method("StartVillageAmbience", &AudioAmbienceController::StartVillageAmbience);
}

// Sets startedFromTutorial but never clears it, so a flag that is already true also holds back the
// village ambience in other scenes.
void AudioAmbienceController::OnBegin() {
    currentScene = world().activeScene().name;
    if (currentScene == "DailyBuildScene") StartDailyBuildScene.Invoke();
    else if (currentScene == "House Scene") startedFromTutorial = true;
}

void AudioAmbienceController::StartVillageAmbience() {
    if (!startedFromTutorial) StartVillageAmbienceWithoutTutorial.Invoke();
}

}  // namespace Quillfen::Audio
