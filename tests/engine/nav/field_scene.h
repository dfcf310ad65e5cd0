#pragma once
// The navigation tests' scene "Field", written to a temporary content folder
// and baked with the bake tool's own function:
//   Ground  20 x 20 flat terrain around the origin, area "Terrain"
//   Road    a 0.2 high strip, x -10..6, z -1..1, area "Road"
//   Rock    a 2 x 1 x 2 obstacle at (-5, 0, 5), "Not Walkable"
//   Crate   a 3 x 1 x 3 box at (5, 0, -6) whose top is "Terrain" but out of reach
#include <filesystem>
#include <string>

#include "engine/reflect/type_info.h"

namespace NavTest {

class FieldContent {
public:
    FieldContent();   ///< Writes the folder and bakes "scenes/Field.navmesh".
    ~FieldContent();  ///< Removes the folder.
    const std::filesystem::path& root() const { return dir; }
    Engine::TypeRegistry& types() { return registry; }
    /// Writes a file under the folder.
    void Write(const std::string& path, const std::string& text) const;

private:
    std::filesystem::path dir;
    Engine::TypeRegistry registry;
};

}  // namespace NavTest
