/*
 * Starts overlay dialogues when their events are raised and drives the alpha of the fade layer.
 * Activation makes a listening copy of each authored encounter; a raised event starts a routine on
 * the manager that fades out, waits, plays the dialogue and lets the picture return. The routine
 * only sets the two timers, while OnFrame counts them down and moves the alpha. A dialogue that
 * does not start ends in GiveUp, which marks the copy so that later events pass it by.
 */
#include "story/encounter_2d_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/dialogue/script_player.h"
#include "engine/log/log.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene.h"
#include "story/marrowdale_dialog_runner.h"
#include "story/marrowdale_dialog_ui_2d.h"

namespace Quillfen::Story {

namespace {

/// The elapsed share of a fade of `length` seconds with `left` seconds to go, in [0, 1].
float Elapsed(float length, float left) {
    // A fade without length counts as finished, which also avoids dividing by zero.
    if (length <= 0) return 1;
    return std::clamp((length - left) / length, 0.0f, 1.0f);
}

}  // namespace

void Encounter2DManager::Encounter2D::OnEventRaised() {
    Encounter2DManager* manager = Manager.Get();
    if (!manager || broken) return;
    // Looks for the shared pointer to this very object, so the routine becomes an owner too. With
    // a bare pointer, OnDeactivate could free the encounter while the routine is still waiting.
    for (const std::shared_ptr<Encounter2D>& copy : manager->registered)
        if (copy.get() == this) manager->StartRoutine(manager->StartDialogDelayed(copy));
}

void Encounter2DManager::OnActivate() {
    Runner = world().FindFirst<MarrowdaleDialogRunner>(true);
    for (const Encounter2D& entry : Encounters) {
        // Each copy has its own heap allocation, so the reference given to Listen stays good while
        // the registered vector grows.
        auto copy = std::make_shared<Encounter2D>(entry);
        copy->Manager = this;
        listening.Listen(copy->Event, *copy);
        registered.push_back(std::move(copy));
    }
    listening.Listen(FadeToBlackEvent, *this);
}

void Encounter2DManager::OnDeactivate() {
    // Listening stops first, while the copies it was given still exist.
    listening.StopAll();
    registered.clear();
}

void Encounter2DManager::StartFadeToBlack() {
    fadeToBlackTimer = FadeToBlack;
    fadeFromBlackTimer = 0;
}

void Encounter2DManager::StartFadeFromBlack() {
    // OnFrame serves the fade to black first, so a timer left running there would hold up the way
    // back.
    fadeToBlackTimer = 0;
    fadeFromBlackTimer = FadeFromBlack;
}

void Encounter2DManager::OnFrame() {
    Engine::UI::Image* layer = FadeLayer.Get();
    if (!layer) return;
    float a = layer->color.a;
    const float dt = world().time().frameSeconds();
    if (fadeToBlackTimer > 0) {
        fadeToBlackTimer -= dt;
        // The share applies to the way still left. For a one-second fade from 0 in frames of 0.25
        // s, alpha goes 0.25, 0.625, 0.906 and then 1, because the last share is 1.
        a += (1 - a) * Elapsed(FadeToBlack, fadeToBlackTimer);
    } else if (fadeFromBlackTimer > 0) {
        fadeFromBlackTimer -= dt;
        a += (0 - a) * Elapsed(FadeFromBlack, fadeFromBlackTimer);
    }
    layer->color.a = a;
}

Engine::Routine Encounter2DManager::StartDialogDelayed(std::shared_ptr<Encounter2D> encounter) {
    StartFadeToBlack();
    co_await Engine::GameSeconds{FadeToBlack};
    MarrowdaleDialogUI2D* top = encounter->TopLayer.Get();
    MarrowdaleDialogRunner* runner = Runner.Get();
    Engine::Dialogue::ScriptPlayer* player = runner ? runner->DialogRunner.Get() : nullptr;
    if (top && player) {
        // The presenter gets its manager, is switched on and gets its runner before Play, so it is
        // ready when the dialogue starts.
        top->EncounterManager = this;
        top->entity()->SetActive(true);
        top->Runner = Runner;
        player->Play(*top, encounter->StartNode);
    }
    // Whether the start worked is read from the player's state; a missing player ends here as
    // well.
    if (!player || !player->IsRunning()) {
        GiveUp(*encounter);
        co_return;
    }
    // Sets just this timer and leaves the other alone: a rest of the fade to black is still played
    // out first, so the layer reaches full black before clearing.
    fadeFromBlackTimer = FadeFromBlack;
    co_await Engine::GameSeconds{FadeFromBlack};
}

void Encounter2DManager::GiveUp(Encounter2D& encounter) {
    // Set on the registered copy, where OnEventRaised checks it before starting anything.
    encounter.broken = true;
    const std::string event = encounter.Event ? encounter.Event->Name() : std::string("(none)");
    // The first cause that applies is reported, from missing setup to a dialogue that failed to
    // start.
    const std::string why = !encounter.TopLayer ? "its field 'TopLayer' is not set"
                            : !Runner || !Runner->DialogRunner ? "the scene has no dialogue runner"
                                                               : "its dialogue did not start (see the runner's error)";
    const Engine::Scene* scene = entity()->scene();
    Engine::Log::Error("Encounter2DManager '" + entity()->Name() + "' of scene '" + (scene ? scene->name : "") +
                           "': the encounter of event '" + event +
                           "' at node '" + encounter.StartNode + "' cannot start: " + why +
                           "; it is left out from now on",
                       this);
    // The overlay may already have been switched on before Play failed.
    if (MarrowdaleDialogUI2D* top = encounter.TopLayer.Get()) top->entity()->SetActive(false);
    StartFadeFromBlack();
}

// Manager and broken are left out, as they belong to the registered copies and not to authored
// data.
void Encounter2DManager::Encounter2D::Describe(Engine::TypeBuilder<Encounter2D>& t) {
    t.Field("Event", &Encounter2D::Event);
    t.Field("StartNode", &Encounter2D::StartNode);
    t.Field("TopLayer", &Encounter2D::TopLayer);
}

void Encounter2DManager::Describe(Engine::TypeBuilder<Encounter2DManager>& t) {
    t.Base<Engine::Component>();
    t.Field("OptionClicked", &Encounter2DManager::OptionClicked);
    t.Field("EncounterStarting", &Encounter2DManager::EncounterStarting);
    t.Field("EncounterStopping", &Encounter2DManager::EncounterStopping);
    t.Field("Runner", &Encounter2DManager::Runner);
    t.Field("FadeLayer", &Encounter2DManager::FadeLayer);
    t.Field("FadeToBlack", &Encounter2DManager::FadeToBlack);
    t.Field("FadeFromBlack", &Encounter2DManager::FadeFromBlack);
    t.Field("FadeToBlackEvent", &Encounter2DManager::FadeToBlackEvent);
    t.Field("Encounters", &Encounter2DManager::Encounters);
    t.Method("OnEventRaised", &Encounter2DManager::OnEventRaised);
    t.Method("StartFadeToBlack", &Encounter2DManager::StartFadeToBlack);
    t.Method("StartFadeFromBlack", &Encounter2DManager::StartFadeFromBlack);
}

}  // namespace Quillfen::Story
