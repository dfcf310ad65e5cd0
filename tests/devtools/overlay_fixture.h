#pragma once
// The overlay singleton at 120 by 36 with the authored resources of the
// content folder, never uploaded (no GL context needed).
#include "devtools/host/register_types.h"
#include "devtools/overlay/debug_overlay.h"
#include "engine/asset/asset_database.h"
#include "engine/reflect/type_info.h"

class OverlayFixture {
public:
    OverlayFixture() : assets(Registry(), QF_SOURCE_DIR "/content") {
        assets.AddResource("DebugOverlayResources", "assets/devtools/DebugOverlayResources.asset");
        overlay.Init(120, 36, assets);
    }

    static Engine::TypeRegistry& Registry() {
        static Engine::TypeRegistry registry;
        static const bool registered = (RegisterDevtoolsTypes(registry), true);
        (void)registered;
        return registry;
    }

    Engine::AssetDatabase assets;
    DebugOverlay overlay;
};
