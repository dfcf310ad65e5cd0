#pragma once
// A 3D dialogue stage for the story and encounter tests: the story scene's
// runner, a camera at the origin looking along +z over a 1280x720 screen, a
// screen-space canvas (one unit a pixel) holding the mother's, the kid's and
// the other's speech bubble (a line button with its text, a choice container
// with three option buttons), the bubble layout and the 3D presenter, and a
// speaker standing in front of the camera for each bubble, far enough apart
// that their lines do not overlap. The bubbles start hidden, as the presenter's
// DialogStarted shows them. Frames are stepped
// with a recorded frame time.
#include <memory>
#include <string>

#include "encounters/speech_bubbles.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_box.h"
#include "engine/ui/text.h"
#include "story/dialog_manager.h"
#include "story/marrowdale_dialog_ui_3d.h"
#include "tests/localization/table_fixture.h"
#include "tests/story/story_fixture.h"

namespace StoryTest {

/// One bubble's parts.
struct BubbleParts {
    Quillfen::Encounters::SpeechBubbles* bubble = nullptr;
    Engine::GameObject* line = nullptr;     ///< DialogContainer.
    Engine::GameObject* choices = nullptr;  ///< ChoiceContainer.
    Engine::UI::Text* text = nullptr;       ///< DialogButtonText.
    Engine::UI::Button* options[3] = {};
    Engine::GameObject* speaker = nullptr;  ///< Target.
};

class BubbleStage {
public:
    explicit BubbleStage(const std::string& script = "");

    /// One frame of `dt` seconds.
    void Frame();
    /// Frames until `done` holds (tested before each), at most `limit`; the frames stepped.
    template <class F> int FramesUntil(F done, int limit = 2000) {
        int n = 0;
        while (!done() && n < limit) {
            Frame();
            ++n;
        }
        return n;
    }
    /// Plays `node` on the 3D presenter.
    void Play(const std::string& node);
    /// Clicks a button through its pointer handlers, as the event system does.
    static void Click(Engine::UI::Button& button);
    /// Taps the line bubble of `who` (its Confirm).
    void Tap(BubbleParts& who) { Click(*who.line->FindComponent<Engine::UI::Button>()); }

    float dt = 0.02f;
    Scene scene;
    QuillfenTest::LoadedTable table;
    Engine::Camera* camera = nullptr;
    Engine::UI::Canvas* canvas = nullptr;
    Engine::GameObject* bubbles = nullptr;  ///< The presenter's DialogContainer, under the canvas.
    BubbleParts mother, kid, other;
    Quillfen::Story::DialogManager* layout = nullptr;
    Quillfen::Story::MarrowdaleDialogUI3D* ui = nullptr;

private:
    BubbleParts MakeBubble(const char* who, Engine::Vector3 standing);
    Engine::GameObject& Child(const char* name, Engine::GameObject& parent, Engine::Vector2 size);
};

}  // namespace StoryTest
