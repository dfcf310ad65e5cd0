#pragma once
// A shared text (the dominant-trait word); every run starts again from InitialValue.
#include <string>

#include "engine/asset/asset.h"

namespace Engine { template <class T> class TypeBuilder; }

namespace Quillfen::Data {

class StringVariable : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<StringVariable>& t);

    std::string InitialValue;  ///< Authored start value of every run.
    std::string Value;         ///< Run-time value.

    void OnAfterLoad() override { Value = InitialValue; }
};

}  // namespace Quillfen::Data
