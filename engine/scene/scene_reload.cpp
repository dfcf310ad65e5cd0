/*
 * Brings edits to a scene file into the scene that is already loaded, by comparing the file's
 * earlier and new versions. The new version is first built in full beside the live scene, which
 * checks it and yields decoded values. If both versions have the same shape, each entry is paired
 * with its live object by sibling position, and the pairs are verified before anything is written.
 * Then only what differs between the two versions is applied.
 */
#include "engine/scene/scene_reload.h"

#include <limits>
#include <unordered_map>

#include "engine/content/content_error.h"
#include "engine/content/content_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_builder.h"

namespace Engine {
namespace {

/// Resolves the file's ids to the live objects while changed fields are read.
class LiveReadContext final : public ReadContext {
public:
    LiveReadContext(AssetDatabase& a, const std::string& f) : assets(a), file(f) {}
    std::string Where() const override {
        return PlaceWithField(file + ": " + objectPart + (componentPart.empty() ? "" : ", " + componentPart), fieldPath);
    }
    Ref<Object> ResolveAsset(const Json& ref, const TypeInfo*) override {
        const std::string path = ref.get<std::string>();
        if (const std::string problem = AssetDatabase::ContentPathProblem(path); !problem.empty())
            ThrowAt(*this, "asset '" + path + "' " + problem);
        if (!assets.Exists(path)) ThrowAt(*this, "asset '" + path + "' not found");
        return Ref<Object>(assets.Load(path));
    }
    Ref<Object> ResolveObject(const Json& ref) override { return Find(objects, ref, "object"); }
    Ref<Object> ResolveComponent(const Json& ref) override { return Find(components, ref, "component"); }

    std::string objectPart, componentPart;
    std::unordered_map<long long, Ref<Object>> objects, components;  ///< File id -> live object.

private:
    Ref<Object> Find(const std::unordered_map<long long, Ref<Object>>& by, const Json& ref, const char* kind) {
        const Json& id = ref.at(kind);
        auto it = id.is_number_integer() ? by.find(id.get<long long>()) : by.end();
        if (it == by.end()) ThrowAt(*this, std::string("no ") + kind + " with id " + ShownJson(id) + " in the file");
        return it->second;
    }
    AssetDatabase& assets;
    const std::string& file;
};

const Json& Objects(const Json& doc) {
    static const Json none = Json::array();
    return doc.contains("objects") ? doc["objects"] : none;
}

// Gives null for a missing key, so a missing key and an explicit null compare as equal, and a
// missing component list has size 0.
Json EntryKey(const Json& entry, const char* key) { return entry.contains(key) ? entry[key] : Json(); }

/// The sibling indices leading to each object of the file (roots first), by file position.
std::vector<std::vector<int>> SiblingPaths(const Json& objects) {
    std::unordered_map<long long, std::size_t> position;
    for (std::size_t i = 0; i < objects.size(); ++i) position[objects[i]["id"].get<long long>()] = i;
    std::vector<std::vector<int>> paths(objects.size());
    std::unordered_map<long long, int> childCount;  // by parent id; roots under a key no id has
    constexpr long long kRoots = std::numeric_limits<long long>::min();
    std::vector<int> index(objects.size());
    // Numbers each object among its siblings by counting entries per parent in file order. With
    // ids 1, 2 (parent 1), 3 and 4 (parent 1), the indices are 0, 0, 1 and 1. The builder links
    // children in the same order, so the numbers fit the live tree.
    for (std::size_t i = 0; i < objects.size(); ++i)
        index[i] = childCount[objects[i].contains("parent") ? objects[i]["parent"].get<long long>() : kRoots]++;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        std::vector<int> reversed;
        // Climbs from the object to its root, so the indices come out backwards: id 4 above gives
        // 1, then 0 for its parent, and its stored path is 0, 1.
        for (std::size_t at = i;;) {  // the builder refused parent cycles already
            reversed.push_back(index[at]);
            if (!objects[at].contains("parent")) break;
            at = position.at(objects[at]["parent"].get<long long>());
        }
        paths[i].assign(reversed.rbegin(), reversed.rend());
    }
    return paths;
}

// Follows a path down from the roots: 0, 1 is the second child of the first root. Null when a
// level has too few objects; a different object found at that place is left for Mismatch to
// notice.
GameObject* LiveAt(const Scene& scene, const std::vector<int>& path) {
    const auto& roots = scene.rootObjects();
    if (path.empty() || path[0] >= static_cast<int>(roots.size())) return nullptr;
    Transform* at = &roots[static_cast<std::size_t>(path[0])]->placement();
    for (std::size_t i = 1; i < path.size(); ++i) {
        if (path[i] >= at->childCount()) return nullptr;
        at = at->GetChild(path[i]);
    }
    return &at->entity();
}

// Entries are paired by list position, so merely reordering objects or components counts as a
// different shape. Names and values are not compared, as those can be applied live.
bool SameShape(const Json& a, const Json& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i]["id"] != b[i]["id"] || EntryKey(a[i], "parent") != EntryKey(b[i], "parent")) return false;
        const Json ca = EntryKey(a[i], "components"), cb = EntryKey(b[i], "components");
        if (ca.size() != cb.size()) return false;
        for (std::size_t j = 0; j < ca.size(); ++j)
            if (ca[j]["type"] != cb[j]["type"] || EntryKey(ca[j], "id") != EntryKey(cb[j], "id")) return false;
    }
    return true;
}


