#pragma once
// The small enumerations of the behaviour trees.
#include <cstdint>

namespace Quillfen::AI {

/// The answer of a node, a decision or an action.
enum class NodeStates : std::int32_t {
    Success = 0,  ///< Done, or the condition holds.
    Failure = 1,  ///< Could not be done, or the condition does not hold.
    Running = 2,  ///< Still going: continued on the next evaluation.
};

/// What a failing decision would abort; authored, not consulted by evaluation.
enum class Abort : std::int32_t { None = 0, LowPriority = 1, Self = 2, LowPrioritySelf = 3 };

/// Which value field of an AIStat holds its value (one flag per kind).
enum class AiValueType : std::int32_t {
    Int = 1,
    IntVariable = 2,
    Float = 4,
    FloatVariable = 8,
    Boolean = 16,
    GameEvent = 32,
    SceneObject = 64,
    Vector2 = 128,
    Vector3 = 256,
    Quaternion = 512,
};

/// The state's name as authored ("Success", "Failure", "Running"; "Invalid" for any other value).
const char* NodeStateName(NodeStates state);

}  // namespace Quillfen::AI
