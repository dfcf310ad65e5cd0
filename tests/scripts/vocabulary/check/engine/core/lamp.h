#pragma once
// A lamp that blinks: every kind of former name the check refuses, a kind a line.
#include "engine/nav/nav_mesh_agent.h"

class Lamp : public Component {
public:
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    Routine Blink();
};
