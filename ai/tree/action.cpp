/*
 * Describes the part shared by the concrete actions, which name Action as their base.
 */
#include "ai/tree/action.h"

#include "engine/reflect/describe.h"

namespace Quillfen::AI {

void Action::Describe(Engine::TypeBuilder<Action>& t) {
    t.Base<Engine::Asset>();
    t.Field("AlwaysSucceed", &Action::AlwaysSucceed);
}

}  // namespace Quillfen::AI
