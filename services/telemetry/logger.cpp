/*
 * The first call makes the identifier; later calls return the same string.
 */
#include "services/telemetry/logger.h"

#include "services/telemetry/uuid.h"

namespace Quillfen::Telemetry {

const std::string& Logger::SessionID() {
    static const std::string id = NewRandomUuid();
    return id;
}

}  // namespace Quillfen::Telemetry
