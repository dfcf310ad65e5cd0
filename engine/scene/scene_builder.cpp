/*
 * Turns a parsed scene document into objects with their components in three passes that share one
 * read context. The first pass makes the objects and components and records their ids, the second
 * hangs objects under their parents, and the third reads the authored component fields, which may
 * refer to anything made in the first. The context also carries the current place in the file, so
 * an error can say which object, component and field it concerns. Placing the result in a scene is
 * a separate call, made after the build has returned.
 */
#include "engine/scene/scene_builder.h"

#include <climits>
#include <unordered_map>

#include "engine/content/content_reader.h"
#include "engine/core/object_assembly.h"
#include "engine/reflect/describe.h"

namespace Engine {

namespace {

/// Where a scene file's reader is, and how it finds what ids and paths name.
class SceneReadContext final : public ReadContext {
public:
    SceneReadContext(AssetDatabase& assets, const std::string& file) : assets(assets), file(file) {}

    std::string Where() const override {
        // Parts are added only when set, from the outside in, as in main.json: object 'Door' (id
        // 3), component Hinge (id 10), field 'angle'. The passes must clear or replace a part when
        // they move on, or a message would blame the previous component.
        std::string where = file;
        if (!objectPart.empty()) where += ": " + objectPart;
        if (!componentPart.empty()) where += ", " + componentPart;
        if (!fieldPath.empty()) where += ", field '" + JoinFieldPath(fieldPath) + "'";
        return where;
    }

    Ref<Object> ResolveAsset(const Json& ref, const TypeInfo*) override {
        const std::string path = ref.get<std::string>();
        // The form of the path is checked first and its existence second, so Load runs only for a
        // path that passed both, and each failure gets its own message.
        if (const std::string problem = AssetDatabase::ContentPathProblem(path); !problem.empty())
            ThrowAt(*this, "asset '" + path + "' " + problem);
        if (!assets.Exists(path)) ThrowAt(*this, "asset '" + path + "' not found");
        return Ref<Object>(assets.Load(path));
    }
    Ref<Object> ResolveObject(const Json& ref) override { return Ref<Object>(Find(objects, ref, "object")); }
    Ref<Object> ResolveComponent(const Json& ref) override { return Ref<Object>(Find(components, ref, "component")); }

