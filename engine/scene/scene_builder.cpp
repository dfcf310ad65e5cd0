#include "engine/scene/scene_builder.h"

#include "engine/reflect/describe.h"
#include "engine/scene/scene.h"

namespace Engine {

namespace {

/// Where a scene file's reader is, and how it finds what ids and paths name.
class SceneReadContext final : public ReadContext {
public:
    SceneReadContext(AssetDatabase& assets, const std::string& file) : assets(assets), file(file) {}

    std::string Where() const override {
        std::string where = file;
        if (!objectPart.empty()) where += ": " + objectPart;
        if (!componentPart.empty()) where += ", " + componentPart;
        if (!fieldPath.empty()) where += ", field '" + JoinFieldPath(fieldPath) + "'";
        return where;
    }

    Ref<Object> ResolveAsset(const Json& ref, const TypeInfo*) override {
        const std::string path = ref.get<std::string>();
        if (!assets.Exists(path)) throw ContentError(Where() + ": asset '" + path + "' not found");
        return Ref<Object>(assets.Load(path));
    }
    Ref<Object> ResolveObject(const Json& ref) override {
        const long long id = ref.get<long long>();
        auto it = objects.find(id);
        if (it == objects.end()) throw ContentError(Where() + ": no object with id " + std::to_string(id) + " in this file");
        return Ref<Object>(it->second);
    }
    Ref<Object> ResolveComponent(const Json& ref) override {
        const long long id = ref.get<long long>();
        auto it = components.find(id);
        if (it == components.end())
            throw ContentError(Where() + ": no component with id " + std::to_string(id) + " in this file");
        return Ref<Object>(it->second);
    }

    AssetDatabase& assets;
    const std::string& file;
    std::string objectPart;     ///< "object 'Name' (id 3)"
    std::string componentPart;  ///< "component Type (id 10)"
    std::map<long long, GameObject*> objects;
    std::map<long long, Component*> components;
    std::map<long long, std::string> usedBy;  ///< Who holds each id, for duplicate messages.
};

void CheckKeys(const Json& j, std::initializer_list<const char*> allowed, SceneReadContext& ctx) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        std::string list;
        for (const char* a : allowed) {
            known = known || it.key() == a;
            list += (list.empty() ? "" : ", ") + std::string(a);
        }
        if (!known) throw ContentError(ctx.Where() + ": unknown key '" + it.key() + "' (expected " + list + ")");
    }
}

long long ReadId(const Json& j, SceneReadContext& ctx, const std::string& holder) {
    if (!j.contains("id") || !j["id"].is_number_integer()) {
        ctx.fieldPath.push_back("id");
        ThrowExpected(ctx, "a whole number id", j.contains("id") ? j["id"] : Json());
    }
    const long long id = j["id"].get<long long>();
    if (auto it = ctx.usedBy.find(id); it != ctx.usedBy.end())
        throw ContentError(ctx.Where() + ": duplicate id " + std::to_string(id) + " (already used by " + it->second + ")");
    ctx.usedBy.emplace(id, holder);
    return id;
}

template <class V>
void ReadValue(const Json& j, const char* key, V& out, SceneReadContext& ctx) {
    if (!j.contains(key)) return;
    ctx.fieldPath.push_back(key);
    VectorCodec<V>().Read(&out, j[key], ctx);
    ctx.fieldPath.pop_back();
}

}  // namespace

