#pragma once
// A loaded platform plug-in (see plugin_abi.h): the library, its object and its calls.
#include <filesystem>
#include <memory>
#include <string>

#include "services/platform/plugin_abi.h"

namespace Engine::Platform { class SharedLibrary; }

namespace Quillfen::Platform {

class PlatformPlugin {
public:
    /// Opens the library, finds its three calls and asks for its object; nothing
    /// when any of that fails, with `problem` naming the library and saying why.
    static std::unique_ptr<PlatformPlugin> Load(const std::filesystem::path& library, std::string& problem);
    ~PlatformPlugin();  ///< Closes the library.
    PlatformPlugin(const PlatformPlugin&) = delete;
    PlatformPlugin& operator=(const PlatformPlugin&) = delete;

    void SetContext(const QuillfenActivity& activity) { setContext(object, &activity); }
    bool HasHeadset() { return hasHeadset(object); }

private:
    PlatformPlugin();
    std::unique_ptr<Engine::Platform::SharedLibrary> library;
    void* object = nullptr;
    QuillfenPlatformSetContextFn setContext = nullptr;
    QuillfenPlatformHasHeadsetFn hasHeadset = nullptr;
};

}  // namespace Quillfen::Platform
