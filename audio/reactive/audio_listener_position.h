#pragma once
// Every frame the object's own rotation becomes a turn about x by the main
// camera's roll (its Euler angle about z, degrees 0..360), with no turn about
// y or z. Meant for a listener object that is not the camera itself.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine { class Camera; }

namespace Quillfen::Audio {

class AudioListenerPosition : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<AudioListenerPosition>& t);

    Engine::Ref<Engine::Camera> mainCamera;  ///< The main camera, found at start.

    void OnBegin() override;
    void OnFrame() override;
};

}  // namespace Quillfen::Audio
