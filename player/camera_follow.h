#pragma once
// The game camera: trails its target at Offset, covering FollowSpeed × frame
// time of the remaining distance each frame. Offset comes, in rising
// precedence, from the scene placement, a loaded save and the latest remote
// settings, which also set the camera's pitch; a remote offset more than 1000
// units from the current one is refused and logged. Saves its position and offset.
//
// Remote settings read: "Camera Offset X" (54.87), "Camera Offset Y" (25.6),
// "Camera Offset Z" (-17.2) and "Camera Pitch" (22.41 degrees about local x).
#include "core/save/savable.h"
#include "core/save/save_manager.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/net/remote_config_client.h"

namespace Quillfen::Player {

class CameraFollow : public Engine::Component, public ISavable, public Engine::Net::IConfigFetchListener {
public:
    static void Describe(Engine::TypeBuilder<CameraFollow>& t);

    static constexpr Engine::Vector3 kDefaultOffset{54.87f, 25.6f, -17.2f};  ///< Offset of the built-in settings.
    static constexpr float kDefaultPitch = 22.41f;                          ///< Pitch of the built-in settings.
    static constexpr float kMaxPitch = 89;                                  ///< Largest remote pitch either way, in degrees.
    static constexpr float kMaxOffsetChange = 1000;                         ///< Larger remote changes are refused.

    Engine::Ref<Engine::GameObject> Target;             ///< What the camera follows.
    Engine::Vector3 Offset{0, 0, 0};                    ///< Camera position minus target position.
    float FollowSpeed = 0;                              ///< Fraction of the remaining distance per second.
    Engine::Ref<Quillfen::SaveManager> SaveManager;     ///< The save store.

    void Save() override;
    void Load() override;
    /// Takes the settings of a completed fetch (see the header comment).
    void ApplyRemoteSettings(const Engine::Net::ConfigResponse& obj);
    void OnConfigFetched(const Engine::Net::ConfigResponse& response) override { ApplyRemoteSettings(response); }

    void OnSetup() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnBegin() override;
    void OnFrame() override;
    void OnTeardown() override;

private:
    Engine::Net::FetchSubscription subscription;
};

/// A vector as the log shows it: "(x, y, z)", two decimals each.
std::string VectorText(Engine::Vector3 v);

}  // namespace Quillfen::Player
