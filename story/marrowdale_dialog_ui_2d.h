#pragma once
// The 2D encounter overlay as a dialogue presenter: three speech boxes (the
// mother's, the child's and the other character's) that type each line out
// word by word, three option buttons for a choice of three, and a tap on the
// speaker's box for a set of any other size. At the end it waits for a tap and
// fades the world out and back in through the encounter manager, then raises
// EndEncounterEvent.
//
// The typewriter keeps the shared rhythm (story/typewriter.h); here a key or
// tap shows the whole line at once. Every way out leaves exactly the line shown.
#include <array>
#include <optional>
#include <string>

#include "core/events/game_event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/dialogue/presenter.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "story/typewriter.h"

namespace Quillfen::Story {

class Encounter2DManager;
class MarrowdaleDialogRunner;

class MarrowdaleDialogUI2D : public Engine::Dialogue::Presenter {
public:
    static void Describe(Engine::TypeBuilder<MarrowdaleDialogUI2D>& t);

    static constexpr float kFirstWordFade = Typewriter::kFirstWordFade;    ///< Seconds the first word takes to fade in.
    static constexpr float kSecondWordFade = Typewriter::kSecondWordFade;  ///< Seconds the second word takes to fade in.
    static constexpr float kWordStep = Typewriter::kWordStep;              ///< Seconds between further words.
    static constexpr float kEndPause = 0.3f;          ///< Seconds between the final tap and the fade out.

    Engine::Ref<Engine::GameObject> DialogContainer;  ///< Holds the three option buttons; authored.
    Engine::Ref<Engine::UI::Button> DialogMom;        ///< The mother's speech box, a text among its children; authored.
    Engine::Ref<Engine::UI::Button> DialogSon;        ///< The child's speech box; authored.
    Engine::Ref<Engine::UI::Button> DialogOther;      ///< The other character's speech box; authored.
    Engine::Ref<Events::GameEvent> EndEncounterEvent; ///< Raised as the very last step of an encounter; authored.
    std::optional<Engine::Dialogue::OptionChooser> selectedOption;  ///< The chooser of the set on show; empty when none.
    Engine::Ref<MarrowdaleDialogRunner> Runner;       ///< Source of Wait and the speech; set by the manager.
    Engine::Ref<Encounter2DManager> EncounterManager; ///< Set by the manager before each encounter.
    std::array<Engine::Ref<Engine::UI::Text>, 3> optionButtons;  ///< The option buttons' texts, found when created.
    Engine::Ref<Engine::UI::Text> dialogMomText, dialogSonText, dialogOtherText;  ///< The boxes' texts.
    std::string momTextBuilder, sonTextBuilder, otherTextBuilder;  ///< Words of the line already shown, per box.

    /// Hides the options, finds the texts and wires the clicks.
    void OnSetup() override;

    Engine::Routine DialogStarted() override;
    Engine::Routine RunLine(Engine::Dialogue::LineView line) override;
    Engine::Routine RunOptions(Engine::Dialogue::OptionSetView options, Engine::Dialogue::OptionChooser chooser) override;
    Engine::Routine RunCommand(Engine::Dialogue::CommandView command) override;
    Engine::Routine NodeComplete(std::string_view nextNode) override;
    Engine::Routine DialogComplete() override;

    /// Chooses `selectedOption` (0-based) if a choice is pending; raises the manager's OptionClicked.
    void SetOption(int selectedOption);
    /// The typewriter: writes `text` into `dialogText` word by word (see the top of this file).
    Engine::Routine DisplayText(Engine::Ref<Engine::UI::Button> dialogBox, std::string* dialogSb,
                                Engine::Ref<Engine::UI::Text> dialogText, std::string text);

    /// "<alpha=#XX>" for `timer` seconds into a fade of `length` seconds.
    static std::string AlphaTag(float timer, float length);

private:
    /// Waits the script's delay (Runner's Wait) and clears it; no frame when there is none.
    Engine::Routine WaitForScript();
    void SetBoxesInteractable(bool value);
    void SetBoxesActive(bool value);
    void SetContainerActive(bool value);
    void WireClick(Engine::UI::Button* button, int option);
    bool TapThisFrame();
    struct Box {
        Engine::Ref<Engine::UI::Button> button;
        std::string* builder;
        Engine::Ref<Engine::UI::Text> text;
    };
    /// The speaker's box, by speaker index (0 mother, 1 child, 2 other); the other's for none.
    Box BoxOf(int speaker);
};

}  // namespace Quillfen::Story
