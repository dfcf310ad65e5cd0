#pragma once
// The steady-state scene of the frame benchmark and the allocation test:
// many components with a per-frame operation and many waiting routines.
#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/reflect/type_info.h"

namespace EngineTest {

/// Turns a little every frame; the per-frame operation measured.
class Spinner : public Engine::Component {
public:
    void OnFrame() override { angle += speed * world().time().frameSeconds(); }
    float angle = 0;   ///< Accumulated turn.
    float speed = 90;  ///< Degrees per second.
};

struct BusyWorld {
    BusyWorld(int components, int routines);
    Engine::TypeRegistry types;
    std::unique_ptr<Engine::World> world;
    std::vector<Spinner*> spinners;  ///< The same components as a plain array, for the baseline.
    long long wakeUps = 0;           ///< Times a routine went on.
};

}  // namespace EngineTest
