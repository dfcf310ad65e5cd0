#include "services/platform/platform_plugin.h"

#include <dlfcn.h>

namespace Quillfen::Platform {
namespace {

std::string LastDlError() {
    const char* e = dlerror();
    return e ? e : "unknown error";
}

}  // namespace

std::unique_ptr<PlatformPlugin> PlatformPlugin::Load(const std::filesystem::path& path, std::string& problem) {
    dlerror();
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        problem = path.string() + ": " + LastDlError();
        return nullptr;
    }
    std::unique_ptr<PlatformPlugin> plugin(new PlatformPlugin());
    plugin->library = handle;
    auto instance = reinterpret_cast<QuillfenPlatformInstanceFn>(dlsym(handle, kQuillfenInstanceSymbol));
    plugin->setContext = reinterpret_cast<QuillfenPlatformSetContextFn>(dlsym(handle, kQuillfenSetContextSymbol));
    plugin->hasHeadset = reinterpret_cast<QuillfenPlatformHasHeadsetFn>(dlsym(handle, kQuillfenHasHeadsetSymbol));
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

PlatformPlugin::~PlatformPlugin() {
    if (library) dlclose(library);
}

}  // namespace Quillfen::Platform
