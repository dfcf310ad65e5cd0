#pragma once
// The 32 collision layers. A scene object's `layer` picks one; queries take a
// mask with one bit per layer. Layer 2, "NoQueries", is reserved for objects
// that the default query mask (taps through the screen) passes by; the program
// names the others with SetLayerName.
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine::Physics {

inline constexpr int LayerCount = 32;
inline constexpr int DefaultLayer = 0;
inline constexpr int NoQueriesLayer = 2;
inline constexpr unsigned AllLayers = 0xFFFFFFFFu;
/// Every layer except "NoQueries".
inline constexpr unsigned DefaultQueryLayers = AllLayers & ~(1u << NoQueriesLayer);

class LayerMask {
public:
    /// The layer's name; empty for an unnamed layer or one out of 0..31.
    static const std::string& LayerToName(int layer);
    /// The layer of that name, -1 when no layer carries it.
    static int NameToLayer(std::string_view name);
    /// Names a layer (0..31); layers 0 and 2 keep their names. Returns false when refused.
    static bool SetLayerName(int layer, std::string_view name);
    /// The mask of the named layers; unknown names add nothing.
    static unsigned GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace Engine::Physics
