/*
 * Holds the one key-to-text table of the program and fills it when the first text is asked for.
 * UseResources sets the content and empties the table; the next lookup loads the resource, lets it
 * apply the kept choice and copies its current language in through Load. Switches and reloaded
 * files go through Load too, so duplicates are treated alike on each path. All of it shares a
 * single state without locking.
 */
#include "localization/localization_manager.h"

#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/asset/asset_database.h"
#include "engine/content/content_error.h"
#include "engine/log/log.h"
#include "localization/language.h"
#include "localization/localization.h"

namespace Quillfen::Localization {
namespace {

// Together with std::equal_to<>, is_transparent lets find take a string_view directly, so a lookup
// builds no temporary std::string.
struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

using Table = std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>>;

// loaded means that a load was tried or a table was given. After a failed attempt it stays true
// with translations empty.
struct Shared {
    Table translations;
    bool loaded = false;
    Engine::AssetDatabase* resources = nullptr;
    bool keepChoice = false;  ///< The language choice is kept in the settings store.
};

// Built on the first call, so it can be used whatever the order in which other static objects are
// set up.
Shared& State() {
    static Shared state;
    return state;
}

// The table of the authored CurrentLanguage of the content's "Localizations".
void LoadFromResources(Shared& state) {
    state.loaded = true;  // one attempt: a missing resource is reported once, not per text
    if (!state.resources) {
        Engine::Log::Error("Localization: no content to load the translation tables from");
        return;
    }
    const Engine::Result<std::shared_ptr<Engine::Asset>> loaded = state.resources->TryLoadResource(Localization::kResourceName);
    if (loaded.code() == Engine::ErrorCode::BadContent) {
        // Broken tables leave every text showing the error text; the message names the file at fault.
        Engine::Log::Error("Localization: the translation tables cannot be read: " + loaded.error());
        return;
    }
    // A resource that did not load and one of another type both end up null here and share one
    // message.
    const std::shared_ptr<Localization> loc = loaded ? std::dynamic_pointer_cast<Localization>(*loaded) : nullptr;
    if (!loc) {
        Engine::Log::Error(std::string("manifest.json: resource \"") + Localization::kResourceName +
                           "\" is missing or not a Quillfen.Localization.Localization");
        return;
    }
    // Has to precede the read of CurrentLanguage, which it may replace by the kept choice.
    if (state.keepChoice) loc->KeepChoice();
    if (const Language* current = loc->CurrentLanguage.Get()) {
        LocalizationManager::Load(*current);
        return;
    }
    Engine::Log::Error(loc->path() + ": field 'CurrentLanguage' is not set", loc.get());
}

}  // namespace

void LocalizationManager::TableReloaded(const Language& table) {
    Shared& state = State();
    if (!state.resources || !state.loaded) return;  // not in use yet: read afresh on first use
    std::shared_ptr<Localization> loc;
    try {
        loc = std::dynamic_pointer_cast<Localization>(state.resources->LoadResource(Localization::kResourceName));
    } catch (const Engine::ContentError&) {
        return;  // told when the tables were first read
    }
    // Compares addresses: a reloaded language that is not the current one changes nothing on
    // screen.
    if (!loc || loc->CurrentLanguage.Get() != &table) return;
    Load(table);
    if (Events::GameEvent* changed = loc->LanguageChangedEvent.Get()) changed->Raise();
}

// Returns a copy, so the text stays valid when a later switch replaces the table. After a failed
// load each lookup gives the error text, with no new attempt until UseResources is called.
std::string LocalizationManager::GetTranslation(std::string_view id) {
    Shared& state = State();
    if (!state.loaded) LoadFromResources(state);
    if (auto found = state.translations.find(id); found != state.translations.end()) return found->second;
    Engine::Log::Error(std::string("Missing Localization ").append(id));
    return kMissingText;
}

void LocalizationManager::Load(const Language& loc) {
    Shared& state = State();
    Table table;
    table.reserve(loc.Translations.size());
    for (const Translation& entry : loc.Translations) {
        // try_emplace leaves an existing entry alone, so `at` points to the first value, which the
        // message shows as A.
        auto [at, added] = table.try_emplace(entry.Id, entry.Value);
        if (!added)
            Engine::Log::Error("Multiple values for localization: " + entry.Id + ".\nA: " + at->second +
                                   "\nB: " + entry.Value,
                               &loc);
    }
    // The new table is complete before it replaces the old one, so no entry of the previous
    // language remains.
    state.translations = std::move(table);
    // Keeps the first lookup from loading the resource over a table that was given directly.
    state.loaded = true;
}

void LocalizationManager::UseResources(Engine::AssetDatabase* assets, bool keepChoice) {
    Shared& state = State();
    state.resources = assets;
    // Without content there is no choice to keep, so the flag is dropped with it.
    state.keepChoice = assets && keepChoice;
    state.translations.clear();
    state.loaded = false;
}

bool LocalizationManager::IsLoaded() { return State().loaded; }

// Does not trigger the load: before the first lookup it is 0.
std::size_t LocalizationManager::Count() { return State().translations.size(); }

}  // namespace Quillfen::Localization
