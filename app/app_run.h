#pragma once
// One run of the program: builds the world over the content folder, plays the
// start scene for the requested frames, feeding input from the platform
// modules or a recording.
#include <iosfwd>

#include "app/app_options.h"
#include "app/app_services.h"

namespace Engine {

class TypeRegistry;

/// Exit statuses of the program.
enum ExitStatus : int { kExitOk = 0, kExitFailure = 1, kExitUsage = 2 };

/// Runs to the end; errors are written to `errors` and turned into the exit status.
int RunApp(const AppOptions& options, const TypeRegistry& types, const AppServices& services, std::ostream& errors);

}  // namespace Engine
