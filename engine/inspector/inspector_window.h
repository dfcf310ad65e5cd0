#pragma once
// The inspector's window: the scene tree with its search box, the selected
// object's components and fields, undo and redo, the frame's statistics.
// Drawn between ImGui::NewFrame and ImGui::Render (inspector.cpp).
#include <array>
#include <cstdint>

#include "engine/core/alloc_counter.h"
#include "engine/core/ref.h"
#include "engine/inspector/field_edits.h"

namespace Engine {

class GameObject;
class Transform;
class World;

class SoundCallLog;

class InspectorWindow {
public:
    /// The sound engine's recent calls to show (null: none).
    void ShowSoundCalls(const SoundCallLog* log) { soundCalls = log; }
    void Draw(World& world);
    /// True when the point (pixels, origin top-left) is over the window as last drawn.
    bool Covers(float x, float y) const { return x >= left && y >= top && x < left + width && y < top + height; }
    /// Selects `object` (a tap on it in the view).
    void Select(GameObject& object) {
        selected = &object;
        selectedAsset = nullptr;
    }
    /// The search box takes the keyboard at the next Draw (when the window opens).
    void FocusSearch() { focusSearch = true; }

private:
    void Tree(World& world);
    void Branch(Transform& node);
    void Matches(World& world);
    void Selected(World& world);
    void Assets(World& world);
    /// The described fields of `object`, each with its widget; edits go through `edits`.
    void Fields(World& world, Object& object);
    void Statistics(World& world);
    void Sound(World& world);

    std::array<char, 64> search{};  ///< The search box's text; empty shows the tree.
    bool focusSearch = false;
    const SoundCallLog* soundCalls = nullptr;
    float left = 0, top = 0, width = 0, height = 0;  ///< Where the window was last drawn, pixels.
    Ref<GameObject> selected;
    Ref<Object> selectedAsset;  ///< A shared value, tree node, table... picked in the asset list.
    FieldEdits edits;
    AllocationCounter sinceOpen;          ///< Main-thread allocations since the window was made.
    std::uint64_t lastAllocations = 0;   ///< sinceOpen at the previous frame.
    std::uint64_t frameAllocations = 0;  ///< Main-thread allocations from one frame to the next.
};

}  // namespace Engine