/// One object of the file with both versions of its entry, its live object and the fresh build.
struct Match {
    const Json& before;
    const Json& after;
    GameObject& live;
    const GameObject& fresh;
};

/// The fields of `after` that are new or differ from `before`.
Json ChangedFields(const Json& before, const Json& after) {
    Json changed = Json::object();
    const Json old = EntryKey(before, "fields"), now = EntryKey(after, "fields");
    if (!now.is_object()) return changed;
    // Values are compared whole. Going from speed 2, jump 3 to speed 5, jump 3, run 1 gives speed
    // 5 and run 1. A field that only the old version has is not listed.
    for (auto it = now.begin(); it != now.end(); ++it)
        if (!old.is_object() || !old.contains(it.key()) || old[it.key()] != it.value()) changed[it.key()] = it.value();
    return changed;
}

void ApplyObject(const Match& m, LiveReadContext& ctx, const TypeRegistry& types) {
    // Compares the two file versions, not the live value, so a position changed in play survives
    // unless the file's position was edited. New values come from the fresh build, where defaults
    // are filled in: deleting the "layer" key counts as a change and gives the live object the
    // default layer.
    auto changed = [&](const char* key) { return EntryKey(m.before, key) != EntryKey(m.after, key); };
    if (changed("name")) m.live.SetName(m.fresh.Name());
    if (changed("tag")) m.live.tag = m.fresh.tag;
    if (changed("layer")) m.live.layer = m.fresh.layer;
    if (changed("position")) m.live.placement().localPosition = m.fresh.placement().localPosition;
    if (changed("rotation")) m.live.placement().localRotation = m.fresh.placement().localRotation;
    if (changed("scale")) m.live.placement().localScale = m.fresh.placement().localScale;
    if (changed("active")) m.live.SetActive(m.fresh.switchedOn());
    const Json before = EntryKey(m.before, "components"), after = EntryKey(m.after, "components");
    // Index j fits all the lists: SameShape matched the two file versions, the fresh build
    // attached its components in file order, and Mismatch checked the live ones. Live components
    // beyond the file's are left alone.
    for (std::size_t j = 0; j < after.size(); ++j) {
        Component& live = *m.live.components()[j];
        if (EntryKey(before[j], "enabled") != EntryKey(after[j], "enabled")) live.SetEnabled(m.fresh.components()[j]->enabled());
        const Json fields = ChangedFields(before[j], after[j]);
        if (fields.empty()) continue;
        const TypeInfo& type = *types.TypeOf(live);
        ctx.componentPart = "component " + type.name;
        // Read from JSON again and not copied from the fresh component, whose references name
        // fresh objects instead of live ones.
        ReadFields(type, type.objectToSelf(&live), fields, ctx);
    }
    ctx.componentPart.clear();
}

