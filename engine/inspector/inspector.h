#pragma once
// The live inspector, opened and closed with F11 while the game runs (beside
// the console's F12): the scene tree of every loaded scene with a search box
// (or a tap on an object in the view),
// the selected object's components and their fields as their type
// descriptions declare them, edited live with undo and redo, and the frame's
// statistics. It needs a GL context (a window, or a headless run that draws).
// Closed, it costs one key test per frame and allocates nothing.
#include <memory>

#include "engine/core/system.h"

namespace Engine {

class InputState;
class World;

class Inspector final : public System {
public:
    Inspector();
    ~Inspector() override;

    bool open() const { return shown; }
    /// F11 opens and closes it; while open it takes the pointer and the keyboard from the game.
    void BeforeFrame(World& world) override;
    /// While open: draws over the frame.
    void Render(World& world) override;

private:
    /// A tap in the view (not on the window) selects the object under it.
    void Pick(World& world, const InputState& input);

    struct Gui;  ///< The ImGui context, its renderer and the window's state; made at the first opening.
    std::unique_ptr<Gui> gui;
    bool shown = false;
};

}  // namespace Engine
