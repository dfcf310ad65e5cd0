/*
 * Plays a dialogue in the overlay as a chain of coroutines that the dialogue system starts one
 * step at a time. Lines, option sets and commands first pay the delay scripts have added to the
 * runner's Wait. A line is then translated, filled and typed into its speaker's box, while an
 * option set stores its chooser and polls until SetOption, reached by a button click, clears it.
 * OnSetup has to run before any of this, since it finds the texts and wires the clicks.
 * DialogComplete closes the encounter in a fixed order of tap, pause, fades and final event.
 */
#include "story/marrowdale_dialog_ui_2d.h"

#include "story/line_text.h"

#include <cstdio>
#include <vector>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/type_info.h"
#include "localization/localization_manager.h"
#include "story/encounter_2d_manager.h"
#include "story/marrowdale_dialog_runner.h"
#include "story/typewriter.h"

namespace Quillfen::Story {

using Engine::Routine;
using Engine::UI::Button;
using Engine::UI::Text;

namespace {

// An empty string counts as blank.
bool Blank(std::string_view text) {
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v') return false;
    return true;
}

void SetObjectActive(Engine::GameObject* object, bool value) {
    if (object) object->SetActive(value);
}

}  // namespace

std::string MarrowdaleDialogUI2D::AlphaTag(float timer, float length) {
    std::string tag;
    Typewriter::AppendAlphaTag(tag, timer, length);
    return tag;
}

// The click is stored as a reflected method plus its argument, not as a lambda. It is added to the
// calls the button already has, so wiring the same button twice would call SetOption twice per
// click.
void MarrowdaleDialogUI2D::WireClick(Button* button, int option) {
    if (!button) return;
    const Engine::MethodInfo* method = Type() ? Type()->FindMethod("SetOption") : nullptr;
    if (!method) return;
    Engine::ResponseCall call;
    call.target = Engine::Ref<Engine::Object>(this);
    call.method = method;
    call.argument = option;
    button->onClick.calls.push_back(std::move(call));
}

void MarrowdaleDialogUI2D::OnSetup() {
    SetContainerActive(false);
    const auto textOf = [](const Engine::Ref<Button>& box) -> Text* {
        return box ? box->entity()->FindComponentBelow<Text>(true) : nullptr;
    };
    dialogMomText = textOf(DialogMom);
    dialogSonText = textOf(DialogSon);
    dialogOtherText = textOf(DialogOther);
    // The speech boxes carry option 0, which is how a tap on a box answers a set that has no
    // buttons on show.
    for (const Engine::Ref<Button>* box : {&DialogMom, &DialogSon, &DialogOther}) WireClick(box->Get(), 0);
    momTextBuilder.clear();
    sonTextBuilder.clear();
    otherTextBuilder.clear();
    std::vector<Button*> options;
    if (DialogContainer) DialogContainer->FindComponentsBelow<Button>(options, true);
    // Buttons get their option number from the order in which the search returns them: the first
    // is 0, the third is 2. Those beyond the third are neither wired nor given a text.
    for (std::size_t i = 0; i < options.size() && i < optionButtons.size(); ++i) {
        WireClick(options[i], static_cast<int>(i));
        optionButtons[i] = options[i]->entity()->FindComponentBelow<Text>(true);
    }
}

// An index other than 0 or 1, a negative one included, gives the other character's box. The
// builder pointer refers to a member of this presenter and is valid only as long as the presenter
// lives.
MarrowdaleDialogUI2D::Box MarrowdaleDialogUI2D::BoxOf(int speaker) {
    if (speaker == 0) return {DialogMom, &momTextBuilder, dialogMomText};
    if (speaker == 1) return {DialogSon, &sonTextBuilder, dialogSonText};
    return {DialogOther, &otherTextBuilder, dialogOtherText};
}

bool MarrowdaleDialogUI2D::TapThisFrame() { return world().input().anyKeyDown(); }

void MarrowdaleDialogUI2D::SetBoxesInteractable(bool value) {
    for (Button* box : {DialogMom.Get(), DialogSon.Get(), DialogOther.Get()})
        if (box) box->interactable = value;
}

void MarrowdaleDialogUI2D::SetBoxesActive(bool value) {
    for (Button* box : {DialogMom.Get(), DialogSon.Get(), DialogOther.Get()})
        if (box) box->entity()->SetActive(value);
}

void MarrowdaleDialogUI2D::SetContainerActive(bool value) { SetObjectActive(DialogContainer.Get(), value); }

// Clearing the chooser is what ends the loop in RunOptions. With no set pending nothing is chosen,
// but OptionClicked is still raised; a box tapped while its line is being typed takes this path.
void MarrowdaleDialogUI2D::SetOption(int option) {
    if (selectedOption) (*selectedOption)(option);
    if (EncounterManager) Events::RaiseIfSet(EncounterManager->OptionClicked);
    selectedOption.reset();
}

Routine MarrowdaleDialogUI2D::WaitForScript() {
    MarrowdaleDialogRunner* runner = Runner.Get();
    if (!runner || runner->Wait <= 0) co_return;
    co_await Engine::GameSeconds{runner->Wait};
    // The runner is looked up again because it may have gone away during the pause.
    if (MarrowdaleDialogRunner* still = Runner.Get()) still->Wait = 0;
}

// Types the line by rewriting the whole text on each frame. The parameters are taken by value
// because the routine outlives the call that started it; only the builder is shared, and it holds
// the words whose step is finished. For "Come home now", "Come" fades in, then "home" fades behind
// a solid "Come", then "now" appears whole.
Routine MarrowdaleDialogUI2D::DisplayText(Engine::Ref<Button> dialogBox, std::string* dialogSb,
                                          Engine::Ref<Text> dialogText, std::string text) {
    if (Button* box = dialogBox.Get()) {
        box->entity()->SetActive(true);
        box->interactable = true;
    }
    Text* shown = dialogText.Get();
    if (!shown) co_return;
    dialogSb->clear();
    const std::vector<std::string> words = Typewriter::Words(text);
    const float* phases[] = {&kFirstWordFade, &kSecondWordFade};
    // The first two words fade in, each over its own length.
    for (int w = 0; w < 2; ++w) {
        const float length = *phases[w];
        const std::string before = w == 0 ? std::string() : words[0] + " ";
        float timer = 0;
        // The tap is tested before each frame's text is written. As a do-while, the step shows its
        // word for at least one frame, even when a single long frame exceeds the length. Time
        // beyond the length is not carried over to the next word.
        do {
            if (TapThisFrame()) {
                shown->text = text;
                co_return;
            }
            shown->text = before + AlphaTag(timer, length) + words[static_cast<std::size_t>(w)] + "</color>";
            co_await Engine::NextFrame{};
            timer += world().time().frameSeconds();
        } while (timer < length);
        // A one-word line ends here, before the second round would read words[1].
        if (words.size() == 1) {
            shown->text = text;
            co_return;
        }
    }
    *dialogSb += words[0] + " " + words[1] + " ";
    // Every further word appears whole, one a step.
    for (std::size_t index = 3; index <= words.size(); ++index) {
        const std::string& word = words[index - 1];
        const std::string built = *dialogSb;
        float timer = 0;
        do {
            if (TapThisFrame()) {
                shown->text = text;
                co_return;
            }
            shown->text = built + word;
            co_await Engine::NextFrame{};
            timer += world().time().frameSeconds();
        } while (timer < kWordStep);
        *dialogSb += word + " ";
    }
    // The builder joins words with single spaces and leaves one at the end, so the line's own text
    // is put back with its original spacing.
    shown->text = text;
}

namespace {

/// The line's translated text with its placeholders filled from the values the script gives it.
std::string LineText(const Engine::Dialogue::LineView& line) {
    const std::string translated = Localization::LocalizationManager::GetTranslation(std::string(line.Text));
    // A line without values skips the filling, so any placeholder in it stays visible. With
    // values, the result is cut at 1024 characters; the returned count sets the length, so no
    // terminator is needed.
    if (line.Values.empty()) return translated;
    char text[1024];
    return std::string(text, static_cast<std::size_t>(FillLineText(text, translated, line.Values)));
}

}  // namespace

Routine MarrowdaleDialogUI2D::RunLine(Engine::Dialogue::LineView line) {
    const std::string key(line.Text);
    const std::string words = LineText(line);  // the values last only while this routine runs
    co_await StartRoutine(WaitForScript());
    // The key is tested, not the translation. A blank line still pays the script's delay and takes
    // one frame, but leaves the boxes alone.
    if (Blank(key)) {
        co_await Engine::NextFrame{};
        co_return;
    }
    const int speaker = SpeakerIndex();
    // Without a known speaker the line is not shown, unlike in RunOptions, where BoxOf falls back
    // to the other character's box.
    if (speaker >= 0) {
        const Box box = BoxOf(speaker);
        co_await StartRoutine(DisplayText(box.button, box.builder, box.text, words));
    }
    // A tap that completed the line is still down in this frame; waiting one more keeps it from
    // also completing the next line.
    co_await Engine::NextFrame{};
}

Routine MarrowdaleDialogUI2D::RunOptions(Engine::Dialogue::OptionSetView options, Engine::Dialogue::OptionChooser chooser) {
    // The keys are copied because they are read after the delay, when the caller's view may no
    // longer hold. The boxes are made inert first, so they take no clicks during the pause.
    std::vector<std::string> keys(options.Options.begin(), options.Options.end());
    SetBoxesInteractable(false);
    co_await StartRoutine(WaitForScript());
    const bool three = keys.size() == 3;
    if (three) {
        SetContainerActive(true);
        for (std::size_t i = 0; i < 3; ++i)
            if (Text* t = optionButtons[i].Get()) t->text = Localization::LocalizationManager::GetTranslation(keys[i]);
    } else if (Button* box = BoxOf(SpeakerIndex()).button.Get()) {
        // Only the first option of such a set can be chosen: a tap on the box.
        box->interactable = true;
    }
    // The chooser is stored only after the delay and the layout, so an earlier click cannot choose
    // anything.
    selectedOption = chooser;
    while (selectedOption) co_await Engine::NextFrame{};
    SetBoxesInteractable(false);
    // After a choice of three the speech boxes go too; after another set the box stays on screen,
    // inert, until a later line reuses it.
    if (three) SetBoxesActive(false);
    SetContainerActive(false);
}

Routine MarrowdaleDialogUI2D::RunCommand(Engine::Dialogue::CommandView) { co_await StartRoutine(WaitForScript()); }

Routine MarrowdaleDialogUI2D::NodeComplete(std::string_view) {
    momTextBuilder.clear();
    sonTextBuilder.clear();
    otherTextBuilder.clear();
    // Speech is stopped here so that a voice still running does not carry on into the next node.
    if (MarrowdaleDialogRunner* runner = Runner.Get(); runner && runner->DialogAudioController)
        runner->DialogAudioController->StopSpeech();
    co_return;
}

Routine MarrowdaleDialogUI2D::DialogStarted() {
    if (EncounterManager) Events::RaiseIfSet(EncounterManager->EncounterStarting);
    SetBoxesActive(false);
    SetContainerActive(false);
    co_return;
}

Routine MarrowdaleDialogUI2D::DialogComplete() {
    while (!TapThisFrame()) co_await Engine::NextFrame{};
    Encounter2DManager* manager = EncounterManager.Get();
    if (manager) Events::RaiseIfSet(manager->OptionClicked);
    SetBoxesActive(false);
    SetContainerActive(false);
    co_await Engine::GameSeconds{kEndPause};
    // Without a manager both fades last 0 seconds and the end event is still raised. With fades of
    // 1 and 0.5 seconds it comes about 1.8 seconds after the tap, 0.3 of them the end pause.
    const float fadeOut = manager ? manager->FadeToBlack : 0;
    const float fadeIn = manager ? manager->FadeFromBlack : 0;
    if (manager) {
        Events::RaiseIfSet(manager->EncounterStopping);
        manager->StartFadeToBlack();
    }
    co_await Engine::GameSeconds{fadeOut};
    // The overlay is switched off once the fade-out time has passed, so it is gone when the
    // picture returns. The steps below still have to run, so this routine must go on while its
    // object is inactive.
    entity()->SetActive(false);
    if (manager) manager->StartFadeFromBlack();
    co_await Engine::GameSeconds{fadeIn};
    Events::RaiseIfSet(EndEncounterEvent);
}

void MarrowdaleDialogUI2D::Describe(Engine::TypeBuilder<MarrowdaleDialogUI2D>& t) {
    t.Base<Engine::Dialogue::Presenter>();
    t.Field("DialogContainer", &MarrowdaleDialogUI2D::DialogContainer);
    t.Field("DialogMom", &MarrowdaleDialogUI2D::DialogMom);
    t.Field("DialogSon", &MarrowdaleDialogUI2D::DialogSon);
    t.Field("DialogOther", &MarrowdaleDialogUI2D::DialogOther);
    t.Field("EndEncounterEvent", &MarrowdaleDialogUI2D::EndEncounterEvent);
    t.Field("Runner", &MarrowdaleDialogUI2D::Runner);
    // WireClick finds the method by this exact string; if the two differ, it returns early and the
    // buttons do nothing.
    t.Method("SetOption", &MarrowdaleDialogUI2D::SetOption);
}

}  // namespace Quillfen::Story
