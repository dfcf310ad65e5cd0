#include "engine/ui/canvas_mesh.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_mesh.h"

namespace Engine::UI {
namespace {

void Visit(GameObject& object, float alpha, float pixelsPerUnit, UIMesh& mesh) {
    if (object.IsDestroyed() || !object.activeSelf()) return;
    if (auto* group = object.GetComponent<CanvasGroup>(); group && group->enabled()) alpha *= group->alpha;
    if (alpha <= 0) return;
    if (auto* rt = object.GetComponent<RectTransform>())
        for (const auto& c : object.components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && !g->IsDestroyed() && g->enabled())
                g->Populate(mesh, *rt, alpha, pixelsPerUnit);
    for (Transform* child : object.transform().children()) Visit(child->gameObject(), alpha, pixelsPerUnit, mesh);
}

}  // namespace

void BuildCanvasMesh(Canvas& canvas, UIMesh& mesh) { Visit(*canvas.gameObject(), 1, canvas.scale(), mesh); }

}  // namespace Engine::UI
