#pragma once
// A 2D encounter stage for the story tests: the story scene's runner, an
// overlay presenter with its three speech boxes (a button with a text child
// each) and three option buttons under a container, an encounter manager with
// its fade layer, and the events between them, recorded by name in the order
// they are raised. Frames are stepped with a recorded frame time; a frame may
// carry a tap.
#include <memory>
#include <string>
#include <vector>

#include "core/events/game_event.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "story/encounter_2d_manager.h"
#include "story/marrowdale_dialog_ui_2d.h"
#include "tests/localization/table_fixture.h"
#include "tests/story/story_fixture.h"

namespace StoryTest {

class EncounterStage {
public:
    /// `script` as for Scene; the encounter "Met" starts at `startNode`.
    explicit EncounterStage(const std::string& script, const std::string& startNode = "Start_O",
                            float fadeToBlack = 1, float fadeFromBlack = 1);

    /// One frame of `dt` seconds, with a key or tap going down in it when `tap`.
    void Frame(bool tap = false);
    /// Frames until `done` holds (tested after each), at most `limit`; the frames stepped.
    template <class F> int FramesUntil(F done, int limit = 2000) {
        int n = 0;
        while (!done() && n < limit) {
            Frame();
            ++n;
        }
        return n;
    }
    /// Plays `node` straight on the presenter, as the manager does after its fade.
    void Play(const std::string& node);
    /// Clicks a button through its pointer handlers, as the event system does.
    static void Click(Engine::UI::Button& button);

    std::string& MomText() const { return ui->dialogMomText->text; }
    std::string& OtherText() const { return ui->dialogOtherText->text; }
    float Alpha() const { return fade->color.a; }
    /// How often `name` was raised so far.
    int Count(const std::string& name) const;

    float dt = 0.02f;
    Scene scene;
    QuillfenTest::LoadedTable table;
    std::vector<std::string> raised;  ///< "OptionClicked", "EncounterStarting", "EncounterStopping", "End", "Met".
    std::shared_ptr<Quillfen::Events::GameEvent> met, end, optionClicked, starting, stopping, fadeEvent;
    Engine::GameObject* overlay = nullptr;
    Engine::GameObject* container = nullptr;
    Quillfen::Story::MarrowdaleDialogUI2D* ui = nullptr;
    Engine::UI::Button* boxes[3] = {};    ///< Mother, child, other.
    Engine::UI::Button* options[3] = {};
    Engine::UI::Image* fade = nullptr;
    Quillfen::Story::Encounter2DManager* manager = nullptr;

private:
    std::shared_ptr<Quillfen::Events::GameEvent> Event(const char* name);
    Engine::UI::Button& ButtonWithText(const char* name, Engine::GameObject& parent);
    std::vector<std::unique_ptr<QuillfenTest::EventRecorder>> recorders;
};

}  // namespace StoryTest
