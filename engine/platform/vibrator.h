#pragma once
// The device's vibration motor through SDL's haptics: a rumble on the first
// haptic device. With no device (or no haptics support) nothing happens.
struct _SDL_Haptic;

namespace Engine::Platform {

class Vibrator {
public:
    Vibrator() = default;
    ~Vibrator();  ///< Closes the device and stops the haptic subsystem it started.
    Vibrator(const Vibrator&) = delete;
    Vibrator& operator=(const Vibrator&) = delete;

    /// Rumbles once at `strength` (0 to 1) for `milliseconds`. The haptic
    /// subsystem and the device are opened on first use; a failure to start
    /// the subsystem is tried again next time. False when nothing vibrated.
    bool Rumble(float strength, unsigned milliseconds);

private:
    _SDL_Haptic* device = nullptr;  ///< Opened on the first rumble that finds one.
    bool subsystemUp = false;       ///< SDL's haptic subsystem was started here.
};

}  // namespace Engine::Platform
