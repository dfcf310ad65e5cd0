#pragma once
// The game's two languages made in code, with the switch event, and a world to
// put translated labels in (no content; the table is loaded by hand).
#include <filesystem>
#include <memory>
#include <string>

#include "core/events/game_event.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "localization/localization.h"
#include "localization/translate_text_mesh_pro.h"
#include "tests/localization/table_fixture.h"
#include "tests/support/game_types.h"

namespace QuillfenTest {

struct Languages {
    Languages() {
        loc->EnglishUS = english;
        loc->Danish = danish;
        loc->CurrentLanguage = english;
        loc->LanguageChangedEvent = changed;
        Quillfen::Localization::LocalizationManager::Load(*english);
    }
    ~Languages() { Quillfen::Localization::LocalizationManager::UseResources(nullptr); }

    std::shared_ptr<Quillfen::Localization::Language> english =
        MakeLanguage({{"hud_save", "Save"}, {"hud_child", "Child"}, {"stats_moral", "Morale"}});
    std::shared_ptr<Quillfen::Localization::Language> danish =
        MakeLanguage({{"hud_save", "Gem"}, {"hud_child", "Barn"}, {"stats_moral", "Humør"}});
    std::shared_ptr<Quillfen::Events::GameEvent> changed = std::make_shared<Quillfen::Events::GameEvent>();
    std::shared_ptr<Quillfen::Localization::Localization> loc =
        std::make_shared<Quillfen::Localization::Localization>();
};

struct LabelWorld {
    LabelWorld() : world(GameTypes(), std::filesystem::temp_directory_path() / "quillfen-no-content") {}

    /// A text widget and its translated label on a new object, active when `active`;
    /// `follows` says whether the label hears the language switch.
    Engine::UI::Text& Label(const std::string& key, bool active, bool follows,
                            const std::shared_ptr<Quillfen::Events::GameEvent>& changed) {
        Engine::GameObject& object = world.CreateGameObject(key);
        object.SetActive(false);
        auto& text = object.AddComponent<Engine::UI::Text>();
        auto& label = object.AddComponent<Quillfen::Localization::TranslateTextMeshPro>();
        label.textMesh = Engine::Ref<Engine::UI::Text>(&text);
        if (follows) label.languageChanged = changed;
        label.LocalizationID = key;
        object.SetActive(active);
        return text;
    }

    Engine::World world;
};

}  // namespace QuillfenTest
