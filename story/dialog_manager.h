#pragma once
// The speech-bubble layout of 3D dialogue: the mother's, the kid's and another
// character's bubble on a screen overlay. Every frame each bubble's line
// container is pinned to its speaker's screen position (a choice bubble stays
// where it is) and kept wholly on screen, and the kid's bubble gives way once
// to the mother's buttons it overlaps. The 3D presenter hands it one Dialog at
// a time: a line for the speaker's bubble or options for the mother's.
//
// Positions are screen pixels: the overlay's canvas has the screen as its world
// space (origin bottom-left).
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_box.h"
#include "story/dialog.h"
#include "story/dialog_callbacks.h"

namespace Quillfen::Encounters {
class SpeechBubbles;
}

namespace Quillfen::Story {

class DialogManager : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<DialogManager>& t);

    Engine::Ref<Encounters::SpeechBubbles> MotherDialog;  ///< The mother's bubble; authored.
    Engine::Ref<Encounters::SpeechBubbles> KidDialog;     ///< The kid's bubble; authored.
    Engine::Ref<Encounters::SpeechBubbles> OtherDialog;   ///< The other character's bubble; authored.
    float ScreenMargin = 0;    ///< Canvas units a pinned line container keeps from the screen's edges, >= 0; authored.
    OptionCallback callback;                              ///< The chooser of the option set on show; empty at start.
    Engine::Ref<Engine::Camera> mainCamera;               ///< The scene's main camera, taken when created.
    bool deleteOld = false;    ///< The kid's bubble is to be emptied before the next line.

    void OnSetup() override;
    void OnFrame() override;

    /// Types a line out in its speaker's bubble; ends when the typing is done (the tap comes later, through `next`).
    Engine::Routine Display(Dialog dialog, NextCallback next);
    /// Shows an option set in the mother's bubble at once, or picks option 0 at once for a set "Next".
    void Display(const Dialog& dialog, OptionCallback chooser);
    /// A choice button's click: hides the kid's line and the mother's choices, then calls `callback` with `id`.
    void ConfirmChoice(int id);
    void DisplaySpeechBubble(Engine::Ref<Engine::UI::Button> Bubble);  ///< Enables the button.
    void StopSpeechBubble(Engine::Ref<Engine::UI::Button> Bubble);     ///< Disables the button.

    /// Pins the bubble's line container to its target's screen position; a choice bubble is left alone.
    void UpdatePosition(Encounters::SpeechBubbles& info);
    /// Moves `info`'s container once off the first of `other`'s active buttons it overlaps.
    void AvoidOther(Encounters::SpeechBubbles& info, Encounters::SpeechBubbles& other);
    /// Whether the two rectangles overlap, open intervals (touching edges do not).
    static bool RectOverlap(Engine::UI::LayoutBox& rectTrans1, Engine::UI::LayoutBox& rectTrans2);

private:
    /// Shifts a pinned container so its rectangle lies within the screen, ScreenMargin inside its edges.
    void KeepOnScreen(Engine::UI::LayoutBox& container);
    std::vector<Engine::UI::Button*> buttons;  ///< Scratch for AvoidOther, kept so frames do not allocate.
};

}  // namespace Quillfen::Story
