#pragma once
// A dialogue scene for the story tests: a runner, the game's variable storage
// and dialogue runner on one object, the nine bound values and their events
// (recorded by name in the order they are raised), a bag, and a real save store.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/data/float_variable.h"
#include "core/data/game_event_set.h"
#include "core/data/string_variable.h"
#include "core/events/game_event.h"
#include "engine/core/world.h"
#include "engine/dialogue/script_player.h"
#include "story/dialog_speech.h"
#include "story/marrowdale_dialog_runner.h"
#include "story/marrowdale_variable_storage.h"
#include "tests/engine/dialogue/dialogue_fixture.h"
#include "tests/inventory/bag_fixture.h"
#include "tests/inventory/save_store_fixture.h"

namespace StoryTest {

/// Every type the story tests load or save.
Engine::TypeRegistry& Types();

/// Writes down each StartSpeech as "character emotion length" and each StopSpeech as "stop".
class SpeechLog final : public Quillfen::Story::DialogSpeech {
public:
    std::vector<std::string> calls;
    void StartSpeech(const std::string& character, Quillfen::Story::Emotion emotion, float length) override;
    void StopSpeech() override { calls.push_back("stop"); }
};

class Scene {
public:
    /// `script` is compiled against the runner's library once the game's functions are in it.
    explicit Scene(const std::string& script = "", std::shared_ptr<Quillfen::SaveManager> manager = nullptr);

    /// Plays `start` to its end on the journal presenter.
    void Play(const std::string& start);
    /// Sets the trait values directly (no events).
    void SetTraits(float aggressive, float analytical, float playful);

    QuillfenTest::SaveStore saves;
    std::shared_ptr<Quillfen::SaveManager> manager;
    QuillfenTest::Bag bag;
    std::map<std::string, std::shared_ptr<Quillfen::Data::FloatVariable>> values;  ///< By field name.
    std::map<std::string, std::shared_ptr<Quillfen::Events::GameEvent>> events;    ///< By field name.
    std::shared_ptr<Quillfen::Data::StringVariable> dominant;
    std::shared_ptr<Quillfen::Data::GameEventSet> allEvents;
    std::shared_ptr<SpeechLog> speech;
    std::vector<std::string> raised;  ///< Names of the raised events, in order.

    std::unique_ptr<Engine::World> world;
    Engine::GameObject* holder = nullptr;
    Engine::Dialogue::ScriptPlayer* player = nullptr;
    Quillfen::Story::MarrowdaleVariableStorage* storage = nullptr;
    Quillfen::Story::MarrowdaleDialogRunner* runner = nullptr;
    DialogueTest::JournalPresenter* presenter = nullptr;

private:
    std::vector<std::unique_ptr<QuillfenTest::EventRecorder>> recorders;
};

}  // namespace StoryTest
