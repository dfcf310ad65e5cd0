#pragma once
// A sound source that the player may hear through walls: an event on entering
// and on leaving its trigger volume, and each physics step an occlusion state
// from a ray towards the player. Unoccluded only when the first thing hit is
// both tagged and named ObjTag. StopEvent, States and Rtpcs are authored for
// the sound designer's reference and not used here.
#include <string>
#include <vector>

#include "audio/actions/sound_references.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

class AudioOcclussion : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<AudioOcclussion>& t);

    float MaxRayDistance = 0;                              ///< Length of the ray to the player, metres.
    std::string ThisEvent;                                 ///< Posted on entering and on leaving the volume.
    std::string StopEvent;                                 ///< Not used.
    Quillfen::Audio::StateReference NoneState;             ///< Selected when the ray hits an object tagged ObjTag.
    Quillfen::Audio::StateReference OccState;              ///< Selected when the object hit is not named ObjTag.
    std::vector<Quillfen::Audio::StateReference> States;   ///< Not used.
    std::vector<std::string> Rtpcs;                        ///< Not used.
    std::string ObjTag;                                    ///< Tag (and name) of what lets the sound through.
    Engine::Ref<Engine::GameObject> Player;                ///< The listener's body the ray is cast to.

    void OnBegin() override;
    void OnOverlapBegin(Engine::Collider& other) override;
    void OnOverlapEnd(Engine::Collider& other) override;
    void OnPhysicsStep() override;
};
