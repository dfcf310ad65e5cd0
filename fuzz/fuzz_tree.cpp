// Behaviour trees with the files they name: the input is up to eight files,
// "a.tree" first and "b.tree", "c.tree", ... after lines of "--", so trees can
// name each other (and themselves) as shared entries.
#include <string>

#include "app/game_types.h"
#include "engine/asset/asset_database.h"
#include "engine/content/content_error.h"
#include "engine/reflect/type_info.h"
#include "fuzz/fuzz_support.h"

namespace {

struct Setup {
    Setup() {
        FuzzSupport::Quiet();
        Engine::RegisterGameTypes(registry);
    }
    Engine::TypeRegistry registry;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    const auto root = FuzzSupport::Scratch() / "tree";
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    const auto parts = FuzzSupport::Parts(FuzzSupport::Text(data, size), 8);
    for (std::size_t i = 0; i < parts.size(); ++i)
        FuzzSupport::WriteScratch(std::string("tree/") + static_cast<char>('a' + i) + ".tree",
                                  reinterpret_cast<const std::uint8_t*>(parts[i].data()), parts[i].size());
    try {
        Engine::AssetDatabase assets(setup.registry, root);
        Engine::RegisterGameLoaders(assets);
        (void)assets.Load("a.tree");
    } catch (const Engine::ContentError&) {
    }
    return 0;
}
