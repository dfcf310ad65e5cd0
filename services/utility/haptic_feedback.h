#pragma once
// Makes the device vibrate once through SDL's haptics: a rumble on the first
// haptic device. With no device (or no haptics support) nothing happens.
#include "engine/asset/asset.h"

struct _SDL_Haptic;

namespace Engine { template <class T> class TypeBuilder; }

namespace Quillfen::Utility {

class HapticFeedback : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<HapticFeedback>& t);

    /// One vibration of the platform's default strength and length.
    void Vibrate();

    void OnBeforeUnload() override;  ///< Closes the device.

private:
    _SDL_Haptic* device = nullptr;  ///< Opened on the first vibration that finds one.
    bool subsystemUp = false;       ///< SDL's haptic subsystem was started here.
};

}  // namespace Quillfen::Utility
