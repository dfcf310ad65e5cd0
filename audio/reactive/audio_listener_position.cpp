/*
 * Finds the main camera once in OnBegin and turns this object by the camera's roll each frame;
 * without a camera the rotation stays untouched.
 */
#include "audio/reactive/audio_listener_position.h"

#include "engine/core/transform.h"
#include "engine/reflect/describe.h"
#include "engine/render/camera.h"

namespace Quillfen::Audio {

void AudioListenerPosition::Describe(Engine::TypeBuilder<AudioListenerPosition>& t) { t.Base<Engine::Component>(); }

void AudioListenerPosition::OnBegin() { mainCamera = Engine::Ref<Engine::Camera>(Engine::Camera::Main(world())); }

void AudioListenerPosition::OnFrame() {
    const Engine::Camera* camera = mainCamera.Get();
    if (!camera) return;
    const float roll = camera->placement().eulerAngles().z;
    // Replaces the whole rotation, so roll does not add up over frames.
    placement().SetRotation(Engine::FromEuler({roll, 0, 0}));
}

}  // namespace Quillfen::Audio
