/*
 * Enters the audio module's types into a type registry under explicit string names. It is one
 * straight run of calls: small value types and actions first, then the event manager's types, the
 * reactive components and the dialogue controller. A type's fields and methods are listed in its
 * own Describe function, so a new component needs both that function and an entry here.
 */
#include "audio/registration/register_types.h"

#include "audio/actions/audio_event.h"
#include "audio/actions/audio_rtpc.h"
#include "audio/actions/audio_set_state.h"
#include "audio/actions/audio_switch.h"
#include "audio/actions/audio_trigger.h"
#include "audio/events/audio_event_manager.h"
#include "audio/reactive/audio_ambience_controller.h"
#include "audio/reactive/audio_distance_to_pallisade.h"
#include "audio/reactive/audio_listener_position.h"
#include "audio/reactive/audio_metal_hammer_emitter.h"
#include "audio/reactive/audio_mom_or_kid_low_health.h"
#include "audio/reactive/audio_occlussion.h"
#include "audio/reactive/audio_rtpc_listener.h"
#include "audio/reactive/enviromental_ambiance.h"
#include "audio/reactive/footstep_from_animation.h"
#include "audio/reactive/animator_footsteps.h"
#include "audio/reactive/stride_footsteps.h"
#include "audio/speech/audio_dialogue_start_stop_controller.h"
#include "engine/reflect/describe.h"

namespace Quillfen {

// The names are literals, independent of the C++ identifiers: renaming a class does not change its
// registered name, and editing a literal changes what lookups by name must ask for.
void RegisterAudioTypes(Engine::TypeRegistry& r) {
    using namespace Audio;
    // This and the next literals spell out the namespaces, although the using directive lets the
    // C++ types go without them.
    Engine::Register<StateReference>(r, "Quillfen.Audio.StateReference");
    Engine::Register<SwitchReference>(r, "Quillfen.Audio.SwitchReference");
    Engine::Register<WwiseMarkerEvent>(r, "Quillfen.Audio.WwiseMarkerEvent");
    Engine::Register<AudioAction>(r, "Quillfen.Audio.AudioAction");
    Engine::Register<AudioEvent>(r, "Quillfen.Audio.AudioEvent");
    Engine::Register<AudioEventMarker>(r, "Quillfen.Audio.AudioEventMarker");
    Engine::Register<AudioRTPC>(r, "Quillfen.Audio.AudioRTPC");
    Engine::Register<AudioSetState>(r, "Quillfen.Audio.AudioSetState");
    Engine::Register<AudioSwitch>(r, "Quillfen.Audio.AudioSwitch");
    Engine::Register<AudioTrigger>(r, "Quillfen.Audio.AudioTrigger");
    Engine::Register<AudioEventListenerGroup>(r, "Quillfen.Audio.AudioEventListenerGroup");
    Engine::Register<AudioEventManagerStorage>(r, "Quillfen.Audio.AudioEventManagerStorage");
    Engine::Register<AudioEventManager>(r, "Quillfen.Audio.AudioEventManager");

    // Gives the scaling methods their names, next to the component whose Scaling field has this
    // type. A new enumerator needs an entry in this list as well as a case in
    // AudioRTPCListener::Scale.
    Engine::RegisterEnum<AudioRTPCListener::ScalingMethod>(
        r, "Quillfen.Audio.AudioRTPCListener.ScalingMethod",
        {{"UseDBFSValueFromWwise", AudioRTPCListener::ScalingMethod::UseDBFSValueFromWwise},
         {"LogarithmicScale", AudioRTPCListener::ScalingMethod::LogarithmicScale},
         {"LinearScale", AudioRTPCListener::ScalingMethod::LinearScale}});
    Engine::Register<AudioRTPCListener>(r, "Quillfen.Audio.AudioRTPCListener");
    Engine::Register<AudioMomOrKidLowHealth>(r, "Quillfen.Audio.AudioMomOrKidLowHealth");
    Engine::Register<AudioDistanceToPallisade>(r, "Quillfen.Audio.AudioDistanceToPallisade");
    Engine::Register<EnviromentalAmbiance>(r, "Quillfen.Audio.EnviromentalAmbiance");
    // This class is declared outside the namespaces, hence the leading :: and a registered name
    // without a prefix.
    Engine::Register<::AudioOcclussion>(r, "AudioOcclussion");
    Engine::Register<FootstepFromAnimation>(r, "Quillfen.Audio.FootstepFromAnimation");
    // Also a FootstepSource, so an object can name it as the Animator of FootstepFromAnimation.
    Engine::Register<StrideFootsteps>(r, "Quillfen.Audio.StrideFootsteps");
    Engine::Register<AnimatorFootsteps>(r, "Quillfen.Audio.AnimatorFootsteps");
    Engine::Register<AudioAmbienceController>(r, "Quillfen.Audio.AudioAmbienceController");
    Engine::Register<AudioListenerPosition>(r, "Quillfen.Audio.AudioListenerPosition");
    Engine::Register<AudioMetalHammerEmitter>(r, "Quillfen.Audio.AudioMetalHammerEmitter");

    Engine::Register<AudioDialogueStartStopController>(r, "Quillfen.Audio.AudioDialogueStartStopController");
}

}  // namespace Quillfen
