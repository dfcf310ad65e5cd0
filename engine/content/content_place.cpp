/*
 * Joins a place and its field path into the text that content error messages begin with.
 */
#include "engine/content/content_place.h"

#include "engine/content/json_file.h"

namespace Engine {

std::string PlaceWithField(const std::string& place, const std::vector<std::string>& fieldPath) {
    if (fieldPath.empty()) return place;
    return place + ", field '" + JoinFieldPath(fieldPath) + "'";
}

}  // namespace Engine
