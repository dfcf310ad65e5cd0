/*
 * Builds a complete dialogue scene around a real save manager and drives it frame by frame. The
 * Scene constructor makes the components on a switched-off object, binds their variables, events
 * and references, switches the object on and only then compiles the script. Play runs a node to
 * its end through the journal presenter, while raised events and speech calls are written down for
 * the test to compare. The maps in Scene and the components point to the same variables and
 * events, so a test can change or read either side.
 */
#include "tests/story/story_fixture.h"

#include <gtest/gtest.h>

#include "core/save/float_text.h"
#include "engine/core/game_object.h"
#include "engine/dialogue/register_types.h"
#include "engine/physics/register_types.h"
#include "engine/reflect/describe.h"
#include "encounters/register_types.h"
#include "story/register_types.h"

using namespace Quillfen;
using namespace Quillfen::Story;

namespace StoryTest {

Engine::TypeRegistry& Types() {
    // Filled on the first call and then reused, so each module is registered once. It extends the
    // inventory tests' own registry rather than a copy, so those types and the story types are
    // found in one place.
    static Engine::TypeRegistry* registry = [] {
        auto* r = &QuillfenTest::InventoryTypes();
        Engine::RegisterPhysicsTypes(*r);
        Engine::RegisterDialogueTypes(*r);
        RegisterStoryTypes(*r);
        RegisterEncounterTypes(*r);
        return r;
    }();
    return *registry;
}

void SpeechLog::StartSpeech(const std::string& character, Emotion emotion, float length) {
    // The enum's number is the index, so this table must keep the order of Emotion and have a name
    // for each of its values.
    static const char* names[] = {"Neutral", "Aggressive", "Analytical", "Playful"};
    calls.push_back(character + " " + names[static_cast<int>(emotion)] + " " + FloatText(length));
}

Scene::Scene(const std::string& script, std::shared_ptr<SaveManager> given)
    : manager(given ? std::move(given) : nullptr), bag(100, 3, QuillfenTest::StandardKinds()) {
    Types();
    // A manager passed in lets a scene work on the saves of an earlier one; otherwise it gets its
    // own from `saves`. The bag, the storage and the runner are all given this same manager.
    if (!manager) manager = saves.NewManager();
    bag.inventory->SaveManager = manager;
    world = std::make_unique<Engine::World>(Types(), std::filesystem::temp_directory_path());
    holder = &world->CreateGameObject("Dialogue");
    // Kept off until everything is bound: waking makes the components load, and that needs the
    // variables and the save manager in place.
    holder->SetActive(false);
    player = &holder->AddComponent<Engine::Dialogue::ScriptPlayer>();
    storage = &holder->AddComponent<MarrowdaleVariableStorage>();
    runner = &holder->AddComponent<MarrowdaleDialogRunner>();
    presenter = &holder->AddComponent<DialogueTest::JournalPresenter>();

    // Makes a named variable and puts it both in the map and in the storage's field, so a value
    // written through `values` is the one the storage reads.
    auto value = [&](const char* name, Engine::Ref<Data::FloatVariable>& field) {
        auto v = std::make_shared<Data::FloatVariable>();
        v->SetName(name);
        values[name] = v;
        field = v;
    };
    value("PlayerHealth", storage->PlayerHealth);
    value("PlayerMorale", storage->PlayerMorale);
    value("PlayerStamina", storage->PlayerStamina);
    value("KidHealth", storage->KidHealth);
    value("KidMorale", storage->KidMorale);
    value("KidStamina", storage->KidStamina);
    value("KidAggressive", storage->KidAggressive);
    value("KidAnalytical", storage->KidAnalytical);
    value("KidPlayful", storage->KidPlayful);
    // Makes an event with a recorder listening to it. The listener list holds a plain pointer, so
    // `recorders` must own the recorder for the scene's whole life; when that vector grows only
    // the owning pointers move, and the recorders stay where they are.
    auto event = [&](const char* name, Engine::Ref<Events::GameEvent>& field) {
        auto e = std::make_shared<Events::GameEvent>();
        e->SetName(name);
        recorders.push_back(std::make_unique<QuillfenTest::EventRecorder>(raised, name));
        e->Listeners.push_back(recorders.back().get());
        events[name] = e;
        field = e;
    };
    event("AggressiveDominatingEvent", storage->AggressiveDominatingEvent);
    event("PlayfulDominatingEvent", storage->PlayfulDominatingEvent);
    event("AnalyticalDominatingEvent", storage->AnalyticalDominatingEvent);
    event("AggressiveRise", storage->AggressiveRise);
    event("AnalyticalRise", storage->AnalyticalRise);
    event("PlayfulRise", storage->PlayfulRise);
    event("AggressiveLowered", storage->AggressiveLowered);
    event("AnalyticalLowered", storage->AnalyticalLowered);
    event("PlayfulLowered", storage->PlayfulLowered);
    event("KidStatsHealthChanged", storage->KidStatsHealthChanged);
    event("KidStatsMoraleChanged", storage->KidStatsMoraleChanged);
    event("KidStatsStaminaChanged", storage->KidStatsStaminaChanged);
    event("PlayerStatsHealthChanged", storage->PlayerStatsHealthChanged);
    event("PlayerStatsMoraleChanged", storage->PlayerStatsMoraleChanged);
    event("PlayerStatsStaminaChanged", storage->PlayerStatsStaminaChanged);
    dominant = std::make_shared<Data::StringVariable>();
    storage->CurrentDominatingStat = dominant;
    storage->SaveManager = manager;

    // Events scripts raise by name: two share the name "FarmerLeaves".
    allEvents = std::make_shared<Data::GameEventSet>();
    for (const char* name : {"FarmerWaves", "FarmerLeaves", "FarmerLeaves"}) {
        auto e = std::make_shared<Events::GameEvent>();
        e->SetName(name);
        // The size is read before the event is added, which gives FarmerWaves#0, FarmerLeaves#1
        // and FarmerLeaves#2. Without the number the two leaving events would share one key in
        // `events` and look alike in `raised`.
        const std::string label = std::string(name) + "#" + std::to_string(allEvents->Items.size());
        recorders.push_back(std::make_unique<QuillfenTest::EventRecorder>(raised, label));
        e->Listeners.push_back(recorders.back().get());
        allEvents->Items.emplace_back(e);
        events[label] = e;
    }
    speech = std::make_shared<SpeechLog>();
    runner->DialogRunner = player;
    runner->Inventory = bag.inventory;
    runner->SaveManager = manager;
    runner->AllEvents = allEvents;
    // The reference is made from a plain pointer while the scene's `speech` holds the log. That
    // member is declared before `world` and so is destroyed after it.
    runner->DialogAudioController = Engine::Ref<DialogSpeech>(speech.get());
    player->Storage = storage;
    holder->SetActive(true);  // wakes the storage and the runner: they register and load
    // Has to come after waking, because a script that calls the game's functions compiles only
    // once they are in the player's library. An empty script leaves the player without a program;
    // a failed compile is reported with the compiler's messages.
    if (!script.empty()) {
        auto result = DialogueTest::CompileText(script, &player->Library());
        EXPECT_TRUE(result.program) << ::testing::PrintToString(DialogueTest::Texts(result));
        player->UseProgram(result.program);
    }
}

void Scene::Play(const std::string& start) {
    player->Play(*presenter, start);
    // At most 100 steps, two seconds of dialogue, so a script that never finishes fails the check
    // below instead of hanging the test run.
    for (int i = 0; i < 100 && player->IsRunning(); ++i) world->Step(0.02f);
    EXPECT_FALSE(player->IsRunning());
}

void Scene::SetTraits(float aggressive, float analytical, float playful) {
    // The keys must match the names used in the constructor: indexing the map with an unknown name
    // would insert a null pointer and then follow it.
    values["KidAggressive"]->Value = aggressive;
    values["KidAnalytical"]->Value = analytical;
    values["KidPlayful"]->Value = playful;
}

}  // namespace StoryTest
