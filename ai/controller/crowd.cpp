/*
 * Keeps a list of members and, from it, an array of entries sorted by grid cell. Rebuild refreshes
 * the array from current positions, and a neighbour query then finds each cell's entries with the
 * binary search in Range.
 */
#include "ai/controller/crowd.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"

namespace Quillfen::AI {

void Crowd::Join(Engine::GameObject& member) {
    members.emplace_back(&member);
    // Forces a rebuild at the next query, even if the grid was already built this frame.
    builtFrame = -1;
}

// Floor rather than a plain cast: with cells of 2, -0.5 belongs to cell -1, whereas truncation
// would put it in cell 0 together with 0.5.
int Crowd::CellOf(float v) const { return static_cast<int>(std::floor(v / cell)); }

void Crowd::Rebuild(std::int64_t frame) {
    builtFrame = frame;
    // Must come first, as the loop below uses each reference without a null test.
    std::erase_if(members, [](const Engine::Ref<Engine::GameObject>& m) { return !m.Get(); });
    entries.clear();
    for (const Engine::Ref<Engine::GameObject>& m : members) {
        Engine::GameObject* object = m.Get();
        if (!object->activeInTree()) continue;       // away for now: nobody to keep clear of
        const Engine::Vector3 p = object->placement().position();
        entries.push_back({Key(CellOf(p.x), CellOf(p.z)), object});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
}

// Needs entries sorted by key. For keys 3, 5, 5, 9, asking for 5 gives [1, 3); asking for 6 gives
// the empty range [3, 3).
void Crowd::Range(std::int64_t key, std::size_t& first, std::size_t& last) const {
    auto lo = std::lower_bound(entries.begin(), entries.end(), key, [](const Entry& e, std::int64_t k) { return e.key < k; });
    auto hi = std::upper_bound(lo, entries.end(), key, [](std::int64_t k, const Entry& e) { return k < e.key; });
    first = static_cast<std::size_t>(lo - entries.begin());
    last = static_cast<std::size_t>(hi - entries.begin());
}

}  // namespace Quillfen::AI
