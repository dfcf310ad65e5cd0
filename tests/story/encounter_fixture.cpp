/*
 * Sets up a small world by hand for the encounter tests and gives them the steps to drive it. The
 * constructor makes the events first, then the overlay with its presenter, then the fade layer and
 * manager, because later parts are handed pointers to earlier ones. Recorders tied to the events
 * write names into `raised`, which Count searches. A test either steps frames and lets the manager
 * act, or calls Play to start a node on the presenter directly.
 */
#include "tests/story/encounter_fixture.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/pointer_event_data.h"
#include "engine/core/transform.h"

using namespace Quillfen;
using namespace Quillfen::Story;

namespace StoryTest {

EncounterStage::EncounterStage(const std::string& script, const std::string& startNode, float fadeToBlack,
                               float fadeFromBlack)
    : scene(script),
      table({{"line.one", "Hello"},
             {"line.two", "Hello there"},
             {"line.five", "The light is going fast"},
             {"line.first", "Alpha beta gamma delta"},
             {"line.second", "One two three"},
             {"opt.a", "Help him"},
             {"opt.b", "Share bread"},
             {"opt.c", "Walk on"},
             {"opt.only", "Go on"},
             {"after.a", "You chose help"},
             {"after.b", "You chose bread"},
             {"after.c", "You chose the road"}}) {
    met = Event("Met");
    end = Event("End");
    optionClicked = Event("OptionClicked");
    starting = Event("EncounterStarting");
    stopping = Event("EncounterStopping");
    fadeEvent = Event("FadeToBlackEvent");
    Engine::World& world = *scene.world;

    overlay = &world.CreateGameObject("Overlay");
    overlay->SetActive(false);
    // Index 0 is the mother, 1 the son and 2 the other speaker; the tests rely on this order, for
    // instance `boxes[2]` for a node named Start_O.
    for (int i = 0; i < 3; ++i) boxes[i] = &ButtonWithText(i == 0 ? "Mom" : i == 1 ? "Son" : "Other", *overlay);
    container = &world.CreateGameObject("Options");
    (void)container->placement().SetParent(&overlay->placement());
    for (int i = 0; i < 3; ++i) options[i] = &ButtonWithText("Option", *container);
    ui = &overlay->AddComponent<MarrowdaleDialogUI2D>();
    ui->DialogContainer = container;
    ui->DialogMom = boxes[0];
    ui->DialogSon = boxes[1];
    ui->DialogOther = boxes[2];
    ui->EndEncounterEvent = end;

    Engine::GameObject& layer = world.CreateGameObject("Fade Layer");
    fade = &layer.AddComponent<Engine::UI::Image>();
    fade->color = {0, 0, 0, 0};
    Engine::GameObject& holder = world.CreateGameObject("Encounters");
    // The holder stays off until the manager has its fields and its encounter, so it is switched
    // on fully set up.
    holder.SetActive(false);
    manager = &holder.AddComponent<Encounter2DManager>();
    manager->OptionClicked = optionClicked;
    manager->EncounterStarting = starting;
    manager->EncounterStopping = stopping;
    manager->FadeLayer = fade;
    manager->FadeToBlack = fadeToBlack;
    manager->FadeFromBlack = fadeFromBlack;
    manager->FadeToBlackEvent = fadeEvent;
    Encounter2DManager::Encounter2D encounter;
    encounter.Event = met;
    encounter.StartNode = startNode;
    encounter.TopLayer = ui;
    manager->Encounters.push_back(encounter);
    holder.SetActive(true);
}

std::shared_ptr<Events::GameEvent> EncounterStage::Event(const char* name) {
    auto e = std::make_shared<Events::GameEvent>();
    e->SetName(name);
    // The event's listener list gets a raw pointer while `recorders` owns the object. Holding it
    // through unique_ptr keeps its address fixed when the vector grows.
    recorders.push_back(std::make_unique<QuillfenTest::EventRecorder>(raised, name));
    e->Listeners.push_back(recorders.back().get());
    return e;
}

Engine::UI::Button& EncounterStage::ButtonWithText(const char* name, Engine::GameObject& parent) {
    Engine::GameObject& object = scene.world->CreateGameObject(name);
    (void)object.placement().SetParent(&parent.placement());
    auto& button = object.AddComponent<Engine::UI::Button>();
    Engine::GameObject& words = scene.world->CreateGameObject("Text");
    (void)words.placement().SetParent(&object.placement());
    words.AddComponent<Engine::UI::Text>();
    return button;
}

void EncounterStage::Frame(bool tap) {
    Engine::InputState& input = scene.world->input();
    // The order matters: the new input frame is opened, the tap is marked in it, and then the
    // world steps and can see it.
    input.BeginFrame();
    if (tap) input.MarkAnyDown();
    scene.world->Step(dt);
}

void EncounterStage::Play(const std::string& node) {
    ui->EncounterManager = manager;
    overlay->SetActive(true);
    ui->Runner = scene.runner;
    scene.player->Play(*ui, node);
}

void EncounterStage::Click(Engine::UI::Button& button) {
    Engine::PointerEventData data;
    // The handlers run at once, without a world step, so a test can check their effect before the
    // next Frame.
    button.OnPointerDown(data);
    button.OnPointerUp(data);
    button.OnPointerClick(data);
}

int EncounterStage::Count(const std::string& name) const {
    return static_cast<int>(std::count(raised.begin(), raised.end(), name));
}

}  // namespace StoryTest
