#pragma once
// The 2D encounters of a scene and the fade layer over the world. Raising an
// encounter's event fades the world to black, shows the overlay presenter and
// starts the dialogue at the encounter's node while the screen clears again;
// the presenter runs the end of the encounter (see MarrowdaleDialogUI2D).
//
// The fade moves the layer's alpha each frame by the elapsed share of the fade
// of the remaining way, so it lands exactly on 1 (or 0) in the frame its timer
// runs out. A fade to black wins over a fade back while both timers run.
#include <memory>
#include <string>
#include <vector>

#include "core/events/game_event.h"
#include "core/events/listen_while_active.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace Quillfen::Story {

class Encounter2DManager;
class MarrowdaleDialogRunner;
class MarrowdaleDialogUI2D;

class Encounter2DManager : public Engine::Component, public Events::IEventListener {
public:
    static void Describe(Engine::TypeBuilder<Encounter2DManager>& t);

    /// One encounter: the event that starts it and where its dialogue begins.
    struct Encounter2D final : Events::IEventListener {
        static void Describe(Engine::TypeBuilder<Encounter2D>& t);
        Engine::Ref<Events::GameEvent> Event;     ///< Raising it starts the encounter; authored.
        std::string StartNode;                    ///< The dialogue node it starts at; authored.
        Engine::Ref<MarrowdaleDialogUI2D> TopLayer;  ///< The overlay presenter; authored.
        Engine::Ref<Encounter2DManager> Manager;  ///< Set on the copy the manager registers; not authored.
        bool broken = false;                      ///< Could not start once; passed over for the rest of the run.

        /// Starts the delayed dialogue as a routine on Manager.
        void OnEventRaised() override;
    };

    Engine::Ref<Events::GameEvent> OptionClicked;      ///< Raised on every box or option tap and the final tap; authored.
    Engine::Ref<Events::GameEvent> EncounterStarting;  ///< Raised when a dialogue starts; authored.
    Engine::Ref<Events::GameEvent> EncounterStopping;  ///< Raised when the end fade starts; authored.
    Engine::Ref<MarrowdaleDialogRunner> Runner;        ///< Found in the scene on activation.
    Engine::Ref<Engine::UI::Image> FadeLayer;          ///< Full-screen image whose alpha is the fade; authored.
    float FadeToBlack = 0;                             ///< Seconds of a fade to black, >= 0; authored.
    float FadeFromBlack = 0;                           ///< Seconds of a fade back from black, >= 0; authored.
    Engine::Ref<Events::GameEvent> FadeToBlackEvent;   ///< Raising it starts a fade to black; authored.
    std::vector<Encounter2D> Encounters;               ///< The scene's 2D encounters; authored.
    float fadeToBlackTimer = 0;                        ///< Seconds left of the fade to black.
    float fadeFromBlackTimer = 0;                      ///< Seconds left of the fade back.

    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame() override;

    /// FadeToBlackEvent: the same as StartFadeToBlack.
    void OnEventRaised() override { StartFadeToBlack(); }
    void StartFadeToBlack();
    void StartFadeFromBlack();

private:
    friend struct Encounter2D;
    /// Fades out, shows the overlay and starts the dialogue, then fades back in.
    Engine::Routine StartDialogDelayed(std::shared_ptr<Encounter2D> encounter);
    /// An encounter whose dialogue did not start: reported once, the overlay hidden and the world shown again.
    void GiveUp(Encounter2D& encounter);

    /// The copies listening while active; shared with a start under way, which a disabled
    /// component does not stop.
    std::vector<std::shared_ptr<Encounter2D>> registered;
    Events::ListenWhileActive listening;
};

}  // namespace Quillfen::Story
