/*
 * Puts a dialog entry on screen in one of two ways: a coroutine rewrites a single text frame by
 * frame for a line, and a plain call fills the button texts for a choice. Both set CurrentType,
 * from which ContainerInUse picks the container. The coroutine also stores Next, which Confirm
 * calls later.
 */
#include "encounters/speech_bubbles.h"

#include "engine/core/world.h"
#include "engine/reflect/describe.h"
#include "story/typewriter.h"

namespace Quillfen::Encounters {

using Engine::Routine;
using Story::DialogType;
namespace Typewriter = Story::Typewriter;

void SpeechBubbles::Show(std::string_view a, std::string_view b) {
    Engine::UI::Text* shown = DialogButtonText.Get();
    if (!shown) return;
    shown->text.assign(a);
    shown->text.append(b);
}

void SpeechBubbles::ShowFading(std::string_view before, float timer, float length, std::string_view word) {
    Engine::UI::Text* shown = DialogButtonText.Get();
    if (!shown) return;
    shown->text.assign(before);
    Typewriter::AppendAlphaTag(shown->text, timer, length);
    shown->text.append(word);
    shown->text.append("</color>");
}

// The dialog is taken by value because the coroutine outlives the call: line refers into this copy
// across every wait.
Routine SpeechBubbles::Display(Story::Dialog dialog, Story::NextCallback next) {
    // Stored ahead of the early return, so Confirm has the new callback even for a line that shows
    // nothing.
    Next = std::move(next);
    CurrentType = dialog.Type;
    const std::string& line = dialog.First();
    if (line == "Next") co_return;
    if (Engine::GameObject* container = DialogContainer.Get()) container->SetActive(true);
    std::string builder;
    builder.reserve(line.size() + 1);
    const std::vector<std::string> words = Typewriter::Words(line);
    const auto frameTime = [this] { return world().time().frameSeconds(); };
    float timer = 0;
    // The body runs before the test, so the word is on show for at least one frame even if that
    // frame outlasts the fade.
    do {
        ShowFading({}, timer, Typewriter::kFirstWordFade, words[0]);
        co_await Engine::NextFrame{};
        timer += frameTime();
    } while (timer < Typewriter::kFirstWordFade);
    if (words.size() == 1) {
        Show(words[0], "\n");
        co_return;
    }
    builder.append(words[0]).append(" ");
    timer = 0;
    do {
        ShowFading(builder, timer, Typewriter::kSecondWordFade, words[1]);
        co_await Engine::NextFrame{};
        timer += frameTime();
    } while (timer < Typewriter::kSecondWordFade);
    builder.append(words[1]).append(" ");
    // From the third word on there is no fade: the word appears whole and is held for kWordStep.
    for (std::size_t w = 2; w < words.size(); ++w) {
        timer = 0;
        do {
            Show(builder, words[w]);
            co_await Engine::NextFrame{};
            timer += frameTime();
        } while (timer < Typewriter::kWordStep);
        builder.append(words[w]).append(" ");
    }
    builder.back() = '\n';  // the trailing blank becomes the line break
    Show(builder);
}

void SpeechBubbles::Display(const Story::Dialog& dialog, const Story::OptionCallback&) {
    CurrentType = dialog.Type;
    if (dialog.Type != DialogType::Choice) return;
    // Spare buttons are blanked, not hidden: two options on three buttons leave the third without
    // text. Options beyond the last button are not shown.
    for (std::size_t i = 0; i < ChoiceButtons.size(); ++i) {
        Engine::GameObject* button = ChoiceButtons[i].Get();
        Engine::UI::Text* words = button ? button->FindComponentBelow<Engine::UI::Text>(true) : nullptr;
        if (!words) continue;
        if (i < dialog.DialogOption.size()) words->text = dialog.DialogOption[i];
        else words->text.clear();
    }
    if (Engine::GameObject* container = ChoiceContainer.Get()) container->SetActive(true);
}

void SpeechBubbles::Confirm() {
    // Hidden before the callback, since Next may start another line that switches the container on
    // again; the other order would hide that new line.
    if (Engine::GameObject* container = DialogContainer.Get()) container->SetActive(false);
    if (Next) Next(true);
}

void SpeechBubbles::Confirm(int) {}

Engine::GameObject* SpeechBubbles::ContainerInUse() const {
    return CurrentType == DialogType::Choice ? ChoiceContainer.Get() : DialogContainer.Get();
}

void SpeechBubbles::Describe(Engine::TypeBuilder<SpeechBubbles>& t) {
    t.Base<Engine::Component>();
    t.Field("CurrentType", &SpeechBubbles::CurrentType);
    t.Field("DialogContainer", &SpeechBubbles::DialogContainer);
    t.Field("ChoiceContainer", &SpeechBubbles::ChoiceContainer);
    t.Field("Target", &SpeechBubbles::Target);
    t.Field("DialogButtonText", &SpeechBubbles::DialogButtonText);
    t.Field("ChoiceButtons", &SpeechBubbles::ChoiceButtons);
    // Confirm is overloaded, so the cast picks the form without arguments.
    t.Method("Confirm", static_cast<void (SpeechBubbles::*)()>(&SpeechBubbles::Confirm));
}

}  // namespace Quillfen::Encounters
