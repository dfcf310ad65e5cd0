// Translation tables: a language file read by the table checks and as the
// game's Language asset.
#include <string>

#include "app/game_types.h"
#include "engine/asset/asset_database.h"
#include "engine/content/content_error.h"
#include "engine/reflect/type_info.h"
#include "fuzz/fuzz_support.h"
#include "localization/language.h"
#include "localization/translation_tables.h"

namespace {

void Write(const std::string& name, const std::string& text) {
    FuzzSupport::WriteScratch("loc/" + name, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

struct Setup {
    Setup() {
        FuzzSupport::Quiet();
        Engine::RegisterGameTypes(registry);
        Write("manifest.json", R"({"resources": {"Localizations": "assets/Localizations.asset"}})");
        // Both languages name the same Table.asset, so the one file that changes with each input
        // stands in for either of them, while these two fixed files are written only once.
        Write("assets/Localizations.asset", R"({"type": "Quillfen.Localization.Localization", "fields": {
            "EnglishUS": "assets/Table.asset", "Danish": "assets/Table.asset"}})");
    }
    Engine::TypeRegistry registry;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    // Both readers below take the table from disk, so it has to be written before them.
    FuzzSupport::WriteScratch("loc/assets/Table.asset", data, size);
    const auto root = FuzzSupport::Scratch() / "loc";
    try {
        (void)Quillfen::Localization::TranslationTables::Read(root);
    } catch (const Engine::ContentError&) {
    }
    // A separate try block lets a table that the first reader refused still reach the second. The
    // database is new for each input, so no table loaded earlier can be reused.
    try {
        Engine::AssetDatabase assets(setup.registry, root);
        (void)assets.Load<Quillfen::Localization::Language>("assets/Table.asset");
    } catch (const Engine::ContentError&) {
    }
    return 0;
}
