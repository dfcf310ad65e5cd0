/*
 * Names the record fields for reflection; SaveManager spells the same names itself when it writes
 * and reads a document.
 */
#include "core/save/save_data.h"

#include "engine/reflect/describe.h"

namespace Quillfen {

void SaveData::Describe(Engine::TypeBuilder<SaveData>& t) {
    t.Field("Key", &SaveData::Key);
    t.Field("Type", &SaveData::Type);
    t.Field("Value", &SaveData::Value);
}

void SaveCollection::Describe(Engine::TypeBuilder<SaveCollection>& t) {
    t.Field("Data", &SaveCollection::Data);
}

}  // namespace Quillfen
