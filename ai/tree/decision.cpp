/*
 * Registers the settings all decisions share; the condition itself comes from the derived types.
 */
#include "ai/tree/decision.h"

#include "engine/reflect/describe.h"

namespace Quillfen::AI {

void Decision::Describe(Engine::TypeBuilder<Decision>& t) {
    t.Base<Engine::Asset>();
    t.Field("Invert", &Decision::Invert);
    t.Field("AbortTarget", &Decision::AbortTarget);
}

}  // namespace Quillfen::AI
