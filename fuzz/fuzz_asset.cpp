// Asset files read with every type of the game.
#include "app/game_types.h"
#include "engine/asset/asset_database.h"
#include "engine/content/content_error.h"
#include "engine/reflect/type_info.h"
#include "fuzz/fuzz_support.h"

namespace {

// Made once per process, since the registered types serve every input.
struct Setup {
    Setup() {
        FuzzSupport::Quiet();
        Engine::RegisterGameTypes(registry);
    }
    Engine::TypeRegistry registry;
};

}  // namespace

// The database is new for each input, so it holds nothing loaded earlier. ContentError is the
// expected answer to a malformed file; other exceptions escape and end the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    FuzzSupport::WriteScratch("asset/assets/Fuzz.asset", data, size);
    try {
        Engine::AssetDatabase assets(setup.registry, FuzzSupport::Scratch() / "asset");
        (void)assets.Load("assets/Fuzz.asset");
    } catch (const Engine::ContentError&) {
    }
    return 0;
}
