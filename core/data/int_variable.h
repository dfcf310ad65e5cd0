#pragma once
// A shared 32-bit signed int; every run starts again from InitialValue.
#include <cstdint>

#include "engine/asset/asset.h"

namespace Engine { template <class T> class TypeBuilder; }

namespace Quillfen::Data {

class IntVariable : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<IntVariable>& t);

    std::int32_t InitialValue = 0;  ///< Authored start value of every run.
    std::int32_t Value = 0;         ///< Run-time value.

    void OnAfterLoad() override { Value = InitialValue; }
};

}  // namespace Quillfen::Data
