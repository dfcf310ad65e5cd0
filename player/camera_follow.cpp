/*
 * Moves the camera after its target and keeps its offset and pitch up to date. Setup registers
 * with the save store and loads; begin then derives the offset from the scene if the store has
 * none. While active, the component also takes remote settings, which change the offset that the
 * next frame steers by. Each frame closes part of the gap to target plus offset, so a new offset
 * is glided to, whereas a new pitch applies at once.
 */
#include "player/camera_follow.h"

#include <cmath>
#include <cstdio>

#include <glm/geometric.hpp>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/reflect/describe.h"

namespace Quillfen::Player {
namespace {
// These keys are written into saves: with another text, values saved earlier would not be found.
constexpr const char* kPositionKey = "PlayerCamera";
constexpr const char* kOffsetKey = "CameraOffset";
}  // namespace

// Values near the float limit can need more than 96 characters; snprintf then cuts the text and
// still terminates it.
std::string VectorText(Engine::Vector3 v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return text;
}

void CameraFollow::Describe(Engine::TypeBuilder<CameraFollow>& t) {
    t.Base<Engine::Component>();
    t.Field("Target", &CameraFollow::Target);
    t.Field("Offset", &CameraFollow::Offset);
    t.Field("FollowSpeed", &CameraFollow::FollowSpeed);
    t.Field("SaveManager", &CameraFollow::SaveManager);
}

void CameraFollow::Save() {
    Quillfen::SaveManager* store = SaveManager.Get();
    if (!store) return;
    store->SaveObject(placement().position(), kPositionKey);
    store->SaveObject(Offset, kOffsetKey);
}

// Each key is tested by itself, so a save lacking one of them leaves that value as it was.
void CameraFollow::Load() {
    const Quillfen::SaveManager* store = SaveManager.Get();
    if (!store) return;
    if (store->HasKey(kPositionKey)) placement().SetPosition(store->Get<Engine::Vector3>(kPositionKey));
    if (store->HasKey(kOffsetKey)) Offset = store->Get<Engine::Vector3>(kOffsetKey);
}

void CameraFollow::ApplyRemoteSettings(const Engine::Net::ConfigResponse& obj) {
    const Engine::Vector3 angles = placement().localEulerAngles();
    float pitch = kDefaultPitch;
    // The built-in settings are applied without the distance test, so they can bring the camera
    // back from any offset.
    if (obj.requestOrigin == Engine::Net::ConfigOrigin::Default || !obj.config) {
        Offset = kDefaultOffset;
    } else {
        const Engine::Net::ConfigValues& config = *obj.config;
        const Engine::Vector3 offset{config.GetFloat("Camera Offset X", kDefaultOffset.x),
                                     config.GetFloat("Camera Offset Y", kDefaultOffset.y),
                                     config.GetFloat("Camera Offset Z", kDefaultOffset.z)};
        // Measured from the current offset: going from x 54.87 to 5487 with y and z unchanged is a
        // change of about 5432, so it is refused.
        if (glm::distance(Offset, offset) > kMaxOffsetChange) {
            Engine::Log::Error(std::string("To big offset change, remote config must be breaking ") +
                                   "(float version: " + VectorText(offset) + ") (int version: " +
                                   std::to_string(config.GetInt("Camera Offset X")) + " " +
                                   std::to_string(config.GetInt("Camera Offset Y")) + " " +
                                   std::to_string(config.GetInt("Camera Offset Z")) + ")",
                               this);
            // Leaves before the pitch is set, so a refused response changes neither value.
            return;
        }
        Offset = offset;
        pitch = config.GetFloat("Camera Pitch", kDefaultPitch);
        // Written as a negated <= so that NaN, for which each comparison is false, is refused as
        // well.
        if (!(std::fabs(pitch) <= kMaxPitch)) {
            // Past straight down or up the view turns over and shows only sky or ground.
            Engine::Log::Error("Remote setting 'Camera Pitch' " + std::to_string(pitch) + " is outside -" +
                                   std::to_string(static_cast<int>(kMaxPitch)) + ".." +
                                   std::to_string(static_cast<int>(kMaxPitch)) + "; keeping " + std::to_string(kDefaultPitch),
                               this);
            pitch = kDefaultPitch;
        }
    }
    // Only the pitch is replaced; the turn about y and z stays as it was read above.
    placement().SetLocalEulerAngles({pitch, angles.y, angles.z});
}

// Loading here, ahead of OnBegin, means a saved position is already in place when the offset is
// worked out from the scene.
void CameraFollow::OnSetup() {
    if (Quillfen::SaveManager* store = SaveManager.Get()) store->Register(*this);
    Load();
}

void CameraFollow::OnActivate() {
    if (auto* client = world().GetSystem<Engine::Net::RemoteConfigClient>()) subscription = client->Subscribe(*this);
}

// Fetches completed while the component is inactive are not applied to it.
void CameraFollow::OnDeactivate() { subscription.Reset(); }

void CameraFollow::OnBegin() {
    const Quillfen::SaveManager* store = SaveManager.Get();
    const Engine::GameObject* target = Target.Get();
    // A camera at (10, 8, -6) with its target at (2, 0, 0) gets the offset (8, 8, -6). A saved
    // offset takes precedence and is kept.
    if (target && !(store && store->HasKey(kOffsetKey))) Offset = placement().position() - target->placement().position();
}

void CameraFollow::OnFrame() {
    const Engine::GameObject* target = Target.Get();
    if (!target) return;
    Engine::Transform& t = placement();
    // With FollowSpeed 3 and a frame of 0.02 s the fraction is 0.06, so a gap of 5 units shrinks
    // by 0.3. A frame of 0.5 s would give 1.5; the clamp to 1 keeps the camera from passing its
    // goal.
    const float fraction = Engine::Clamp01(world().time().frameSeconds() * FollowSpeed);
    t.SetPosition(Engine::Lerp(t.position(), target->placement().position() + Offset, fraction));
}

// Pairs with the Register call in OnSetup.
void CameraFollow::OnTeardown() {
    if (Quillfen::SaveManager* store = SaveManager.Get()) store->Unregister(*this);
}

}  // namespace Quillfen::Player
