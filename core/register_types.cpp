/*
 * Enters the reflected types of the core layer into one type registry under fixed names, then adds
 * the types whose values can be written into a save. A single call does everything on the registry
 * it is given, and no state is kept here between calls. Listing a type here is what ties its C++
 * class to the text name used for it.
 */
#include "core/register_types.h"

#include "core/data/float_reference.h"
#include "core/data/float_variable.h"
#include "core/data/game_event_set.h"
#include "core/data/game_object_reference.h"
#include "core/data/game_object_set.h"
#include "core/data/game_object_variable.h"
#include "core/data/int_variable.h"
#include "core/data/string_variable.h"
#include "core/data/subtitle_behavior.h"
#include "core/data/subtitle_variable.h"
#include "core/events/float_event_listener.h"
#include "core/events/float_game_event.h"
#include "core/events/game_event.h"
#include "core/events/game_event_listener.h"
#include "core/events/game_event_listener_group.h"
#include "core/events/integer_event_listener.h"
#include "core/events/integer_game_event.h"
#include "core/invokers/proximity_event_invoker.h"
#include "core/invokers/timer_event_invoker.h"
#include "core/invokers/trigger_volume_event_invoker.h"
#include "core/save/save_data.h"
#include "core/save/save_manager.h"
#include "core/save/save_type_registration.h"
#include "core/ui/event_note.h"
#include "engine/reflect/describe.h"

namespace Quillfen {

// The quoted names are plain literals, independent of the C++ identifiers. Renaming or moving a
// class leaves its registered name as it was, and editing a literal changes the name without any
// compile error.
void RegisterCoreTypes(Engine::TypeRegistry& r) {
    using namespace Data;
    using namespace Events;
    Engine::Register<FloatVariable>(r, "Quillfen.Data.FloatVariable");
    Engine::Register<IntVariable>(r, "Quillfen.Data.IntVariable");
    Engine::Register<StringVariable>(r, "Quillfen.Data.StringVariable");
    Engine::Register<GameObjectVariable>(r, "Quillfen.Data.GameObjectVariable");
    Engine::Register<SubtitleVariable>(r, "Quillfen.Data.SubtitleVariable");
    Engine::Register<SubtitleBehavior>(r, "Quillfen.SubtitleBehavior");
    Engine::Register<FloatReference>(r, "Quillfen.Data.FloatReference");
    Engine::Register<GameObjectReference>(r, "Quillfen.Data.GameObjectReference");

    Engine::Register<GameEvent>(r, "Quillfen.Events.GameEvent");
    Engine::Register<FloatGameEvent>(r, "Quillfen.Events.FloatGameEvent");
    Engine::Register<IntegerGameEvent>(r, "Quillfen.Events.IntegerGameEvent");
    Engine::Register<GameEventSet>(r, "Quillfen.Data.GameEventSet");
    Engine::Register<GameObjectSet>(r, "Quillfen.Data.GameObjectSet");
    Engine::Register<GameEventListener>(r, "Quillfen.Events.GameEventListener");
    Engine::Register<GameEventListenerGroup>(r, "Quillfen.Events.GameEventListenerGroup");
    Engine::Register<FloatEventListener>(r, "Quillfen.Events.FloatEventListener");
    Engine::Register<IntegerEventListener>(r, "Quillfen.Events.IntegerEventListener");

    Engine::Register<ProximityEventInvoker>(r, "Quillfen.Events.ProximityEventInvoker");
    Engine::Register<TimerEventInvoker>(r, "Quillfen.Events.TimerEventInvoker");
    Engine::Register<TriggerVolumeEventInvoker>(r, "Quillfen.Events.TriggerVolumeEventInvoker");

    Engine::Register<SaveData>(r, "Quillfen.SaveData");
    Engine::Register<SaveCollection>(r, "Quillfen.SaveCollection");
    Engine::Register<SaveManager>(r, "Quillfen.SaveManager");

    Engine::Register<UI::EventNote>(r, "Quillfen.UI.EventNote");

    // Plain float and bool need no entry here, because SaveManager::SaveObject turns them into
    // text itself. FloatVariable does need one: SaveCurrentState passes each listed variable to
    // SaveObject, which throws for a type that has no save type.
    AddSaveType<Engine::Vector3>(r);
    AddSaveType<Engine::Quaternion>(r);
    AddSaveType<FloatVariable>(r);
    // Save types are looked up by exact C++ type, so each instantiation needs its own line. A
    // StorableCollection of StringPair<int>, for example, is not covered by the bool, string and
    // float ones.
    RegisterSaveType<StorableCollection<int>>(r);
    RegisterSaveType<StorableCollection<StringPair<bool>>>(r);
    RegisterSaveType<StorableCollection<StringPair<std::string>>>(r);
    RegisterSaveType<StorableCollection<StringPair<float>>>(r);
}

}  // namespace Quillfen
