#pragma once
// Random (version 4) identifiers in the standard textual form.
#include <string>

namespace Quillfen::Telemetry {

/// A new random 128-bit identifier as 32 lower-case hexadecimal digits in groups
/// of 8-4-4-4-12 separated by hyphens, with the version-4 and RFC 4122 variant bits set.
std::string NewRandomUuid();

}  // namespace Quillfen::Telemetry
