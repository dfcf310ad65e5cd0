#pragma once
// The run was started for development (the program's --dev): while a world
// has this system, the tools host shows the overlay's read-outs from the start.
// Without it they stay hidden until "showstats" asks for them, so a player
// never sees them.
#include "engine/core/system.h"

class DeveloperMode final : public Engine::System {};
