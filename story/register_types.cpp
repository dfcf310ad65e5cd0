/*
 * Enters the story types in the registry under their full dotted names. Enums come first, and each
 * nested type is registered before the class that contains it.
 */
#include "story/register_types.h"

#include "core/save/save_type_registration.h"
#include "engine/reflect/describe.h"
#include "story/dialog_manager.h"
#include "story/dialog_source.h"
#include "story/dialog_type.h"
#include "story/dialog_speech.h"
#include "story/emotion.h"
#include "story/encounter_2d_manager.h"
#include "story/marrowdale_dialog_runner.h"
#include "story/marrowdale_dialog_ui_2d.h"
#include "story/marrowdale_dialog_ui_3d.h"
#include "story/marrowdale_variable_storage.h"
#include "story/sprite_fade.h"

namespace Quillfen {

// The registered names are plain strings, separate from the C++ identifiers, so renaming a class
// here does not change the name it is registered under. Nested types are spelled with a dot after
// their owner.
void RegisterStoryTypes(Engine::TypeRegistry& r) {
    using namespace Story;
    // Each text is paired with its enumerator by hand, so a new enumerator has no registered name
    // until a pair is added.
    Engine::RegisterEnum<Emotion>(r, "Quillfen.Story.Emotion",
                                  {{"Neutral", Emotion::Neutral},
                                   {"Aggressive", Emotion::Aggressive},
                                   {"Analytical", Emotion::Analytical},
                                   {"Playful", Emotion::Playful}});
    Engine::RegisterEnum<DialogSource>(r, "Quillfen.Story.DialogSource",
                                       {{"Mother", DialogSource::Mother}, {"Kid", DialogSource::Kid}, {"Other", DialogSource::Other}});
    Engine::RegisterEnum<DialogType>(r, "Quillfen.Story.DialogType",
                                     {{"Choice", DialogType::Choice}, {"Speech", DialogType::Speech}, {"Comment", DialogType::Comment}});
    Engine::Register<DialogSpeech>(r, "Quillfen.Story.DialogSpeech");
    Engine::Register<MarrowdaleDialogRunner::NodeCount>(r, "Quillfen.Story.MarrowdaleDialogRunner.NodeCount");
    // The collection is a type of its own, distinct from its element, so registering the element
    // above does not cover it.
    RegisterSaveType<StorableCollection<MarrowdaleDialogRunner::NodeCount>>(r);
    Engine::Register<MarrowdaleDialogRunner>(r, "Quillfen.Story.MarrowdaleDialogRunner");
    Engine::Register<MarrowdaleVariableStorage>(r, "Quillfen.Story.MarrowdaleVariableStorage");
    Engine::Register<MarrowdaleDialogUI2D>(r, "Quillfen.Story.MarrowdaleDialogUI2D");
    Engine::Register<MarrowdaleDialogUI3D>(r, "Quillfen.Story.MarrowdaleDialogUI3D");
    Engine::Register<DialogManager>(r, "Quillfen.Story.DialogManager");
    // Registered ahead of its manager, as the fade animation is ahead of its component below.
    Engine::Register<Encounter2DManager::Encounter2D>(r, "Quillfen.Story.Encounter2DManager.Encounter2D");
    Engine::Register<Encounter2DManager>(r, "Quillfen.Story.Encounter2DManager");
    Engine::Register<SpriteFade::FadeAnimation>(r, "Quillfen.Story.SpriteFade.FadeAnimation");
    Engine::Register<SpriteFade>(r, "Quillfen.Story.SpriteFade");
}

}  // namespace Quillfen
