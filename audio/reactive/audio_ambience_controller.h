#pragma once
// Scene-specific ambience: the daily build scene starts its own at once; a
// walk begun in the house (the tutorial) leaves the village ambience to the
// tutorial's own responses, so StartVillageAmbience does nothing there.
#include <string>

#include "engine/core/component.h"
#include "engine/reflect/response.h"

namespace Quillfen::Audio {

class AudioAmbienceController : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<AudioAmbienceController>& t);

    Engine::Response StartVillageAmbienceWithoutTutorial;  ///< Starts the village ambience when no tutorial runs.
    Engine::Response StartDailyBuildScene;                 ///< Starts the daily build scene's ambience.
    std::string currentScene;                              ///< Name of the active scene, taken at start.
    bool startedFromTutorial = false;                      ///< The scene at start was "House Scene".

    /// Invokes StartVillageAmbienceWithoutTutorial unless the walk began in the tutorial.
    void StartVillageAmbience();

    void OnBegin() override;
};

}  // namespace Quillfen::Audio
