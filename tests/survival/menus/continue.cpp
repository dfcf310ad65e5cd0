/*
 * Checks the menu's Continue button against a real save store: whether it looks and acts enabled,
 * and what pressing it loads. The fixture writes saves through a short-lived writer and builds the
 * menu on whichever manager `manager` holds at that time. The save has to be written before the
 * menu's first frame, since that is when the button takes its state.
 */
#include "survival/menus/continue.h"

#include <gtest/gtest.h>

#include "tests/survival/menus/menus_fixture.h"

namespace {

using Quillfen::UI::Continue;

const Engine::Color kOn{0.9f, 0.8f, 0.3f, 1};
const Engine::Color kOff{0.4f, 0.4f, 0.4f, 0.5f};

/// A savable that notes what the store handed it.
class SavedValues final : public ISavable {
public:
    explicit SavedValues(Quillfen::SaveManager& store) : store(&store) {}
    void Save() override {}
    // Copies the numbers out of the store at the time of loading, so `loaded` stays empty until a
    // load has reached this object.
    void Load() override { loaded = store->Get<Quillfen::StorableCollection<int>>("Walk").Collection; }
    std::vector<int> loaded;

private:
    Quillfen::SaveManager* store;
};

class ContinueButton : public MenusTest::MenusFixture {
protected:
    // Each call adds a new button, label and menu to the world and points `background`,
    // `pressable` and `text` at the new ones, so the checks look at the latest menu.
    Continue& Menu() {
        Engine::GameObject& button = world->CreateGameObject("Continue");
        Engine::GameObject& label = world->CreateGameObject("Continue Text");
        background = &button.AddComponent<Engine::UI::Image>();
        pressable = &button.AddComponent<Engine::UI::Button>();
        text = &label.AddComponent<Engine::UI::Text>();
        return Add<Continue>("Menu", [&](Continue& c) {
            c.ContinueButton = pressable;
            c.ContinueButtonBackGround = background;
            c.ContinueText = text;
            c.SaveManager = manager;
            c.OnColor = kOn;
            c.OffColor = kOff;
        });
    }
    void WriteSave(const std::string& name) {
        QuillfenTest::RecordWriter writer(*manager);
        writer.records = {{"Walk", {3, 1, 4}}};
        // Registered only for this one save. The writer is a local object and must be unregistered
        // before it goes, or the manager would keep a pointer to nothing.
        manager->Register(writer);
        manager->SaveCurrentState(name);
        manager->Unregister(writer);
    }

    QuillfenTest::SaveStore saves;
    std::shared_ptr<Quillfen::SaveManager> manager = saves.NewManager();
    Engine::UI::Image* background = nullptr;
    Engine::UI::Button* pressable = nullptr;
    Engine::UI::Text* text = nullptr;
};

TEST_F(ContinueButton, IsColouredAndPressableExactlyWhenTheAutoSaveExists) {
    struct Case {
        const char* saved;  ///< Name of the save written first; "" for none.
        bool on;
    };
    // "Other" shows that having some save is not enough; only the one named "Auto" turns the
    // button on.
    for (const Case c : {Case{"", false}, Case{"Auto", true}, Case{"Other", false}}) {
        SCOPED_TRACE(c.saved);
        if (*c.saved) WriteSave(c.saved);
        Menu();
        Frames(1);
        const Engine::Color expected = c.on ? kOn : kOff;
        EXPECT_EQ(background->color, expected);
        EXPECT_EQ(text->color, expected);
        EXPECT_EQ(pressable->interactable, c.on);
        // The cases share one store, so both names are cleared. Otherwise the "Auto" save would
        // still be there for the "Other" case.
        manager->ClearSave("Auto");
        manager->ClearSave("Other");
    }
}

TEST_F(ContinueButton, ContinuingLoadsTheSaveIntoTheStoreAndItsSavables) {
    WriteSave("Auto");
    auto reader = saves.NewManager();  // a fresh run: nothing loaded yet
    // Menu() binds whatever `manager` holds, so it has to be replaced before the menu is built.
    manager = reader;
    SavedValues walk(*reader);
    reader->Register(walk);
    Continue& menu = Menu();
    Frames(1);
    // Showing the menu finds the save but does not load it; the values arrive only with the press.
    EXPECT_FALSE(reader->HasKey("Walk"));
    // The method is looked up by name in the type registry, so renaming it or leaving it
    // unregistered fails here, before the null pointer would be used.
    const Engine::MethodInfo* press = types.Find<Continue>()->FindMethod("ContinueSave");
    ASSERT_NE(press, nullptr);
    press->invoke(menu, Engine::Argument{});
    EXPECT_TRUE(reader->HasKey("Walk"));
    EXPECT_EQ(walk.loaded, (std::vector<int>{3, 1, 4}));
    reader->Unregister(walk);
}

}  // namespace
