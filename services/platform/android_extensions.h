#pragma once
// The game's side of its platform plug-in. Set up once, on first use: the
// activity record describing the game is made, then the plug-in library is
// loaded, its object obtained and given the activity. Without a usable plug-in
// the set-up still succeeds (logged once as information) and HasHeadset answers false.
//
// The plug-in is "libquillfen_platform.so" beside the program, or the file
// named by $QUILLFEN_PLATFORM_PLUGIN.
#include <filesystem>
#include <memory>

#include "services/platform/plugin_abi.h"

namespace Quillfen::Platform {

class PlatformPlugin;

class AndroidExtensions {
public:
    /// True when the plug-in reports headphones plugged in; false without a plug-in.
    static bool HasHeadset();
    /// True when set-up found a usable plug-in.
    static bool HasPlugin();
    /// Where set-up looks for the plug-in.
    static std::filesystem::path PluginPath();

private:
    static void SetUp();
    static std::unique_ptr<PlatformPlugin> extensionLibrary;  ///< The plug-in and its object; empty when absent.
    static QuillfenActivity activityContext;                 ///< Handed to the plug-in; lives for the run.
};

}  // namespace Quillfen::Platform