    AssetDatabase& assets;
    const std::string& file;
    std::string objectPart;     ///< "object 'Name' (id 3)"
    std::string componentPart;  ///< "component Type (id 10)"
    std::unordered_map<long long, GameObject*> objects;
    std::unordered_map<long long, Component*> components;
    // One table for objects and components alike: an object and a component that both have id 3
    // are duplicates, although their lookup maps are separate.
    std::unordered_map<long long, std::string> usedBy;  ///< Who holds each id, for duplicate messages.

private:
    template <class T>
    T* Find(const std::unordered_map<long long, T*>& byId, const Json& ref, const char* what) const {
        const long long id = ref.get<long long>();
        const auto it = byId.find(id);
        if (it == byId.end()) ThrowAt(*this, std::string("no ") + what + " with id " + std::to_string(id) + " in this file");
        return it->second;
    }
};

/// A component made in the first phase, whose fields are read in the last.
struct AuthoredComponent {
    Component* component;  ///< Owned by its object.
    // Points into the parsed document, which must therefore stay unchanged until the last pass has
    // read it.
    const Json* fields;    ///< Its "fields", null when it has none.
    std::string label;     ///< "component Type" or "component Type (id 10)", for messages.
};

/// One object of the file between the phases.
struct BuiltObject {
    std::string label;                          ///< "object 'Name' (id 3)", for messages.
    std::vector<AuthoredComponent> components;  ///< In file order.
};

// Includes "parent", which the first pass accepts but leaves for LinkParents. A new object key has
// to be added here as well as read, or files using it are refused.
const std::initializer_list<std::string_view> kObjectKeys = {"id",     "name",     "tag",      "layer", "active",
                                                             "parent", "position", "rotation", "scale", "components"};

// Reads the id and claims it for `holder` in one step, so a later entry with the same id fails
// with a message that names the first holder.
long long ReadId(const Json& j, SceneReadContext& ctx, const std::string& holder) {
    const Json& authored = RequiredKey(j, "id", JsonKind::Whole, "a whole number id", ctx);
    // An id past the signed range would wrap and could collide with a small negative one.
    if (authored.is_number_unsigned() && authored.get<unsigned long long>() > static_cast<unsigned long long>(LLONG_MAX)) {
        FieldScope field(ctx, "id");
        ThrowExpected(ctx, "a whole number id", authored);
    }
    const long long id = authored.get<long long>();
    if (auto it = ctx.usedBy.find(id); it != ctx.usedBy.end())
        ThrowAt(ctx, "duplicate id " + std::to_string(id) + " (already used by " + it->second + ")");
    ctx.usedBy.emplace(id, holder);
    return id;
}

template <class Codec, class V>
void ReadKey(const Json& j, const char* key, V& out, SceneReadContext& ctx) {
    // A missing key leaves `out` as it was, which is how defaults work here: the caller sets the
    // default first.
    const auto it = j.find(key);
    if (it == j.end()) return;
    FieldScope field(ctx, key);
    Codec().Read(&out, *it, ctx);
}

/// Phase one, for one component: its type, id and enabled flag; its fields wait.
void CreateComponent(const Json& c, std::size_t index, GameObject& object, BuiltObject& built, SceneReadContext& ctx,
                     const TypeRegistry& types) {
    ctx.componentPart = "component #" + std::to_string(index + 1);
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
        ThrowExpected(ctx, "a component {\"type\": \"Type.Name\", ..}", c);
    const std::string typeName = c["type"].get<std::string>();
    const TypeInfo* type = types.Find(typeName);
    if (!type) ThrowAt(ctx, "unknown type '" + typeName + "'");
    ctx.componentPart = "component " + typeName;
    // The kind check is what the static cast below relies on; a component type without a create
    // function is refused with the same message.
    if (type->kind != TypeKind::Component || !type->create) ThrowAt(ctx, "type '" + typeName + "' is not a component");
    const bool referable = c.contains("id");
    long long id = 0;
    if (referable) {
        id = ReadId(c, ctx, ctx.componentPart + " of " + ctx.objectPart);
        ctx.componentPart += " (id " + std::to_string(id) + ")";
    }
    RefuseUnknownKeys(c, {"type", "id", "enabled", "fields"}, ctx);
    bool enabled = true;
    ReadKey<BoolCodec>(c, "enabled", enabled, ctx);
    auto made = std::static_pointer_cast<Component>(type->create());
    // The raw pointers for the id map and the field pass are taken before `made` is moved into the
    // object.
    if (referable) ctx.components.emplace(id, made.get());
    built.components.push_back({made.get(), c.contains("fields") ? &c["fields"] : nullptr, ctx.componentPart});
    ObjectAssembly::Attach(object, std::move(made), type->moments, enabled);
}

/// Phase one, for one object: name, id, pose and flags, then its components.
std::shared_ptr<GameObject> CreateObject(const Json& o, std::size_t index, BuiltObject& built, SceneReadContext& ctx,
                                         World& world) {
    ctx.objectPart = "objects[" + std::to_string(index) + "]";
    ctx.componentPart.clear();
    if (!o.is_object()) ThrowExpected(ctx, "an object {\"id\": .., \"name\": .., ..}", o);
    std::string name = "GameObject";
    // The name is read ahead of the id so that a missing or duplicate id is reported with the
    // object's name instead of its list position.
    if (const Json* authored = OptionalKey(o, "name", JsonKind::Text, "a text", ctx)) name = authored->get<std::string>();
    ctx.objectPart = "object '" + name + "'";
    const long long id = ReadId(o, ctx, ctx.objectPart);
    ctx.objectPart += " (id " + std::to_string(id) + ")";
    built.label = ctx.objectPart;
    RefuseUnknownKeys(o, kObjectKeys, ctx);

    auto object = std::make_shared<GameObject>(world, name);
    world.types().Stamp(*object);
    ctx.objects.emplace(id, object.get());
    ReadKey<TextCodec>(o, "tag", object->tag, ctx);
    if (const auto layer = o.find("layer"); layer != o.end()) {
        FieldScope field(ctx, "layer");
        // A whole number too large for the signed type converts to a negative one and fails the
        // range test too, so the narrowing to int below only sees 0 to 31.
        if (!layer->is_number_integer() || layer->get<long long>() < 0 || layer->get<long long>() > 31)
            ThrowExpected(ctx, "a layer number 0..31", *layer);
        object->layer = layer->get<int>();
    }
    bool active = true;
    ReadKey<BoolCodec>(o, "active", active, ctx);
    ObjectAssembly::SetActiveFlag(*object, active);
    Transform& pose = object->placement();
    ReadKey<VectorCodec<Vector3>>(o, "position", pose.localPosition, ctx);
    ReadKey<VectorCodec<Quaternion>>(o, "rotation", pose.localRotation, ctx);
    ReadKey<VectorCodec<Vector3>>(o, "scale", pose.localScale, ctx);

    if (const Json* components = OptionalKey(o, "components", JsonKind::List, "a list of components", ctx))
        for (std::size_t k = 0; k < components->size(); ++k)
            CreateComponent((*components)[k], k, *object, built, ctx, world.types());
    return object;
}

/// Phase two: each object under its parent, children in file order; cycles refused.
void LinkParents(const Json& list, const std::vector<BuiltObject>& built, SceneBuilder::Result& result, SceneReadContext& ctx) {
    ctx.componentPart.clear();
    for (std::size_t i = 0; i < list.size(); ++i) {
        GameObject& object = *result.objects[i];
        const auto parentId = list[i].find("parent");
        if (parentId == list[i].end() || parentId->is_null()) {
            result.roots.push_back(&object);
            continue;
        }
        ctx.objectPart = built[i].label;
        FieldScope field(ctx, "parent");
        if (!parentId->is_number_integer()) ThrowExpected(ctx, "the id of an object in this file", *parentId);
        auto* parent = static_cast<GameObject*>(ctx.ResolveObject(*parentId).Get());
        // Walks from the new parent up to its root; meeting the object itself means the link would
        // close a loop. With A under B and B under A, A is linked first without trouble, then B's
        // walk goes from A to B and throws. The walk ends because each earlier link passed the
        // same test.
        for (const Transform* t = &parent->placement(); t; t = t->parent())
            if (t == &object.placement())
                ThrowAt(ctx, "object " + std::to_string(parentId->get<long long>()) + " is this object or one of its children");
        ObjectAssembly::Adopt(*parent, object);
    }
}

/// Phase three: authored fields, now that every object and component they may name
/// exists; references resolve and wired responses find their operations here.
void ReadAuthoredFields(const std::vector<BuiltObject>& built, SceneReadContext& ctx) {
    // Puts back the labels saved in the first pass, as the context still names the last object
    // linked.
    for (const BuiltObject& object : built) {
        ctx.objectPart = object.label;
        for (const AuthoredComponent& authored : object.components) {
            if (!authored.fields) continue;
            ctx.componentPart = authored.label;
            const TypeInfo& type = *authored.component->Type();
            ReadFields(type, type.objectToSelf(authored.component), *authored.fields, ctx);
        }
    }
}

}  // namespace

SceneBuilder::Result SceneBuilder::Build(const Json& doc) {
    SceneReadContext ctx(world.assets(), file);
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) ThrowAt(ctx, "expected {\"objects\": [..]}");
    RefuseUnknownKeys(doc, {"objects"}, ctx);
    const Json& list = doc["objects"];

    Result result;
    // Sized once so that list[i], built[i] and result.objects[i] describe the same object;
    // LinkParents pairs them by index alone.
    std::vector<BuiltObject> built(list.size());
    result.objects.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) result.objects.push_back(CreateObject(list[i], i, built[i], ctx, world));
    LinkParents(list, built, result, ctx);
    ReadAuthoredFields(built, ctx);
    return result;
}

// Goes through descendants as well as roots, in file order, since a scene's owned list holds both.
void SceneBuilder::Place(Result& built, Scene& scene) {
    for (auto& object : built.objects) ObjectAssembly::Place(scene, object);
}

}  // namespace Engine
