#pragma once
// Puts its object at position SiblingOrder among its siblings when it starts;
// among overlay elements sibling order is drawing order (later on top).
#include "engine/core/component.h"

class SetUIOrder final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<SetUIOrder>& t);

    int SiblingOrder = 0;  ///< Position among the siblings, 0 first (drawn first); beyond the last: last.

    void OnBegin() override;
};
