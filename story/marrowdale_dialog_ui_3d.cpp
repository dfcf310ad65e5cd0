/*
 * Shows lines and choices through the DialogManager and waits for its callbacks. RunLine and
 * RunOptions each hand over a Dialog with a lambda, then poll a member that the lambda changes:
 * ContinueKeyDown for a line, setSelectedOption for a choice. Both lambdas hold this presenter's
 * address, so it must outlive the dialogs it has handed over. DialogStarted and DialogComplete
 * switch the overlay root on and off around them.
 */
#include "story/marrowdale_dialog_ui_3d.h"

#include <array>
#include <string>

#include "encounters/speech_bubbles.h"
#include "engine/log/log.h"
#include "engine/reflect/describe.h"
#include "localization/localization_manager.h"
#include "story/dialog.h"
#include "story/dialog_manager.h"

namespace Quillfen::Story {

using Engine::Routine;
using Localization::LocalizationManager;

namespace {

void Hide(const Engine::Ref<Encounters::SpeechBubbles>& bubble) {
    if (Encounters::SpeechBubbles* b = bubble.Get())
        if (Engine::GameObject* container = b->DialogContainer.Get()) container->SetActive(false);
}

}  // namespace

void MarrowdaleDialogUI3D::SetContinue(bool cont) { ContinueKeyDown = cont; }

void MarrowdaleDialogUI3D::SetOption(int selectedOption) {
    if (setSelectedOption) (*setSelectedOption)(selectedOption);
    // Forgetting the chooser ends the loop in RunOptions and makes a second tap on the same set do
    // nothing.
    setSelectedOption.reset();
}

Routine MarrowdaleDialogUI3D::RunLine(Engine::Dialogue::LineView line) {
    // The comparison below uses the translated text and must come before the text is moved into
    // the Dialog.
    std::string text = LocalizationManager::GetTranslation(std::string(line.Text));
    // A line "Next" is never shown, so no tap could confirm it: it goes on at once.
    const bool shown = text != "Next";
    const int speaker = SpeakerIndex();
    // A speaker index other than 1 or 2, including none, uses the mother's bubble.
    const DialogSource source = speaker == 1 ? DialogSource::Kid : speaker == 2 ? DialogSource::Other : DialogSource::Mother;
    Dialog dialog(DialogType::Speech, {std::move(text)}, source);
    if (Story::DialogManager* manager = DialogManager.Get())
        co_await manager->StartRoutine(manager->Display(std::move(dialog), NextCallback([this](bool cont) { SetContinue(cont); })));
    // Without a manager nothing could confirm the line, so the wait is skipped.
    if (shown && DialogManager) {
        while (!ContinueKeyDown) co_await Engine::NextFrame{};
    }
    // The flag is cleared after the wait and not before it, so a tap that arrives while Display is
    // still running counts. A Wait of 1.5 pauses here once and is then 0 for later lines.
    ContinueKeyDown = false;
    if (Wait != 0) co_await Engine::GameSeconds{Wait};
    Wait = 0;
}

Routine MarrowdaleDialogUI3D::RunOptions(Engine::Dialogue::OptionSetView options, Engine::Dialogue::OptionChooser chooser) {
    if (options.Options.size() > OptionButtons.size()) Engine::Log::Warning(kMoreOptionsWarning, this);
    // The Dialog gets three texts whatever the set's size: with two options the third stays empty,
    // and a fourth is left out. The warning above goes by the authored buttons instead.
    std::vector<std::string> texts(3);
    for (std::size_t i = 0; i < options.Options.size() && i < texts.size(); ++i)
        texts[i] = LocalizationManager::GetTranslation(std::string(options.Options[i]));
    // The chooser is stored before Display, so the callback finds it however early it comes.
    setSelectedOption = chooser;
    if (Story::DialogManager* manager = DialogManager.Get())
        manager->Display(Dialog(DialogType::Choice, std::move(texts), DialogSource::Mother),
                         OptionCallback([this](int index) { SetOption(index); }));
    while (setSelectedOption) co_await Engine::NextFrame{};
}

Routine MarrowdaleDialogUI3D::RunCommand(Engine::Dialogue::CommandView) { co_return; }

Routine MarrowdaleDialogUI3D::NodeComplete(std::string_view) { co_return; }

Routine MarrowdaleDialogUI3D::DialogStarted() {
    if (Engine::GameObject* container = DialogContainer.Get()) container->SetActive(true);
    co_return;
}

Routine MarrowdaleDialogUI3D::DialogComplete() {
    // The bubbles belong to the manager and are hidden one by one, apart from this presenter's own
    // root.
    if (Story::DialogManager* manager = DialogManager.Get()) {
        Hide(manager->KidDialog);
        Hide(manager->MotherDialog);
        Hide(manager->OtherDialog);
    }
    if (Engine::GameObject* container = DialogContainer.Get()) container->SetActive(false);
    co_return;
}

void MarrowdaleDialogUI3D::Describe(Engine::TypeBuilder<MarrowdaleDialogUI3D>& t) {
    t.Base<Engine::Dialogue::Presenter>();
    t.Field("DialogContainer", &MarrowdaleDialogUI3D::DialogContainer);
    t.Field("LineText", &MarrowdaleDialogUI3D::LineText);
    t.Field("OptionButtons", &MarrowdaleDialogUI3D::OptionButtons);
    t.Field("DialogManager", &MarrowdaleDialogUI3D::DialogManager);
    t.Field("Wait", &MarrowdaleDialogUI3D::Wait);
    t.Method("SetContinue", &MarrowdaleDialogUI3D::SetContinue);
    t.Method("SetOption", &MarrowdaleDialogUI3D::SetOption);
}

}  // namespace Quillfen::Story
