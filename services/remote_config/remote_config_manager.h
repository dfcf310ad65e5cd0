#pragma once
// Asks the remote configuration client for the settings in the first frame and
// then every `UpdateFrequency` seconds of real time (also while the game is
// paused), identifying the run by the session identifier.
#include <string>

#include "engine/core/component.h"

namespace Engine { template <class T> class TypeBuilder; }

namespace Quillfen {

class RemoteConfigManager : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<RemoteConfigManager>& t);

    /// Attributes of the player sent with each request.
    struct UserAttributes {
        static void Describe(Engine::TypeBuilder<UserAttributes>& t);
    };
    /// Attributes of the application sent with each request.
    struct AppAttributes {
        static void Describe(Engine::TypeBuilder<AppAttributes>& t);
        int Level = 0;           ///< Level reached.
        std::string AppVersion;  ///< Version of the application.
    };

    float UpdateFrequency = 2;  ///< Real seconds between requests.
    float timer = 0;            ///< Real seconds until the next request (0 or less: due).
    std::string ConfigUrl;      ///< Server the settings come from when the program names none; empty for none.

    void OnSetup() override;
    void OnFrame() override;

private:
    std::string userJson, appJson;  ///< The attribute records as sent, made once.
};

}  // namespace Quillfen
