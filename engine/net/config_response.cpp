/*
 * Maps the response enums to static strings that nobody has to free; a value outside the
 * enumerators, as a cast could make, gives "?".
 */
#include "engine/net/config_response.h"

namespace Engine::Net {

const char* ToString(ConfigOrigin origin) {
    switch (origin) {
        case ConfigOrigin::Default: return "Default";
        case ConfigOrigin::Cached: return "Cached";
        case ConfigOrigin::Remote: return "Remote";
    }
    return "?";
}

const char* ToString(ConfigRequestStatus status) {
    switch (status) {
        case ConfigRequestStatus::None: return "None";
        case ConfigRequestStatus::Failed: return "Failed";
        case ConfigRequestStatus::Success: return "Success";
    }
    return "?";
}

}  // namespace Engine::Net
