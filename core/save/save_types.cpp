/*
 * Keeps one table of savable types with two keys: the C++ type leads to a tag, and the tag to the
 * full entry. Registration fills both maps together and nothing is erased, so a lookup by C++ type
 * can dereference the second map unchecked.
 */
#include "core/save/save_types.h"

#include "core/save/type_tag.h"

namespace Quillfen {

SaveTypes& SaveTypes::Shared() {
    static SaveTypes table;
    return table;
}

void SaveTypes::Add(SaveType type) {
    tagOf[type.cppType] = type.tag;
    std::string tag = type.tag;
    byTag.insert_or_assign(std::move(tag), std::move(type));
}

const SaveType* SaveTypes::Find(std::type_index type) const {
    auto it = tagOf.find(type);
    return it == tagOf.end() ? nullptr : &byTag.find(it->second)->second;
}

const SaveType* SaveTypes::FindTag(std::string_view tag) const {
    if (auto it = byTag.find(tag); it != byTag.end()) return &it->second;
    TagParts parts = SplitTag(tag);
    // A tag that names a module must match exactly.
    if (!parts.module.empty()) return nullptr;
    for (std::string_view module : {kProgramModule, kEngineModule}) {
        std::string qualified(parts.name);
        (qualified += ", ") += module;
        if (auto it = byTag.find(qualified); it != byTag.end()) return &it->second;
    }
    // The name is trimmed by now, so " int " still finds "int".
    if (auto it = byTag.find(parts.name); it != byTag.end()) return &it->second;
    return nullptr;
}

}  // namespace Quillfen
