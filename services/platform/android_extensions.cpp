/*
 * Both queries run SetUp first, so whichever comes first loads the plug-in and later calls use
 * that result.
 */
#include "services/platform/android_extensions.h"

#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>

#include "engine/log/log.h"
#include "services/platform/platform_plugin.h"

namespace Quillfen::Platform {

std::unique_ptr<PlatformPlugin> AndroidExtensions::extensionLibrary;
QuillfenActivity AndroidExtensions::activityContext{kQuillfenPluginAbi, "quillfen"};

std::filesystem::path AndroidExtensions::PluginPath() {
    // A variable that is set but empty counts as unset.
    if (const char* path = std::getenv("QUILLFEN_PLATFORM_PLUGIN"); path && *path) return path;
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    // If the link cannot be read, the folder is empty and the bare file name remains.
    return (ec ? std::filesystem::path() : program.parent_path()) / "libquillfen_platform.so";
}

void AndroidExtensions::SetUp() {
    static std::once_flag once;
    // A failed load also completes the once-flag, so it is not tried again and the message is
    // logged once.
    std::call_once(once, [] {
        std::string problem;
        extensionLibrary = PlatformPlugin::Load(PluginPath(), problem);
        if (extensionLibrary) extensionLibrary->SetContext(activityContext);
        else Engine::Log::Info("No platform plug-in (" + problem + "); HasHeadset answers false");
    });
}

bool AndroidExtensions::HasHeadset() {
    SetUp();
    return extensionLibrary && extensionLibrary->HasHeadset();
}

bool AndroidExtensions::HasPlugin() {
    SetUp();
    return extensionLibrary != nullptr;
}

}  // namespace Quillfen::Platform
