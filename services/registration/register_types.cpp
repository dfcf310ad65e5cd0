/*
 * Registers the service types with the engine, with records named beneath the component that uses
 * them.
 */
#include "services/registration/register_types.h"

#include "engine/reflect/describe.h"
#include "services/remote_config/remote_config_manager.h"
#include "services/telemetry/position_telemetry.h"
#include "services/utility/haptic_feedback.h"

namespace Quillfen {

void RegisterServicesTypes(Engine::TypeRegistry& r) {
    Engine::Register<RemoteConfigManager::UserAttributes>(r, "Quillfen.RemoteConfigManager.UserAttributes");
    Engine::Register<RemoteConfigManager::AppAttributes>(r, "Quillfen.RemoteConfigManager.AppAttributes");
    Engine::Register<RemoteConfigManager>(r, "Quillfen.RemoteConfigManager");
    // TraceLog lives directly in the Telemetry namespace, but its registered name places it under
    // PositionTelemetry, which has an alias for it.
    Engine::Register<Telemetry::TraceLog>(r, "Quillfen.Telemetry.PositionTelemetry.TraceLog");
    Engine::Register<Telemetry::PositionTelemetry>(r, "Quillfen.Telemetry.PositionTelemetry");
    Engine::Register<Utility::HapticFeedback>(r, "Quillfen.Utility.HapticFeedback");
}

}  // namespace Quillfen
