#pragma once
// One speech bubble over a character: a line typed out word by word in the
// shared typewriter rhythm (story/typewriter.h) that no tap can hurry, or the
// mother's option buttons. The layout (Story::DialogManager) positions the
// bubble and tells it what to show; a tap on the line bubble (wired to
// Confirm) hides it and hands control back through the line's NextCallback.
//
// The component sits on an object that stays active above both containers, so
// a line goes on typing unseen after a tap has hidden its bubble.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "story/dialog.h"
#include "story/dialog_callbacks.h"

namespace Quillfen::Encounters {

class SpeechBubbles : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<SpeechBubbles>& t);

    Story::DialogType CurrentType = Story::DialogType::Choice;  ///< What it shows now; picks the container the layout moves.
    Engine::Ref<Engine::GameObject> DialogContainer;  ///< The line bubble (a button with a text); authored.
    Engine::Ref<Engine::GameObject> ChoiceContainer;  ///< Holds the option buttons; authored.
    Engine::Ref<Engine::GameObject> Target;           ///< The character it floats over; may be empty; authored.
    Engine::Ref<Engine::UI::Text> DialogButtonText;   ///< The line's text inside DialogContainer; authored.
    std::vector<Engine::Ref<Engine::GameObject>> ChoiceButtons;  ///< Option buttons, a text among each one's children; at most 3.
    Story::NextCallback Next;                         ///< The callback of the line on show; empty at start.

    /// Types out the line `dialog.DialogOption[0]`; ends when the typing is done (a line "Next" shows nothing).
    Engine::Routine Display(Story::Dialog dialog, Story::NextCallback next);
    /// Shows an option set in the choice buttons at once; `callback` is the layout's to keep.
    void Display(const Story::Dialog& dialog, const Story::OptionCallback& callback);
    /// Hides the line bubble, then calls Next with true if it is set.
    void Confirm();
    /// The choice buttons' form of Confirm: does nothing (they go to the layout's ConfirmChoice).
    void Confirm(int id);

    /// The container the layout moves: ChoiceContainer while CurrentType is Choice, else DialogContainer.
    Engine::GameObject* ContainerInUse() const;

private:
    /// Writes `before`, the fade tag for `timer` of `length` seconds, `word` and "</color>" into the line's text.
    void ShowFading(std::string_view before, float timer, float length, std::string_view word);
    /// Writes `a` followed by `b` into the line's text (its buffer reused, so no allocation once it is large enough).
    void Show(std::string_view a, std::string_view b = {});
};

}  // namespace Quillfen::Encounters
