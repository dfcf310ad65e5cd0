/*
 * Describes the place in a save that is being read, for error messages, and answers every
 * reference lookup by throwing with that description.
 */
#include "core/save/save_read_context.h"

#include "engine/content/content_error.h"

namespace Quillfen {

std::string SaveReadContext::Where() const {
    std::string where = "save '" + save + "', record '" + key + "'";
    if (!fieldPath.empty()) {
        where += ", field '";
        for (std::size_t i = 0; i < fieldPath.size(); ++i) {
            // Dots separate names but not indexes: "items", "[2]", "name" become items[2].name.
            if (i && fieldPath[i].front() != '[') where += '.';
            where += fieldPath[i];
        }
        where += "'";
    }
    return where;
}

void SaveReadContext::Refuse() const {
    throw Engine::ContentError(Where() + ": references to assets or scene objects cannot be restored from a save");
}

// No return is needed, as Refuse never comes back; SaveManager::ReadDocument catches the error and
// skips the record.
Engine::Ref<Engine::Object> SaveReadContext::ResolveAsset(const Engine::Json&, const Engine::TypeInfo*) { Refuse(); }
Engine::Ref<Engine::Object> SaveReadContext::ResolveObject(const Engine::Json&) { Refuse(); }
Engine::Ref<Engine::Object> SaveReadContext::ResolveComponent(const Engine::Json&) { Refuse(); }

}  // namespace Quillfen