SceneBuilder::Result SceneBuilder::Build(const Json& doc) {
    SceneReadContext ctx(world.assets(), file);
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
        throw ContentError(file + ": expected {\"objects\": [..]}");
    CheckKeys(doc, {"objects"}, ctx);
    const Json& list = doc["objects"];
    const TypeRegistry& types = world.types();

    Result result;
    std::vector<std::vector<std::pair<const Json*, Component*>>> authored(list.size());

    // Objects and their components, with every id known before any field refers to one.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& o = list[i];
        ctx.objectPart = "objects[" + std::to_string(i) + "]";
        ctx.componentPart.clear();
        if (!o.is_object()) ThrowExpected(ctx, "an object {\"id\": .., \"name\": .., ..}", o);
        std::string name = "GameObject";
        if (o.contains("name")) {
            if (!o["name"].is_string()) {
                ctx.fieldPath.push_back("name");
                ThrowExpected(ctx, "a text", o["name"]);
            }
            name = o["name"].get<std::string>();
        }
        ctx.objectPart = "object '" + name + "'";
        const long long id = ReadId(o, ctx, "object '" + name + "'");
        ctx.objectPart += " (id " + std::to_string(id) + ")";
        CheckKeys(o, {"id", "name", "tag", "layer", "active", "parent", "position", "rotation", "scale", "components"}, ctx);

        auto object = std::make_shared<GameObject>(world, name);
        types.Stamp(*object);
        ctx.objects.emplace(id, object.get());
        if (o.contains("tag")) {
            ctx.fieldPath.push_back("tag");
            TextCodec().Read(&object->tag, o["tag"], ctx);
            ctx.fieldPath.pop_back();
        }
        if (o.contains("layer")) {
            ctx.fieldPath.push_back("layer");
            const Json& layer = o["layer"];
            if (!layer.is_number_integer() || layer.get<long long>() < 0 || layer.get<long long>() > 31)
                ThrowExpected(ctx, "a layer number 0..31", layer);
            object->layer = layer.get<int>();
            ctx.fieldPath.pop_back();
        }
        if (o.contains("active")) {
            ctx.fieldPath.push_back("active");
            BoolCodec().Read(&object->activeFlag, o["active"], ctx);
            ctx.fieldPath.pop_back();
        }
        ReadValue(o, "position", object->transformData.localPosition, ctx);
        ReadValue(o, "rotation", object->transformData.localRotation, ctx);
        ReadValue(o, "scale", object->transformData.localScale, ctx);

        if (o.contains("components")) {
            const Json& comps = o["components"];
            if (!comps.is_array()) {
                ctx.fieldPath.push_back("components");
                ThrowExpected(ctx, "a list of components", comps);
            }
            for (std::size_t k = 0; k < comps.size(); ++k) {
                const Json& c = comps[k];
                ctx.componentPart = "component #" + std::to_string(k + 1);
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                    ThrowExpected(ctx, "a component {\"type\": \"Type.Name\", ..}", c);
                const std::string typeName = c["type"].get<std::string>();
                const TypeInfo* type = types.Find(typeName);
                if (!type) throw ContentError(ctx.Where() + ": unknown type '" + typeName + "'");
                ctx.componentPart = "component " + typeName;
                if (type->kind != TypeKind::Component || !type->create)
                    throw ContentError(ctx.Where() + ": type '" + typeName + "' is not a component");
                long long componentId = 0;
                if (c.contains("id")) {
                    componentId = ReadId(c, ctx, ctx.componentPart + " of " + ctx.objectPart);
                    ctx.componentPart += " (id " + std::to_string(componentId) + ")";
                }
                CheckKeys(c, {"type", "id", "enabled", "fields"}, ctx);
                auto made = std::static_pointer_cast<Component>(type->create());
                made->owner = object.get();
                made->ownerRef = Ref<GameObject>(object.get());
                made->moments = type->moments;
                if (c.contains("enabled")) {
                    ctx.fieldPath.push_back("enabled");
                    BoolCodec().Read(&made->enabledSelf, c["enabled"], ctx);
                    ctx.fieldPath.pop_back();
                }
                if (c.contains("id")) ctx.components.emplace(componentId, made.get());
                authored[i].emplace_back(c.contains("fields") ? &c["fields"] : nullptr, made.get());
                object->componentList.push_back(std::move(made));
            }
        }
        result.objects.push_back(std::move(object));
    }

    // The hierarchy, children in file order.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& o = list[i];
        GameObject& object = *result.objects[i];
        ctx.objectPart = "object '" + object.Name() + "' (id " + std::to_string(o["id"].get<long long>()) + ")";
        ctx.componentPart.clear();
        if (!o.contains("parent") || o["parent"].is_null()) {
            result.roots.push_back(&object);
            continue;
        }
        ctx.fieldPath.push_back("parent");
        if (!o["parent"].is_number_integer()) ThrowExpected(ctx, "the id of an object in this file", o["parent"]);
        auto* parent = static_cast<GameObject*>(ctx.ResolveObject(o["parent"]).Get());
        for (Transform* t = &parent->transformData; t; t = t->parentTransform)
            if (t == &object.transformData)
                throw ContentError(ctx.Where() + ": object " + std::to_string(o["parent"].get<long long>()) +
                                   " is this object or one of its children");
        ctx.fieldPath.pop_back();
        object.transformData.parentTransform = &parent->transformData;
        parent->transformData.childList.push_back(&object.transformData);
    }

    // Authored fields, now that every object and component they may name exists.
    for (std::size_t i = 0; i < list.size(); ++i) {
        GameObject& object = *result.objects[i];
        ctx.objectPart = "object '" + object.Name() + "' (id " + std::to_string(list[i]["id"].get<long long>()) + ")";
        for (auto& [fields, component] : authored[i]) {
            const TypeInfo& type = *component->Type();
            ctx.componentPart = "component " + type.name;
            for (const auto& [id, c] : ctx.components)
                if (c == component) ctx.componentPart += " (id " + std::to_string(id) + ")";
            if (fields) ReadFields(type, type.objectToSelf(component), *fields, ctx);
        }
    }
    return result;
}

void SceneBuilder::Place(Result& built, Scene& scene) {
    for (auto& object : built.objects) {
        object->scenePtr = &scene;
        object->ownedSlot = scene.owned.size();
        scene.owned.push_back(object);
    }
    for (GameObject* root : built.roots) scene.roots.push_back(root);
}

}  // namespace Engine
