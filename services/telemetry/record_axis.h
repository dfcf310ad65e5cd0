#pragma once
// Which axes of a position a trace records: a set of flags.
#include <memory>

namespace Engine { class ValueCodec; }

namespace Quillfen::Telemetry {

enum class RecordAxis : int { X = 1, Y = 2, Z = 4 };

constexpr RecordAxis operator|(RecordAxis a, RecordAxis b) {
    return static_cast<RecordAxis>(static_cast<int>(a) | static_cast<int>(b));
}
/// True when every flag of `flag` is set in `set`.
constexpr bool HasAxis(RecordAxis set, RecordAxis flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

/// Reads a flag set authored as a whole number 0..7 or as a list of the names
/// "X", "Y", "Z"; writes it as the number.
std::shared_ptr<const Engine::ValueCodec> MakeRecordAxisCodec();

}  // namespace Quillfen::Telemetry
