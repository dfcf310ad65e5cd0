#pragma once
// The presenter of dialogue in the world: each line is typed out in its
// speaker's speech bubble (through the DialogManager) and waits for the player
// to tap the bubble; option sets always go to the mother's bubble as buttons.
// The script's "wait" is not read here (it stays owed in the runner); instead
// the presenter's own Wait pauses once, after the first confirmed line.
// Commands and node ends take no time; nothing is faded and no event raised.
#include <optional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/dialogue/presenter.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace Quillfen::Story {

class DialogManager;

class MarrowdaleDialogUI3D : public Engine::Dialogue::Presenter {
public:
    static void Describe(Engine::TypeBuilder<MarrowdaleDialogUI3D>& t);

    /// The warning for a set larger than the authored buttons, word for word.
    static constexpr const char* kMoreOptionsWarning =
        "There are more options to present than there arebuttons to present them in. This will cause problems.";

    Engine::Ref<Engine::GameObject> DialogContainer;   ///< The presenter's overlay root; authored.
    Engine::Ref<Engine::UI::Text> LineText;            ///< Authored; not read by the presenter.
    std::optional<Engine::Dialogue::OptionChooser> setSelectedOption;  ///< The chooser of the set on show; empty when none.
    std::vector<Engine::Ref<Engine::UI::Button>> OptionButtons;  ///< Authored; only their count is read.
    Engine::Ref<Story::DialogManager> DialogManager;   ///< The bubble layout; authored.
    bool ContinueKeyDown = false;  ///< The player confirmed the line on show.
    float Wait = 0;                ///< Seconds paused after a confirmed line, >= 0; set to 0 after the first; authored.

    /// The bubble's line callback: stores `cont` in ContinueKeyDown.
    void SetContinue(bool cont);
    /// The option set's callback: hands `selectedOption` (0-based) to the chooser on show, then forgets it.
    void SetOption(int selectedOption);

    Engine::Routine DialogStarted() override;
    Engine::Routine RunLine(Engine::Dialogue::LineView line) override;
    Engine::Routine RunOptions(Engine::Dialogue::OptionSetView options, Engine::Dialogue::OptionChooser chooser) override;
    Engine::Routine RunCommand(Engine::Dialogue::CommandView command) override;
    Engine::Routine NodeComplete(std::string_view nextNode) override;
    Engine::Routine DialogComplete() override;
};

}  // namespace Quillfen::Story
