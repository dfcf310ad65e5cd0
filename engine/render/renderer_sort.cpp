// The sort pass: the order every later pass draws the list in.
#include <algorithm>

#include "engine/render/renderer_impl.h"

namespace Engine {

std::size_t Renderer::Impl::SortItems(const ViewData& view, RenderList& list) const {
    // Opaque items grouped by texture and mesh to spare state changes;
    // transparent ones far to near so each blends over what lies behind it.
    for (DrawItem& item : list.items)
        item.sortKey = item.transparent ? -glm::length(Vector3(item.model[3]) - view.position) : 0;
    std::sort(list.items.begin(), list.items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.transparent != b.transparent) return b.transparent;
        if (a.transparent) return a.sortKey < b.sortKey;
        if (a.texture != b.texture) return a.texture < b.texture;
        return a.mesh < b.mesh;
    });
    auto first = std::find_if(list.items.begin(), list.items.end(), [](const DrawItem& i) { return i.transparent; });
    return static_cast<std::size_t>(first - list.items.begin());
}

}  // namespace Engine
