#pragma once
// Starts 3D encounters: for each entry, raising its event plays the dialogue
// from its node with the entry's 3D presenter on the scene's dialogue runner.
// At start a copy of every entry, given the runner, listens to its event; when
// the component is destroyed each entry takes one of those copies off again,
// matched by entry equality (event, node and presenter; the runner is not
// compared), so equal entries each remove one copy, the first registered first.
#include <memory>
#include <string>
#include <vector>

#include "core/events/game_event.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Quillfen::Story {
class MarrowdaleDialogRunner;
class MarrowdaleDialogUI3D;
}

namespace Quillfen::Encounters {

class StartEncounter : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<StartEncounter>& t);

    /// One encounter: its event, where its dialogue starts and who presents it.
    struct EncounterStruct final : Events::IEventListener {
        static void Describe(Engine::TypeBuilder<EncounterStruct>& t);

        Engine::Ref<Events::GameEvent> StartEncounterEvent;  ///< Raising it starts the encounter; authored.
        std::string StartNode;                               ///< The node the dialogue starts at; authored.
        Engine::Ref<Story::MarrowdaleDialogUI3D> DialogUI;   ///< The 3D presenter; authored.
        Engine::Ref<Story::MarrowdaleDialogRunner> Runner;   ///< The runner; set on the copies that listen.

        /// Plays StartNode with DialogUI on Runner; a raise while a dialogue runs is passed over.
        void OnEventRaised() override;
        /// Equal in event, node and presenter; Runner is not compared.
        bool operator==(const EncounterStruct& other) const;
    };

    std::vector<EncounterStruct> Encounters;            ///< The encounters; authored.
    Engine::Ref<Story::MarrowdaleDialogRunner> dialogRunner;  ///< The scene's runner, found at start.

    void OnBegin() override;
    void OnTeardown() override;

private:
    std::vector<std::unique_ptr<EncounterStruct>> registered;  ///< The listening copies, in registration order.
};

}  // namespace Quillfen::Encounters

template <>
struct std::hash<Quillfen::Encounters::StartEncounter::EncounterStruct> {
    std::size_t operator()(const Quillfen::Encounters::StartEncounter::EncounterStruct& e) const noexcept;
};
