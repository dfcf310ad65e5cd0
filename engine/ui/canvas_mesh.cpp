/*
 * Builds the mesh for a canvas by walking its object tree depth first, handing each object's
 * graphics the matrix and opacity built up from the canvas down to it. One pass over an object's
 * components settles its rectangle and opacity, and only then do its graphics append triangles,
 * followed by its children. Append order is therefore drawing order. Rectangles are read as last
 * placed, so layout has to run first.
 */
#include "engine/ui/canvas_mesh.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_info.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_box.h"
#include "engine/ui/ui_mesh.h"

namespace Engine::UI {
namespace {

/// The registered types the walk looks for: testing a component's reflected
/// type is much cheaper than a dynamic_cast, which is kept for undescribed classes.
struct WidgetTypes {
    const TypeInfo* graphic;
    const TypeInfo* rect;
    const TypeInfo* group;
};

template <class T>
T* As(Component& c, const TypeInfo* type) {
    // The static_cast relies on the IsA test before it. If either type is unregistered, the
    // dynamic_cast below decides instead.
    if (const TypeInfo* own = c.Type(); own && type) return own->IsA(*type) ? static_cast<T*>(&c) : nullptr;
    return dynamic_cast<T*>(&c);
}

// Scale applies first, then rotation, then translation, so a child turns and scales around its own
// origin, which is its pivot.
Matrix4 LocalMatrix(const Transform& t) {
    return glm::translate(Matrix4(1.0f), t.localPosition) * glm::mat4_cast(t.localRotation) *
           glm::scale(Matrix4(1.0f), t.localScale);
}

void Visit(GameObject& object, const Matrix4& toScreen, float alpha, float pixelsPerUnit, const WidgetTypes& types,
           UIMesh& mesh) {
    // Returning here also skips the children, so switching an object off hides its whole subtree.
    if (object.IsDestroyed() || !object.switchedOn()) return;
    // One pass over the components finds the rectangle, the group and whether anything draws.
    LayoutBox* rt = nullptr;
    bool draws = false;
    for (const auto& c : object.components()) {
        if (c->IsDestroyed()) continue;
        if (As<Graphic>(*c, types.graphic)) draws = true;
        else if (auto* r = As<LayoutBox>(*c, types.rect)) rt = r;
        else if (auto* group = As<CanvasGroup>(*c, types.group); group && group->enabled()) alpha *= group->alpha;
    }
    // Opacity is only multiplied on the way down: groups of 0.5 and 0.5 leave 0.25, and a group at
    // 0 ends the subtree here.
    if (alpha <= 0) return;
    if (rt && draws) {
        const DrawContext context{*rt, ScreenMapping::From(toScreen), alpha, pixelsPerUnit};
        for (const auto& c : object.components())
            if (auto* g = As<Graphic>(*c, types.graphic); g && !g->IsDestroyed() && g->enabled()) g->Populate(mesh, context);
    }
    for (Transform* child : object.placement().children())
        Visit(child->entity(), toScreen * LocalMatrix(*child), alpha, pixelsPerUnit, types, mesh);
}

}  // namespace

void BuildCanvasMesh(Canvas& canvas, UIMesh& mesh) {
    const TypeRegistry& registry = canvas.world().types();
    const WidgetTypes types{registry.Find<Graphic>(), registry.Find<LayoutBox>(), registry.Find<CanvasGroup>()};
    Visit(*canvas.entity(), canvas.placement().localToWorldMatrix(), 1, canvas.scale(), types, mesh);
}

}  // namespace Engine::UI
