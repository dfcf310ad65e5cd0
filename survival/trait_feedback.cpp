/*
 * Registers a component that adds no fields or methods.
 */
#include "survival/trait_feedback.h"

#include "engine/reflect/describe.h"

void TraitFeedback::Describe(Engine::TypeBuilder<TraitFeedback>& t) { t.Base<Engine::Component>(); }
