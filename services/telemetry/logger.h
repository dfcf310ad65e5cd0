#pragma once
// The identifier of this run, shared by everything that reports to outside
// services (the remote configuration client sends it as the user identifier).
#include <string>

namespace Quillfen::Telemetry {

class Logger {
public:
    /// Made on first use from a fresh random identifier (see NewRandomUuid) and
    /// the same text for the rest of the run; safe to call from any thread.
    static const std::string& SessionID();
};

}  // namespace Quillfen::Telemetry
