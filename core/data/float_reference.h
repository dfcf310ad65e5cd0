#pragma once
// A float field that the author points either at a constant or at a shared
// FloatVariable. Embedded in components; read through Value().
#include "core/data/base_reference.h"
#include "core/data/float_variable.h"
#include "engine/core/ref.h"

namespace Quillfen::Data {

class FloatReference : public BaseReference {
public:
    static void Describe(Engine::TypeBuilder<FloatReference>& t);

    Engine::Ref<FloatVariable> Variable;  ///< Shared value read when UseVariable is set.
    float Constant = 0;                   ///< Value used when UseVariable is clear.
    bool UseVariable = false;             ///< Chooses between Variable and Constant.

    /// Variable's current Value when UseVariable (0 when the asset is missing), else Constant.
    float Value() const {
        if (!UseVariable) return Constant;
        const FloatVariable* v = Variable.Get();
        return v ? v->Value : 0.0f;
    }
};

}  // namespace Quillfen::Data
