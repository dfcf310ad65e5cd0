#pragma once
// The translation table every text the player reads is looked up in, shared by
// the whole program (main thread only). It fills itself on first use from the
// CurrentLanguage of the resource "Localizations" of the content the program
// runs (UseResources); Localization::SetCurrentLanguage replaces it.
#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {
class AssetDatabase;
}

namespace Quillfen::Localization {

class Language;

class LocalizationManager {
public:
    /// Shown in place of a text whose key has no entry.
    static constexpr const char* kMissingText = "<<ERROR: The ID does not exist or is empty>>";

    /// The text for `id` in the current language; for a key without an entry,
    /// kMissingText and the logged error "Missing Localization <id>".
    static std::string GetTranslation(std::string_view id);
    /// Replaces the table by `loc`'s; the first of two entries with one key wins,
    /// the second is reported as a logged error.
    static void Load(const Language& loc);

    /// Where the table is loaded from on first use; null forgets the content.
    /// Either way the current table is dropped, so the next use loads afresh.
    /// The database must outlive its use here (the program binds it for the
    /// world's lifetime, see ScopedLocalizationResources).
    /// With `keepChoice`, the language the player last chose, kept in the program's settings
    /// store, is the one loaded, and every later switch is kept there (Localization::KeepChoice).
    static void UseResources(Engine::AssetDatabase* assets, bool keepChoice = false);
    /// True once a table has been loaded (from the resources or by Load).
    static bool IsLoaded();
    /// Entries of the current table.
    static std::size_t Count();
    /// After `table`'s file was read again while running: when it is the resources' current
    /// language, the shared table is replaced by it and LanguageChangedEvent raised, so the
    /// labels on screen show the new texts.
    static void TableReloaded(const Language& table);
};

/// Binds a world's content for its lifetime (the program and tests).
class ScopedLocalizationResources {
public:
    explicit ScopedLocalizationResources(Engine::AssetDatabase& assets) { LocalizationManager::UseResources(&assets); }
    ~ScopedLocalizationResources() { LocalizationManager::UseResources(nullptr); }
    ScopedLocalizationResources(const ScopedLocalizationResources&) = delete;
    ScopedLocalizationResources& operator=(const ScopedLocalizationResources&) = delete;
};

}  // namespace Quillfen::Localization
