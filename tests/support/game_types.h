#pragma once
// The types of every engine and game module in one registry, made once per
// test or benchmark program.
#include "app/game_types.h"
#include "engine/reflect/type_info.h"

namespace QuillfenTest {

inline const Engine::TypeRegistry& GameTypes() {
    static const Engine::TypeRegistry* types = [] {
        auto* r = new Engine::TypeRegistry();
        Engine::RegisterGameTypes(*r);
        return r;
    }();
    return *types;
}

}  // namespace QuillfenTest
