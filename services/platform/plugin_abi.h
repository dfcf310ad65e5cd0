#pragma once
// The calls of the game's platform plug-in, a shared library loaded at run time.
// Its entry class is "QuillfenPlatform"; each call is exported as a C function
// named "<class>_<call>":
//   void* QuillfenPlatform_instance(void)                       the plug-in object
//   void  QuillfenPlatform_setContext(void* self, const QuillfenActivity* activity)
//   bool  QuillfenPlatform_hasHeadset(void* self)              headphones plugged in
// The activity stays valid for the whole run.

extern "C" {

/// What the game tells the plug-in about itself.
struct QuillfenActivity {
    int abiVersion;               ///< kQuillfenPluginAbi of the game.
    const char* applicationName;  ///< The program's name.
};

using QuillfenPlatformInstanceFn = void* (*)();
using QuillfenPlatformSetContextFn = void (*)(void* self, const QuillfenActivity* activity);
using QuillfenPlatformHasHeadsetFn = bool (*)(void* self);
}

inline constexpr int kQuillfenPluginAbi = 1;
inline constexpr const char* kQuillfenInstanceSymbol = "QuillfenPlatform_instance";
inline constexpr const char* kQuillfenSetContextSymbol = "QuillfenPlatform_setContext";
inline constexpr const char* kQuillfenHasHeadsetSymbol = "QuillfenPlatform_hasHeadset";
