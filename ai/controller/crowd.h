#pragma once
// The NPCs of a world, found by where they stand: a uniform grid of square
// cells over the ground, rebuilt once a frame (the first time it is asked in
// that frame), so an NPC keeping its space looks only at those in the cells
// round it instead of at every other NPC. The controllers of a world share
// one crowd; members that are destroyed drop out at the next rebuild. After
// the first frames nothing is allocated: the lists keep their room.
#include <cstdint>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace Quillfen::AI {

class Crowd {
public:
    /// Side of a cell, metres: at least the farthest any NPC looks for a neighbour.
    explicit Crowd(float cellSize) : cell(cellSize > 0 ? cellSize : 1) {}

    float cellSize() const { return cell; }
    /// Adds a member (an NPC's object); it is found from the next rebuild on.
    void Join(Engine::GameObject& member);
    /// Members, live or not, in the order they joined.
    std::size_t size() const { return members.size(); }

    /// Calls `visit(GameObject&)` for every live member other than `self` in the cells within
    /// `radius` (at most cellSize) of `at`, as they stood at this frame's rebuild.
    template <class Visit>
    void ForEachNear(std::int64_t frame, const Engine::GameObject& self, Engine::Vector3 at, float radius, Visit&& visit);

private:
    struct Entry {
        std::int64_t key;            ///< The cell, packed.
        Engine::GameObject* member;  ///< Live at the rebuild.
    };
    static std::int64_t Key(int cx, int cz) {
        return (static_cast<std::int64_t>(cx) << 32) ^ static_cast<std::int64_t>(static_cast<std::uint32_t>(cz));
    }
    int CellOf(float v) const;
    void Rebuild(std::int64_t frame);
    /// The entries of one cell: [first, last).
    void Range(std::int64_t key, std::size_t& first, std::size_t& last) const;

    float cell;
    std::vector<Engine::Ref<Engine::GameObject>> members;
    std::vector<Entry> entries;  ///< Sorted by key at each rebuild.
    std::int64_t builtFrame = -1;
};

template <class Visit>
void Crowd::ForEachNear(std::int64_t frame, const Engine::GameObject& self, Engine::Vector3 at, float radius,
                        Visit&& visit) {
    if (frame != builtFrame) Rebuild(frame);
    const int x0 = CellOf(at.x - radius), x1 = CellOf(at.x + radius);
    const int z0 = CellOf(at.z - radius), z1 = CellOf(at.z + radius);
    for (int cx = x0; cx <= x1; ++cx)
        for (int cz = z0; cz <= z1; ++cz) {
            std::size_t first = 0, last = 0;
            Range(Key(cx, cz), first, last);
            for (std::size_t i = first; i < last; ++i)
                if (entries[i].member != &self) visit(*entries[i].member);
        }
}

}  // namespace Quillfen::AI
