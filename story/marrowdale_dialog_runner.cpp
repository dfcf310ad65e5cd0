/*
 * Binds the functions that dialogue scripts call to the bag, the game events, the voice and the
 * save store. OnSetup comes first: it loads the visit record into the script player and hands that
 * player's library one callable per entry of DialogFunctions(). A script call then arrives as a
 * list of Values, which a small handler unpacks and acts on. Wait is shared with the 2D presenter:
 * scripts add to it here, and the presenter spends and clears it.
 */
#include "story/marrowdale_dialog_runner.h"

#include "core/save/storable_collection.h"
#include "engine/log/log.h"
#include "engine/reflect/describe.h"
#include "story/dialog_functions.h"

namespace Quillfen::Story {

using Engine::Dialogue::Value;

namespace {

std::string LowerCase(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

void MarrowdaleDialogRunner::OnSetup() {
    if (DialogAudioController) DialogAudioController->SoundObject = entity();
    Wait = 0;
    // Loading comes before the functions are registered, so the saved counts are in place before
    // scripts get the game's functions. Load returns quietly when DialogRunner is missing; that
    // field is reported further down.
    if (SaveManager) {
        SaveManager->Register(*this);
        Load();
    } else {
        Engine::Log::Error("MarrowdaleDialogRunner: field 'SaveManager' is not set; visited nodes are not saved", this);
    }
    if (DialogRunner) RegisterFunctions(DialogRunner->Library());
    else Engine::Log::Error("MarrowdaleDialogRunner: field 'DialogRunner' is not set; scripts get no game functions", this);
}

void MarrowdaleDialogRunner::RegisterFunctions(Engine::Dialogue::FunctionLibrary& library) {
    using Member = Value (MarrowdaleDialogRunner::*)(std::span<const Value>);
    // In the order of DialogFunctions().
    static constexpr Member members[] = {&MarrowdaleDialogRunner::Event, &MarrowdaleDialogRunner::InventoryAdd,
                                         &MarrowdaleDialogRunner::InventoryCount, &MarrowdaleDialogRunner::InventoryRemove,
                                         &MarrowdaleDialogRunner::InventoryIsFull, &MarrowdaleDialogRunner::AddWait,
                                         &MarrowdaleDialogRunner::Speech};
    // The library may outlive this component: a call after it is gone does nothing.
    const Engine::Ref<MarrowdaleDialogRunner> self(this);
    // Entry i of the table is paired with members[i] by position alone, so a change to the table's
    // order or length needs the same change in members.
    for (std::size_t i = 0; i < DialogFunctions().size(); ++i) {
        const DialogFunction& f = DialogFunctions()[i];
        const Member member = members[i];
        // The argument count comes from the table's parameter list. The handlers index a[0] to
        // a[2] without a size check, so they depend on calls carrying that many arguments.
        library.Register(std::string(f.name), static_cast<int>(f.parameters.size()), f.result,
                         [self, member](std::span<const Value> a) { return self ? (self.Get()->*member)(a) : Value(); },
                         f.parameters);
    }
}

Value MarrowdaleDialogRunner::Event(std::span<const Value> a) {
    RaiseEvent(a[0].AsText());
    return Value();
}

// Adds one item at a time: if the third of 5 is refused, the first 2 stay and the script is not
// told. A count of zero or less adds nothing.
Value MarrowdaleDialogRunner::InventoryAdd(std::span<const Value> a) {
    const int item = TruncatedInt(a[0].AsNumber());
    const int count = TruncatedInt(a[1].AsNumber());
    // A bag that refused once refuses the same item again, so the rest of a
    // large count is not tried: a script's mistaken count cannot stall the game.
    for (int i = 0; i < count && Inventory; ++i)
        if (!Inventory->AddItem(item)) break;
    return Value();
}

Value MarrowdaleDialogRunner::InventoryCount(std::span<const Value> a) {
    const int item = TruncatedInt(a[0].AsNumber());
    // A missing bag and an item it does not hold both answer 0. Testing Contains first matters
    // because at() below throws on an index outside ItemCount.
    if (!Inventory || !Inventory->Contains(item)) return Value(0.0f);
    const int slot = Inventory->GetInventorySlotIndex(item);
    return Value(static_cast<float>(Inventory->ItemCount.at(static_cast<std::size_t>(slot))));
}

Value MarrowdaleDialogRunner::InventoryRemove(std::span<const Value> a) {
    const int item = TruncatedInt(a[0].AsNumber());
    if (Inventory && Inventory->Contains(item)) Inventory->DiscardItemAt(Inventory->GetInventorySlotIndex(item));
    return Value();
}

Value MarrowdaleDialogRunner::InventoryIsFull(std::span<const Value>) {
    // Without a bag the answer is false; with 8 slots used and a limit of 8 it is true.
    return Value(Inventory && static_cast<float>(Inventory->ItemSlotsUsed) >= Inventory->MaxItemSlotsAvailable);
}

Value MarrowdaleDialogRunner::AddWait(std::span<const Value> a) {
    // Delays add up: calls with 1 and 0.5 leave 1.5 seconds owed.
    Wait += a[0].AsNumber();
    return Value();
}

Value MarrowdaleDialogRunner::Speech(std::span<const Value> a) {
    Speak(a[0].AsText(), a[1].AsText(), a[2].AsNumber());
    return Value();
}

// The name must match exactly, case included, and only the first match is raised. A missing set
// ends in the same error as an unknown name.
void MarrowdaleDialogRunner::RaiseEvent(const std::string& name) {
    if (AllEvents) {
        for (const Engine::Ref<Events::GameEvent>& e : AllEvents->Items) {
            if (e && e->Name() == name) {
                e->Raise();
                return;
            }
        }
    }
    Engine::Log::Error("Dialog is requesting unknown event: " + name, this);
}

void MarrowdaleDialogRunner::Speak(const std::string& character, const std::string& emotion, float length) {
    // Case is ignored for matching, while the error quotes the script's own spelling. An unknown
    // word is logged and the line is still spoken, as Neutral.
    const std::string word = LowerCase(emotion);
    Emotion chosen = Emotion::Neutral;
    if (word == "aggressive") chosen = Emotion::Aggressive;
    else if (word == "analytical") chosen = Emotion::Analytical;
    else if (word == "playful") chosen = Emotion::Playful;
    else if (word != "neutral") Engine::Log::Error("Unknown emotion " + emotion + " (did you misspell it?)", this);
    if (DialogAudioController) DialogAudioController->StartSpeech(character, chosen, length);
    else Engine::Log::Error("MarrowdaleDialogRunner: field 'DialogAudioController' is not set; the line is not spoken", this);
}

void MarrowdaleDialogRunner::Save() {
    if (!SaveManager || !DialogRunner) return;
    StorableCollection<NodeCount> collection;
    for (const auto& [title, count] : DialogRunner->VisitedNodes().Entries()) collection.Collection.push_back({title, count});
    SaveManager->SaveObject(collection, kSaveID);
}

void MarrowdaleDialogRunner::Load() {
    if (!SaveManager || !DialogRunner || !SaveManager->HasKey(kSaveID)) return;
    const auto saved = SaveManager->Get<StorableCollection<NodeCount>>(kSaveID);
    // The saved entries fill a fresh record that replaces the player's, so counts gathered before
    // loading are dropped, not merged.
    Engine::Dialogue::VisitRecord record;
    for (const NodeCount& n : saved.Collection) record.Set(n.Title, n.VisitedCount);
    DialogRunner->VisitedNodes() = std::move(record);
}

void MarrowdaleDialogRunner::NodeCount::Describe(Engine::TypeBuilder<NodeCount>& t) {
    t.Field("Title", &NodeCount::Title);
    t.Field("VisitedCount", &NodeCount::VisitedCount);
}

void MarrowdaleDialogRunner::Describe(Engine::TypeBuilder<MarrowdaleDialogRunner>& t) {
    t.Base<Engine::Component>();
    t.Field("DialogRunner", &MarrowdaleDialogRunner::DialogRunner);
    t.Field("Inventory", &MarrowdaleDialogRunner::Inventory);
    t.Field("SaveManager", &MarrowdaleDialogRunner::SaveManager);
    t.Field("Wait", &MarrowdaleDialogRunner::Wait);
    t.Field("AllEvents", &MarrowdaleDialogRunner::AllEvents);
    t.Field("DialogAudioController", &MarrowdaleDialogRunner::DialogAudioController);
}

}  // namespace Quillfen::Story
