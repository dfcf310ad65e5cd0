/*
 * Keeps one table of layer names, created on first use and shared by all callers, and translates
 * between names, layer numbers and query masks. Lookups compare exactly and scan upwards, so the
 * lowest layer wins when two carry the same name.
 */
#include "engine/physics/layers.h"

#include <array>

namespace Engine::Physics {
namespace {

std::array<std::string, LayerCount>& Names() {
    static std::array<std::string, LayerCount> names = [] {
        std::array<std::string, LayerCount> n;
        n[DefaultLayer] = "Default";
        n[NoQueriesLayer] = "NoQueries";
        return n;
    }();
    return names;
}

}  // namespace

const std::string& LayerMask::LayerToName(int layer) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    if (layer < 0 || layer >= LayerCount) return none;
    return Names()[static_cast<std::size_t>(layer)];
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < LayerCount; ++i)
        if (Names()[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

bool LayerMask::SetLayerName(int layer, std::string_view name) {
    if (layer < 0 || layer >= LayerCount || layer == DefaultLayer || layer == NoQueriesLayer) return false;
    Names()[static_cast<std::size_t>(layer)] = std::string(name);
    return true;
}

unsigned LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        // Layers 0 and 2 give 1 | 4 = 5; the unsigned 1 keeps a shift by 31 well defined.
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

}  // namespace Engine::Physics
