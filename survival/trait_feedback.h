#pragma once
// Marks the overlay element that answers the child's trait changes; it has no
// behaviour of its own (the element is shown and hidden by wired responses).
#include "engine/core/component.h"

class TraitFeedback final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<TraitFeedback>& t);
};
