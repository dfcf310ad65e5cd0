/*
 * Opens the plug-in library, looks up its calls and keeps them with the object it makes. Every
 * failure returns null with the reason in `problem`, which success leaves untouched.
 */
#include "services/platform/platform_plugin.h"

#include "engine/platform/shared_library.h"

namespace Quillfen::Platform {

std::unique_ptr<PlatformPlugin> PlatformPlugin::Load(const std::filesystem::path& path, std::string& problem) {
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<PlatformPlugin> plugin(new PlatformPlugin());
    auto opened = Engine::Platform::SharedLibrary::Open(path);
    if (!opened) {
        problem = opened.error();
        return nullptr;
    }
    // The plug-in owns the library from here on, because the function pointers found below are
    // valid only while it stays loaded.
    plugin->library = std::move(*opened);
    const Engine::Platform::SharedLibrary& library = *plugin->library;
    auto instance = library.Function<QuillfenPlatformInstanceFn>(kQuillfenInstanceSymbol);
    plugin->setContext = library.Function<QuillfenPlatformSetContextFn>(kQuillfenSetContextSymbol);
    plugin->hasHeadset = library.Function<QuillfenPlatformHasHeadsetFn>(kQuillfenHasHeadsetSymbol);
    if (!instance || !plugin->setContext || !plugin->hasHeadset) {
        problem = path.string() + ": not a platform plug-in (it lacks " + kQuillfenInstanceSymbol + ", " +
                  kQuillfenSetContextSymbol + " or " + kQuillfenHasHeadsetSymbol + ")";
        return nullptr;
    }
    plugin->object = instance();
    if (!plugin->object) {
        problem = path.string() + ": the plug-in made no object";
        return nullptr;
    }
    return plugin;
}

PlatformPlugin::PlatformPlugin() = default;
// Defined here, where SharedLibrary is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
PlatformPlugin::~PlatformPlugin() = default;

}  // namespace Quillfen::Platform
