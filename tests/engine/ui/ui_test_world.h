#pragma once
// Shared by the user-interface tests: a World over the project's content (for
// its font) with the render and UI types, a component that writes down the
// pointer events it gets, and small builders for canvases and widgets.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/pointer_event_data.h"
#include "engine/platform/window.h"
#include "engine/core/world.h"
#include "engine/reflect/type_info.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_box.h"

namespace UITest {

/// One offscreen window (SDL_VIDEODRIVER=offscreen) with its GL context for
/// every drawing test of the binary, 1280 x 720.
Engine::Platform::Window& GlWindow();

/// A screen pixel.
struct Rgb {
    int r, g, b;
};

/// The screen as read back (bottom row first, like screen points).
struct ScreenImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    static ScreenImage Read();
    Rgb At(int x, int y) const;
    Rgb At(Engine::Vector2 p) const { return At(static_cast<int>(p.x), static_cast<int>(p.y)); }
    /// The pixel with the largest red + green + blue in [lo, hi), and where it is.
    Rgb Brightest(Engine::Vector2 lo, Engine::Vector2 hi, Engine::Vector2* where = nullptr) const;
};

/// Registry with the render, UI and test types.
const Engine::TypeRegistry& Types();

/// A World over content/ with the render and UI loaders; the screen is `width` x `height`.
std::unique_ptr<Engine::World> MakeWorld(int width = 800, int height = 600);

/// Writes every pointer event to a shared list as "<object>.<Event>" (with `label` when set).
class PointerLog : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<PointerLog>& t);
    static std::vector<std::string>& Lines();
    /// The last event data seen by any PointerLog.
    static Engine::PointerEventData& Last();

    std::string label;      ///< Written instead of the object's name when set.
    bool markUsed = false;  ///< Marks each event used after writing it down.

    void OnPointerDown(Engine::PointerEventData& d) override { Note("Down", d); }
    void OnPointerUp(Engine::PointerEventData& d) override { Note("Up", d); }
    void OnPointerClick(Engine::PointerEventData& d) override { Note("Click", d); }
    void OnBeginDrag(Engine::PointerEventData& d) override { Note("BeginDrag", d); }
    void OnDrag(Engine::PointerEventData& d) override { Note("Drag", d); }
    void OnEndDrag(Engine::PointerEventData& d) override { Note("EndDrag", d); }
    /// A wired operation for button responses.
    void Clicked() { Lines().push_back(Who() + ".Clicked"); }

private:
    std::string Who() const;
    void Note(const char* what, Engine::PointerEventData& d);
};

/// A canvas object at the scene root, one canvas unit per pixel.
Engine::UI::Canvas& MakeCanvas(Engine::World& world, const std::string& name = "Canvas", int sortingOrder = 0);

/// A widget object below `parent` whose rectangle has its bottom-left corner
/// at `position` in the parent's rectangle (anchors and pivot at the bottom-left).
Engine::UI::LayoutBox& MakeWidget(Engine::World& world, Engine::GameObject& parent, const std::string& name,
                                      Engine::Vector2 position, Engine::Vector2 size);

/// Sets one touch for the next Step (the input frame is begun first when `newFrame`).
void Touch(Engine::World& world, int finger, Engine::Vector2 position, Engine::TouchPhase phase, bool newFrame = true);

}  // namespace UITest
