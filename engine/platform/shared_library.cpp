/*
 * Wraps dlopen, dlsym and dlclose so that one object owns each handle, made by Open only once
 * loading has worked.
 */
#include "engine/platform/shared_library.h"

#include <dlfcn.h>

namespace Engine::Platform {

std::unique_ptr<SharedLibrary> SharedLibrary::Open(const std::filesystem::path& file, std::string& problem) {
    dlerror();  // clear an earlier failure so the message below is this one's
    // RTLD_LOCAL keeps the library's symbols from satisfying references in libraries loaded later.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        problem = file.string() + ": " + (why ? why : "unknown error");
        return nullptr;
    }
    // make_unique could not reach the private constructor.
    return std::unique_ptr<SharedLibrary>(new SharedLibrary(handle));
}

SharedLibrary::~SharedLibrary() { dlclose(handle); }

void* SharedLibrary::Symbol(const char* name) const { return dlsym(handle, name); }

}  // namespace Engine::Platform
