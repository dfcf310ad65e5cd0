/*
 * Puts the dialogue enums, the speech type, the dialog runner and the variable storage into the
 * type registry, each under a dotted name. One call does all of it, and the function keeps no
 * state of its own.
 */
#include "story/register_types.h"

#include "core/save/save_type_registration.h"
#include "engine/reflect/describe.h"
#include "story/dialog_source.h"
#include "story/dialog_speech.h"
#include "story/emotion.h"
#include "story/marrowdale_dialog_runner.h"
#include "story/marrowdale_variable_storage.h"

namespace Quillfen {

void RegisterStoryTypes(Engine::TypeRegistry& r) {
    using namespace Story;
    // Pairs each listed enumerator with its text name; a new enumerator needs an entry here to get
    // a name too.
    Engine::RegisterEnum<Emotion>(r, "Quillfen.Story.Emotion",
                                  {{"Neutral", Emotion::Neutral},
                                   {"Aggressive", Emotion::Aggressive},
                                   {"Analytical", Emotion::Analytical},
                                   {"Playful", Emotion::Playful}});
    Engine::RegisterEnum<DialogSource>(r, "Quillfen.Story.DialogSource",
                                       {{"Mother", DialogSource::Mother}, {"Kid", DialogSource::Kid}, {"Other", DialogSource::Other}});
    Engine::Register<DialogSpeech>(r, "Quillfen.Story.DialogSpeech");
    // NodeCount goes in ahead of the saved collection built from it and of the runner that
    // encloses it.
    Engine::Register<MarrowdaleDialogRunner::NodeCount>(r, "Quillfen.Story.MarrowdaleDialogRunner.NodeCount");
    RegisterSaveType<StorableCollection<MarrowdaleDialogRunner::NodeCount>>(r);
    Engine::Register<MarrowdaleDialogRunner>(r, "Quillfen.Story.MarrowdaleDialogRunner");
    Engine::Register<MarrowdaleVariableStorage>(r, "Quillfen.Story.MarrowdaleVariableStorage");
}

}  // namespace Quillfen
