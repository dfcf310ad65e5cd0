/*
 * Draws the inspector's window and applies the edits made in it. Draw stores the window's
 * rectangle for Covers, then runs the sections from statistics down to the selection. Picking an
 * object goes through Select and picking an asset clears the object, so at most one of the two is
 * set, and Selected shows that one. Changes to described fields pass through `edits`, which Undo
 * and Redo step through. The search text filters both objects and assets.
 */
#include "engine/inspector/inspector_window.h"

#include <imgui.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/audio/sound_engine.h"
#include "engine/core/alloc_counter.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/inspector/field_widgets.h"
#include "engine/inspector/sound_call_log.h"
#include "engine/scene/scene.h"

namespace Engine {
namespace {

// Matches anywhere in the name, ignoring case, so "oo" finds "DOOR". The casts matter because
// std::tolower is undefined for negative char values.
bool Contains(const std::string& name, const char* part) {
    const std::string p(part);
    return std::search(name.begin(), name.end(), p.begin(), p.end(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           }) != name.end();
}

}  // namespace

void InspectorWindow::Draw(World& world) {
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    // On the right, clear of the statistics and the console at the top left.
    ImGui::SetNextWindowPos(ImVec2(screen.x - 448, 8), ImGuiCond_FirstUseEver);
    // The 440 width and the 448 offset leave 8 pixels at the right edge. FirstUseEver applies both
    // only once, so the user's own placement is kept.
    ImGui::SetNextWindowSize(ImVec2(440, screen.y - 16), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.92f);
    const bool expanded = ImGui::Begin("Inspector (F11)");
    // Read even when collapsed, so Covers follows the title bar alone and taps below it reach the
    // view.
    left = ImGui::GetWindowPos().x;
    top = ImGui::GetWindowPos().y;
    width = ImGui::GetWindowSize().x;
    height = ImGui::GetWindowSize().y;
    if (expanded) {
        Statistics(world);
        Sound(world);
        ImGui::Separator();
        ImGui::SetNextItemWidth(-1);
        // Focus goes to the next widget, so this must stay directly before the search box. The
        // request is cleared only once the window is expanded, so it waits out a collapsed window.
        if (focusSearch) ImGui::SetKeyboardFocusHere();
        focusSearch = false;
        ImGui::InputTextWithHint("##search", "search objects", search.data(), search.size());
        ImGui::BeginChild("tree", ImVec2(0, ImGui::GetContentRegionAvail().y * 0.4f), true);
        if (search[0]) Matches(world);
        else Tree(world);
        ImGui::EndChild();
        Assets(world);
        Selected(world);
    }
    // ImGui requires End after Begin even when Begin returned false.
    ImGui::End();
}

void InspectorWindow::Tree(World& world) {
    for (const auto& scene : world.loadedScenes()) {
        if (!scene->isLoaded || scene->rootObjects().empty()) continue;
        if (ImGui::TreeNodeEx(scene->name.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
            for (GameObject* root : scene->rootObjects()) Branch(root->placement());
            ImGui::TreePop();
        }
    }
}

void InspectorWindow::Branch(Transform& node) {
    GameObject& object = node.entity();
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (node.childCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
    if (selected.Get() == &object) flags |= ImGuiTreeNodeFlags_Selected;
    if (!object.activeInTree()) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.55f, 0.55f, 0.55f, 1));
    // The object's address is the node's id, so siblings with equal names open and close
    // separately.
    const bool open = ImGui::TreeNodeEx(&object, flags, "%s", object.Name().c_str());
    if (!object.activeInTree()) ImGui::PopStyleColor();
    // This asks about the last item drawn, so it must run before the children are drawn.
    if (ImGui::IsItemClicked()) Select(object);
    // A closed node pushed nothing, so TreePop must be skipped for it.
    if (!open) return;
    for (Transform* child : node.children()) Branch(*child);
    ImGui::TreePop();
}

void InspectorWindow::Matches(World& world) {
    world.ForEachObject([&](GameObject& object) {
        if (!Contains(object.Name(), search.data())) return;
        // Equal names would otherwise share one ImGui id.
        ImGui::PushID(&object);
        if (ImGui::Selectable(object.Name().c_str(), selected.Get() == &object)) Select(object);
        ImGui::PopID();
    });
}

void InspectorWindow::Assets(World& world) {
    if (!ImGui::CollapsingHeader("Shared values and assets")) return;
    ImGui::BeginChild("assets", ImVec2(0, 140), true);
    for (const auto& asset : world.assets().Loaded()) {
        // The search box narrows this list too (by path).
        if (search[0] && !Contains(asset->path(), search.data())) continue;
        ImGui::PushID(asset.get());
        if (ImGui::Selectable(asset->path().c_str(), selectedAsset.Get() == asset.get())) {
            // The mirror image of Select: setting one selection clears the other.
            selectedAsset = Ref<Object>(asset);
            selected = nullptr;
        }
        ImGui::PopID();
    }
    ImGui::EndChild();
}

void InspectorWindow::Fields(World& world, Object& object) {
    const TypeInfo* type = world.types().TypeOf(object);
    // An object without a type description shows no fields.
    if (!type) return;
    // Keeps the header and fields of two components of the same type apart.
    ImGui::PushID(&object);
    if (ImGui::CollapsingHeader(type->name.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
        for (const FieldInfo& field : type->fields) {
            const FieldShape shape = ShapeOf(field);
            // Read anew each time it is drawn, so undo and changes made by the game show up
            // without extra work.
            const FieldValue value = ReadFieldValue(shape, type->objectToSelf(&object));
            if (auto changed = DrawField(shape, value))
                (void)edits.Set(object, *type, shape, *changed, &world.assets());  // a refused value stays as it was
        }
    }
    ImGui::PopID();
}

void InspectorWindow::Selected(World& world) {
    GameObject* object = selected.Get();
    Object* asset = selectedAsset.Get();
    if (!object && !asset) {
        ImGui::TextDisabled("Tap an object in the view, or pick one in the tree or the assets.");
        return;
    }
    ImGui::Text("%s", object ? object->Name().c_str() : asset->Name().c_str());
    ImGui::SameLine();
    // BeginDisabled and EndDisabled are called unconditionally, so they stay paired even when the
    // click itself changes the count.
    ImGui::BeginDisabled(edits.undoable() == 0);
    if (ImGui::SmallButton("Undo")) edits.Undo();
    ImGui::EndDisabled();
    ImGui::SameLine();
    ImGui::BeginDisabled(edits.redoable() == 0);
    if (ImGui::SmallButton("Redo")) edits.Redo();
    ImGui::EndDisabled();
    if (!object) {
        Fields(world, *asset);
        return;
    }
    Transform& t = object->placement();
    ImGui::DragFloat3("Position", &t.localPosition.x, 0.05f);
    for (const auto& component : object->components()) Fields(world, *component);
}

void InspectorWindow::Sound(World& world) {
    auto* sound = world.GetSystem<Audio::SoundEngine>();
    // Without a sound engine the test stops early and not even the header is drawn.
    if (!sound || !ImGui::CollapsingHeader("Sound")) return;
    static const char* const kBuses[] = {"master", "music", "ambience", "effects", "voice"};
    for (const char* bus : kBuses) {
        const float db = sound->BusLevel(bus);
        const std::string level = std::to_string(static_cast<int>(db)) + " dB";
        // Maps -60 dB to an empty bar and 0 dB to a full one, so -15 dB fills 45/60 = 0.75. Levels
        // outside that range are clamped.
        ImGui::ProgressBar(std::clamp((db + 60) / 60, 0.0f, 1.0f), ImVec2(260, 0), level.c_str());
        ImGui::SameLine();
        ImGui::TextUnformatted(bus);
    }
    if (!soundCalls) return;
    ImGui::BeginChild("sound calls", ImVec2(0, 120), true);
    for (const SoundCallLog::Entry& entry : soundCalls->entries())
        ImGui::TextColored(entry.accepted ? ImVec4(0.85f, 0.85f, 0.85f, 1) : ImVec4(1, 0.5f, 0.4f, 1), "%6lld  %s",
                           static_cast<long long>(entry.frame), entry.text.c_str());
    ImGui::EndChild();
}

void InspectorWindow::Statistics(World& world) {
    const std::uint64_t count = sinceOpen.Count();
    // The difference between two readings of a running total: 5000 and then 5120 gives 120. It
    // spans the time since the previous call, and Draw makes none while the window is collapsed.
    frameAllocations = count - lastAllocations;
    lastAllocations = count;
    const float seconds = world.time().realFrameSeconds();
    std::size_t objects = 0;
    world.ForEachObject([&](GameObject&) { ++objects; });
    // 0.02 seconds prints as 20.00 ms and 50 fps; a zero time prints 0 fps instead of dividing by
    // it.
    ImGui::Text("frame %.2f ms (%.0f fps)   objects %zu", seconds * 1000, seconds > 0 ? 1 / seconds : 0.0f, objects);
    ImGui::Text("heap %.1f MB   allocations last frame %llu", static_cast<double>(HeapBytesInUse()) / (1024.0 * 1024.0),
                static_cast<unsigned long long>(frameAllocations));
}

}  // namespace Engine
