#pragma once
// The game's side of the dialogue runner: gives scripts the game's seven
// functions (events by name, the bag, delays, voiced speech) and keeps the
// record of visited nodes in the save store under "VisitedNodes", so that
// visited() answers the same across runs of the game.
#include <span>
#include <string>

#include "core/data/game_event_set.h"
#include "core/save/savable.h"
#include "core/save/save_manager.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/dialogue/script_player.h"
#include "inventory/inventory.h"
#include "story/dialog_speech.h"

namespace Quillfen::Story {

class MarrowdaleDialogRunner final : public Engine::Component, public ISavable {
public:
    static void Describe(Engine::TypeBuilder<MarrowdaleDialogRunner>& t);

    /// One saved entry of the visited-node record.
    struct NodeCount {
        static void Describe(Engine::TypeBuilder<NodeCount>& t);
        std::string Title;     ///< A node title.
        int VisitedCount = 0;  ///< Times the node was left.
        friend bool operator==(const NodeCount&, const NodeCount&) = default;
    };

    static constexpr const char* kSaveID = "VisitedNodes";

    Engine::Ref<Engine::Dialogue::ScriptPlayer> DialogRunner;  ///< Runs the scripts; authored.
    Engine::Ref<Player::Inventory> Inventory;                  ///< The player's bag; authored.
    Engine::Ref<Quillfen::SaveManager> SaveManager;            ///< Authored.
    float Wait = 0;                                            ///< Seconds owed before the next 2D presentation step, >= 0 in practice.
    Engine::Ref<Data::GameEventSet> AllEvents;                 ///< Events scripts may raise by name; authored.
    Engine::Ref<DialogSpeech> DialogAudioController;           ///< Starts and breaks voiced speech; authored.

    /// Takes the speech sounds onto this object, registers with the save store,
    /// loads the visited nodes and gives the scripts the seven functions.
    void OnSetup() override;

    void Save() override;
    void Load() override;

private:
    void RegisterFunctions(Engine::Dialogue::FunctionLibrary& library);
    // The seven script functions.
    Engine::Dialogue::Value Event(std::span<const Engine::Dialogue::Value> arguments);
    Engine::Dialogue::Value InventoryAdd(std::span<const Engine::Dialogue::Value> arguments);
    Engine::Dialogue::Value InventoryCount(std::span<const Engine::Dialogue::Value> arguments);
    Engine::Dialogue::Value InventoryRemove(std::span<const Engine::Dialogue::Value> arguments);
    Engine::Dialogue::Value InventoryIsFull(std::span<const Engine::Dialogue::Value> arguments);
    Engine::Dialogue::Value AddWait(std::span<const Engine::Dialogue::Value> arguments);
    Engine::Dialogue::Value Speech(std::span<const Engine::Dialogue::Value> arguments);
    void RaiseEvent(const std::string& name);
    void Speak(const std::string& character, const std::string& emotion, float length);
};

}  // namespace Quillfen::Story
