#pragma once
// A shared library opened at run time (a platform plug-in): its exported
// symbols by name, and the library closed again when this goes.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/result.h"

namespace Engine::Platform {

class SharedLibrary {
public:
    /// Opens the library, resolving all its symbols at once. Fails naming the
    /// library and saying why: NotFound when no such file is there, BadContent
    /// when it is there but cannot be loaded (not a library, a missing dependency).
    static Result<std::unique_ptr<SharedLibrary>> Open(const std::filesystem::path& file);
    ~SharedLibrary();  ///< Closes the library; nothing found in it may be used after.
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    /// The address of the exported symbol `name`, or null when it has none.
    void* Symbol(const char* name) const;
    /// The symbol as a function pointer of type `Fn`, or null.
    template <class Fn> Fn Function(const char* name) const { return reinterpret_cast<Fn>(Symbol(name)); }

private:
    explicit SharedLibrary(void* handle) : handle(handle) {}
    void* handle;  ///< The loader's handle; never null.
};

}  // namespace Engine::Platform