/// Why the live scene does not match the file's objects any more, or empty when it does.
std::string Mismatch(const Json& entry, const GameObject* live, const TypeRegistry& types) {
    // Apply passes the old entry, because the live object still carries the old name. A rename in
    // the file from Door to Gate therefore passes, while an object renamed in play does not.
    const std::string name = entry.value("name", std::string("GameObject"));
    if (!live || live->Name() != name) return "object '" + name + "' is no longer where the file puts it";
    const Json components = EntryKey(entry, "components");
    if (live->components().size() < components.size()) return "object '" + name + "' lost components in play";
    for (std::size_t j = 0; j < components.size(); ++j) {
        const TypeInfo* type = types.TypeOf(*live->components()[j]);
        if (!type || type->name != components[j]["type"]) return "object '" + name + "' has other components in play";
    }
    return {};
}

/// ReloadScene without its guard against a remembered version that is no scene.
Status Apply(World& world, Scene& scene, const std::string& file, const Json& before, const Json& after) {
    // Declared outside the try because its objects supply values until the end; they are not
    // placed in the scene.
    SceneBuilder::Result fresh;
    try {
        fresh = SceneBuilder(world, file).Build(after);
    } catch (const ContentError& error) {
        return Status::Fail(ErrorCode::BadContent, error.what());
    }
    const Json& old = Objects(before);
    const Json& now = Objects(after);
    const std::string restart = file + ": objects or components were added, removed or moved; restart to see them";
    if (!SameShape(old, now)) return Status::Fail(ErrorCode::Unsupported, restart);
    const std::vector<std::vector<int>> paths = SiblingPaths(now);
    const TypeRegistry& types = world.types();
    LiveReadContext ctx(world.assets(), file);
    std::vector<GameObject*> live(now.size());
    // Finishes for the whole file before the first write: one mismatch leaves the live values as
    // they were, and a field of the first object can refer to the last.
    for (std::size_t i = 0; i < now.size(); ++i) {
        live[i] = LiveAt(scene, paths[i]);
        if (const std::string why = Mismatch(old[i], live[i], types); !why.empty())
            return Status::Fail(ErrorCode::Unsupported, file + ": " + why + "; restart to use the change");
        ctx.objects[now[i]["id"].get<long long>()] = Ref<Object>(live[i]);
        const Json components = EntryKey(now[i], "components");
        for (std::size_t j = 0; j < components.size(); ++j)
            if (components[j].contains("id"))
                ctx.components[components[j]["id"].get<long long>()] = Ref<Object>(live[i]->components()[j].get());
    }
    try {
        for (std::size_t i = 0; i < now.size(); ++i) {
            ctx.objectPart = "object '" + now[i].value("name", std::string("GameObject")) + "' (id " +
                             std::to_string(now[i]["id"].get<long long>()) + ")";
            ApplyObject({old[i], now[i], *live[i], *fresh.objects[i]}, ctx, types);
        }
    } catch (const ContentError& error) {  // a reference the build accepted that the live scene cannot give
        return Status::Fail(ErrorCode::BadContent, error.what());
    }
    return {};
}

}  // namespace

Status ReloadScene(World& world, Scene& scene, const std::string& file, const Json& before, const Json& after) {
    try {
        // A remembered version whose "objects" holds numbers, for example, can make the key
        // lookups in SameShape throw; the caller then gets a failed Status instead of an
        // exception.
        return Apply(world, scene, file, before, after);
    } catch (const Json::exception&) {
        // `after` was built in full, so only a remembered version that never loaded can get here.
        return Status::Fail(ErrorCode::BadContent, file + ": the version it is compared with is not a scene; restart to use the change");
    }
}

}  // namespace Engine
