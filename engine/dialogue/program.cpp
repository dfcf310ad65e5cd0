/*
 * Finds a node's position by title through the hash index, without building a string.
 */
#include "engine/dialogue/program.h"

namespace Engine::Dialogue {

std::int64_t Program::FindNode(std::string_view title) const {
    auto it = nodeIndex.find(title);
    return it == nodeIndex.end() ? -1 : static_cast<std::int64_t>(it->second);
}

}  // namespace Engine::Dialogue
