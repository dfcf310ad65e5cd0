#pragma once
// A shared 32-bit float (a survival value, a trait score). Components read and
// write Value directly; every run starts again from InitialValue.
#include "engine/asset/asset.h"

namespace Engine { template <class T> class TypeBuilder; }

namespace Quillfen::Data {

class FloatVariable : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<FloatVariable>& t);

    float InitialValue = 0;  ///< Authored start value of every run.
    float Value = 0;         ///< Run-time value, never written back into the asset.

    void OnAfterLoad() override { Value = InitialValue; }
};

}  // namespace Quillfen::Data
