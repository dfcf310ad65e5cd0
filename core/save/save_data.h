#pragma once
// The records of a saved document: {"Data":[{"Key":..,"Type":..,"Value":..}, ...]}.
#include <string>
#include <vector>

namespace Engine { template <class T> class TypeBuilder; }

namespace Quillfen {

/// One saved value.
struct SaveData {
    static void Describe(Engine::TypeBuilder<SaveData>& t);

    std::string Key;    ///< The savable's key.
    std::string Type;   ///< "float", "bool" or the value's type tag.
    std::string Value;  ///< The value as text: a number, "True"/"False" or JSON.
};

/// The whole saved document.
struct SaveCollection {
    static void Describe(Engine::TypeBuilder<SaveCollection>& t);

    std::vector<SaveData> Data;  ///< Records in document order.
};

}  // namespace Quillfen
