#pragma once
// Makes the device vibrate once through the platform's vibration motor. With
// no device (or no haptics support) nothing happens.
#include <memory>

#include "engine/asset/asset.h"

namespace Engine { template <class T> class TypeBuilder; }
namespace Engine::Platform { class Vibrator; }

namespace Quillfen::Utility {

class HapticFeedback : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<HapticFeedback>& t);

    /// One vibration of the platform's default strength and length.
    void Vibrate();

    HapticFeedback();
    ~HapticFeedback() override;
    void OnBeforeUnload() override;  ///< Closes the device.

private:
    std::unique_ptr<Engine::Platform::Vibrator> vibrator;  ///< Made on the first vibration.
};

}  // namespace Quillfen::Utility
