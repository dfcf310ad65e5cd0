#include "engine/platform/shared_library.h"

#include <dlfcn.h>

namespace Engine::Platform {

Result<std::unique_ptr<SharedLibrary>> SharedLibrary::Open(const std::filesystem::path& file) {
    dlerror();  // clear an earlier failure so the message below is this one's
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        // A bare name the loader searched for and a missing path alike are not there.
        std::error_code ec;
        const ErrorCode code = std::filesystem::exists(file, ec) ? ErrorCode::BadContent : ErrorCode::NotFound;
        return Status::Fail(code, file.string() + ": " + (why ? why : "unknown error"));
    }
    return std::unique_ptr<SharedLibrary>(new SharedLibrary(handle));
}

SharedLibrary::~SharedLibrary() { dlclose(handle); }

void* SharedLibrary::Symbol(const char* name) const { return dlsym(handle, name); }

}  // namespace Engine::Platform
