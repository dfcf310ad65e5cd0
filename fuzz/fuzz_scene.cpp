// Scenes as the game loads them: read, built with every type of the game, activated and run a frame.
#include "app/game_types.h"
#include "engine/content/content_error.h"
#include "engine/core/world.h"
#include "engine/reflect/type_info.h"
#include "fuzz/fuzz_support.h"

namespace {

struct Setup {
    Setup() {
        FuzzSupport::Quiet();
        Engine::RegisterGameTypes(registry);
        const char manifest[] = R"({"scenes": ["Fuzz"]})";
        FuzzSupport::WriteScratch("scene/manifest.json", reinterpret_cast<const std::uint8_t*>(manifest), sizeof manifest - 1);
    }
    Engine::TypeRegistry registry;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    FuzzSupport::WriteScratch("scene/scenes/Fuzz.scene", data, size);
    try {
        Engine::World world(setup.registry, FuzzSupport::Scratch() / "scene");
        world.LoadScene("Fuzz");
        world.Step(0.02f);
    } catch (const Engine::ContentError&) {
        // Refused content names its place; the harness looks for crashes, hangs and leaks.
    }
    return 0;
}
