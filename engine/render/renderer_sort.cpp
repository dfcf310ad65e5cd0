// The sort pass: the order every later pass draws the list in.
#include <algorithm>
#include <tuple>

#include "engine/render/gpu_mesh.h"
#include "engine/render/renderer_impl.h"

namespace Engine {
namespace {

/// The opaque order: surface state (texture, then the lighting switches), then
/// mesh, then the order of submission. Every part is the same from one run to
/// the next, so equal scenes draw in equal order and give equal pixels.
auto OpaqueKey(const DrawItem& i) {
    return std::make_tuple(i.texture ? i.texture->serial() : 0u, i.lit, i.receiveShadows, i.mesh ? i.mesh->serial() : 0u,
                           i.order);
}

}  // namespace

std::size_t Renderer::Impl::SortItems(const ViewData& view, RenderList& list) const {
    // Opaque items grouped by surface state and mesh, which makes runs a batch
    // can draw at once; transparent ones far to near so each blends over what
    // lies behind it.
    std::uint32_t order = 0;
    for (DrawItem& item : list.items) {
        item.order = order++;
        item.sortKey = item.transparent ? -glm::length(Vector3(item.model[3]) - view.position) : 0;
    }
    std::sort(list.items.begin(), list.items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.transparent != b.transparent) return b.transparent;
        if (a.transparent) return std::tie(a.sortKey, a.order) < std::tie(b.sortKey, b.order);
        return OpaqueKey(a) < OpaqueKey(b);
    });
    auto first = std::find_if(list.items.begin(), list.items.end(), [](const DrawItem& i) { return i.transparent; });
    return static_cast<std::size_t>(first - list.items.begin());
}

}  // namespace Engine
