#pragma once
// The wrapper in which every savable stores a list, and the key/value element
// of the dialogue variable lists. Register each instance a module saves with
// RegisterSaveType (core/save/save_type_registration.h).
#include <string>
#include <vector>

namespace Engine { template <class T> class TypeBuilder; }

namespace Quillfen {

template <class T>
struct StorableCollection {
    static void Describe(Engine::TypeBuilder<StorableCollection>& t);  // save_type_registration.h

    std::vector<T> Collection;  ///< The stored elements, in order.

    friend bool operator==(const StorableCollection&, const StorableCollection&) = default;
};

template <class T>
struct StringPair {
    static void Describe(Engine::TypeBuilder<StringPair>& t);  // save_type_registration.h

    std::string Key;  ///< Name of the value.
    T Value{};        ///< The value.

    friend bool operator==(const StringPair&, const StringPair&) = default;
};

}  // namespace Quillfen
