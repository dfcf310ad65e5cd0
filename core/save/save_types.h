#pragma once
// The types the save store can write into a record and build again from one,
// found by C++ type when saving and by type tag when loading. Filled by the
// modules' registration functions (see save_type_registration.h); the latest
// registration of a type replaces an earlier one.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/reflect/type_info.h"

namespace Quillfen {

/// One savable value type.
struct SaveType {
    std::string tag;                          ///< Written as the record's Type.
    std::type_index cppType = typeid(void);   ///< The C++ type of the values.
    /// Writes the value at `value` as JSON (an object of its fields, in declaration order).
    std::function<void(const void* value, Engine::Json& out)> write;
    /// Builds a new value from JSON; throws Engine::ContentError (naming ctx.Where()) when it does not fit.
    std::function<std::shared_ptr<const void>(const Engine::Json& json, Engine::ReadContext& ctx)> read;
};

class SaveTypes {
public:
    /// The program's table.
    static SaveTypes& Shared();

    void Add(SaveType type);
    const SaveType* Find(std::type_index type) const;
    /// By tag; a tag without a module identity is looked up among the program's
    /// types first, then the engine's, then the standard ones.
    const SaveType* FindTag(std::string_view tag) const;

private:
    std::map<std::string, SaveType, std::less<>> byTag;  ///< Every type by its full tag.
    std::map<std::type_index, std::string> tagOf;         ///< The tag of each C++ type.
};

}  // namespace Quillfen
