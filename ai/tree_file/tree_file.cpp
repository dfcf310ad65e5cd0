/*
 * Turns one JSON file into linked behaviour-tree assets. ReadNode walks the entries depth first:
 * an entry's decisions and children are made before the entry itself, so a parent is handed
 * finished objects. KindKey picks the type from the entry's keys, Create makes the object, and
 * Fill claims its name, reads the remaining keys into its fields and stores it in the asset
 * database. Action entries branch off to ActionLeaf, which makes two assets, and plain strings to
 * Shared, which loads another file through the same database. The root node is not stored here but
 * returned.
 */
#include "ai/tree_file/tree_file.h"

#include <set>
#include <string>
#include <vector>

#include "ai/tree/action.h"
#include "ai/tree/action_node.h"
#include "ai/tree/decision.h"
#include "ai/tree/inverter.h"
#include "ai/tree/node.h"
#include "engine/asset/asset_database.h"
#include "engine/content/content_error.h"
#include "engine/content/content_reader.h"
#include "engine/reflect/describe.h"

namespace Quillfen::AI {
namespace {

constexpr const char* kChildren = "children";
constexpr const char* kDecisions = "if";

// Holds the state of reading one file: the content path that starts each message and asset key,
// and the names taken so far. A referenced file is loaded through the database, so its names do
// not collide with these.
class TreeReader {
public:
    TreeReader(const std::filesystem::path& file, Engine::AssetDatabase& assets)
        : assets(assets), registry(assets.types()), path(ContentPath(file, assets)) {}

    std::shared_ptr<Engine::Asset> Read(const std::filesystem::path& file) {
        const Engine::Json doc = Engine::ReadJsonFile(file, path);
        return ReadNode(doc, "root", true);
    }

private:
    static std::string ContentPath(const std::filesystem::path& file, const Engine::AssetDatabase& assets) {
        return std::filesystem::relative(file, assets.contentRoot()).generic_string();
    }

    /// The place of an entry for messages: "<file>: <where>".
    Engine::NamedPlace At(const std::string& where) const { return Engine::NamedPlace(path + ": " + where); }

    // The short name is tried first, so "Sequence" finds Quillfen.AI.Sequence before a type called
    // just Sequence. The result is null when neither exists, as is normal for a key that is only a
    // field.
    const Engine::TypeInfo* Kind(const std::string& key) const {
        if (const Engine::TypeInfo* t = registry.Find("Quillfen.AI." + key)) return t;
        return registry.Find(key);
    }

    /// The one key of `entry` that names a type derived from `base`; the others are its fields.
    std::string KindKey(const Engine::Json& entry, const Engine::TypeInfo& base, const std::string& where) const {
        std::string found;
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            const Engine::TypeInfo* t = Kind(it.key());
            // Keys that name no type, or a type outside `base`, are passed over here and reach
            // Fill as fields.
            if (!t || !t->IsA(base)) continue;
            if (!found.empty()) Engine::ThrowAt(At(where), "names two kinds, '" + found + "' and '" + it.key() + "'");
            found = it.key();
        }
        if (found.empty())
            Engine::ThrowAt(At(where), "names no kind of " + base.name + " (a key such as \"Sequence\": \"<name>\")");
        if (!entry[found].is_string() || entry[found].get<std::string>().empty())
            Engine::ThrowAt(At(where), "the value of '" + found + "' must be the entry's name");
        // Create calls this function without a check, so a type that has none is refused here.
        if (!Kind(found)->create) Engine::ThrowAt(At(where), "'" + found + "' is not a kind that can be made");
        return found;
    }

    /// Reads the entry's keys but `kindKey` and `skip` as the fields of `made` (of type `kindKey`), names it
    /// and, unless it is the root, keeps it in the database as "<file>#<id>".
    void Fill(Engine::Object& made, const Engine::Json& entry, const std::string& kindKey,
              const std::set<std::string>& skip, const std::string& name, const std::string& id, bool root) {
        // Children are made before their parent, so when a parent and its child are both called
        // "A", the child gets the name and the parent fails here.
        if (!ids.insert(id).second) Engine::ThrowAt(At("'" + name + "'"), "the name is used twice in the file");
        const Engine::TypeInfo& type = *Kind(kindKey);
        Engine::Json fields = Engine::Json::object();
        for (auto it = entry.begin(); it != entry.end(); ++it)
            if (it.key() != kindKey && !skip.count(it.key())) fields[it.key()] = it.value();
        Engine::PlainReadContext ctx(path + ": '" + name + "' (" + kindKey + ")", &assets);
        Engine::ReadFields(type, type.objectToSelf(&made), fields, ctx);
        made.SetName(name);
        // shared_from_this needs `made` to be owned by a shared_ptr already; the callers ensure it
        // by using Create or make_shared.
        if (!root) assets.Add(path + "#" + id, std::dynamic_pointer_cast<Engine::Asset>(made.shared_from_this()));
    }

    template <class T>
    std::shared_ptr<T> Create(const std::string& kindKey) {
        return std::dynamic_pointer_cast<T>(Kind(kindKey)->create());
    }

    template <class T>
    std::shared_ptr<T> Shared(const Engine::Json& entry, const std::string& where) {
        const std::string file = entry.get<std::string>();
        std::shared_ptr<Engine::Asset> asset;
        try {
            asset = assets.Load(file);
        } catch (const Engine::ContentError& e) {
            // Rethrown with the referring entry in front, so the message gives both the place of
            // the reference and the trouble in the loaded file.
            Engine::ThrowAt(At(where), e.what());
        }
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (!typed) Engine::ThrowAt(At(where), "'" + file + "' is not a " + registry.Find<T>()->name);
        return typed;
    }

    std::shared_ptr<Decision> ReadDecision(const Engine::Json& entry, const std::string& where) {
        if (entry.is_string()) return Shared<Decision>(entry, where);
        if (!entry.is_object()) Engine::ThrowExpected(At(where), "a decision ({\"IsAt\": \"<name>\", ...}) or an asset path", entry);
        const std::string kind = KindKey(entry, *registry.Find<Decision>(), where);
        const std::string name = entry[kind].get<std::string>();
        auto decision = Create<Decision>(kind);
        Fill(*decision, entry, kind, {}, name, name, false);
        decision->OnAfterLoad();
        return decision;
    }

    std::shared_ptr<Node> ReadNode(const Engine::Json& entry, const std::string& where, bool root) {
        // The root cannot be a path: a string there falls through to the error below.
        if (entry.is_string() && !root) return Shared<Node>(entry, where);
        if (!entry.is_object()) Engine::ThrowExpected(At(where), "a node ({\"Sequence\": \"<name>\", ...}) or an asset path", entry);
        const Engine::TypeInfo& actionType = *registry.Find<AI::Action>();
        bool isAction = false;
        // Decided before KindKey runs, because it chooses the base type to look for. An action
        // type that cannot be created does not count, so a node may have a field whose key is the
        // name of such a type.
        for (auto it = entry.begin(); it != entry.end(); ++it)
            if (const Engine::TypeInfo* t = Kind(it.key()); t && t->create && t->IsA(actionType)) isAction = true;
        const std::string kind = KindKey(entry, isAction ? actionType : *registry.Find<Node>(), where);
        const std::string name = entry[kind].get<std::string>();
        if (isAction) return ActionLeaf(entry, kind, name, root);

        Engine::NamedPlace place = At("'" + name + "'");
        std::vector<Engine::Ref<Decision>> decisions;
        if (const Engine::Json* list = OptionalKey(entry, kDecisions, Engine::JsonKind::List, "a list of decisions", place))
            for (std::size_t i = 0; i < list->size(); ++i)
                decisions.emplace_back(ReadDecision((*list)[i], "'" + name + "' if [" + std::to_string(i) + "]"));
        std::vector<Engine::Ref<Node>> children;
        if (const Engine::Json* list = OptionalKey(entry, kChildren, Engine::JsonKind::List, "a list of entries", place))
            for (std::size_t i = 0; i < list->size(); ++i)
                children.emplace_back(ReadNode((*list)[i], "'" + name + "' children [" + std::to_string(i) + "]", false));
        std::shared_ptr<Node> node;
        // An inverter keeps its child in a private member set by its constructor, not in Children,
        // so it cannot go through Create, and the count is checked before children[0] is used.
        if (Kind(kind)->IsA(*registry.Find<Inverter>())) {
            if (children.size() != 1)
                Engine::ThrowAt(At("'" + name + "' (" + kind + ")"),
                     "needs exactly one entry under \"children\", found " + std::to_string(children.size()));
            node = std::make_shared<Inverter>(children[0]);  // its child is given at construction
            registry.Stamp(*node);
        } else {
            node = Create<Node>(kind);
            node->Children = std::move(children);
        }
        Fill(*node, entry, kind, {kDecisions, kChildren}, name, name, root);
        node->Decisions = std::move(decisions);
        // Comes last, because the check for empty list entries needs Decisions and Children in
        // place.
        node->OnAfterLoad();
        return node;
    }

    /// An action entry: the action ("<file>#<name>.action") and an action node of the entry's name that runs it.
    std::shared_ptr<Node> ActionLeaf(const Engine::Json& entry, const std::string& kind, const std::string& name,
                                 bool root) {
        auto action = Create<AI::Action>(kind);
        // For an entry "Walk" the action takes the id "Walk.action" and the node below takes
        // "Walk", so both fit among the unique ids although the two objects carry the same name.
        // The action is stored even when its node is the root, as `root` is passed as false here.
        Fill(*action, entry, kind, {}, name, name + ".action", false);
        action->OnAfterLoad();
        auto node = std::make_shared<ActionNode>(Engine::Ref<AI::Action>(action));
        registry.Stamp(*node);
        node->SetName(name);
        if (!ids.insert(name).second) Engine::ThrowAt(At("'" + name + "'"), "the name is used twice in the file");
        if (!root) assets.Add(path + "#" + name, node);
        return node;
    }

    Engine::AssetDatabase& assets;
    const Engine::TypeRegistry& registry;
    std::string path;
    std::set<std::string> ids;  ///< Names (and action names) taken in the file.
};

}  // namespace

std::shared_ptr<Engine::Asset> ReadTreeFile(const std::filesystem::path& file, Engine::AssetDatabase& assets) {
    return TreeReader(file, assets).Read(file);
}

}  // namespace Quillfen::AI

namespace Quillfen {

void RegisterAILoaders(Engine::AssetDatabase& assets) {
    assets.RegisterLoader(AI::kTreeFileExtension, [](const std::filesystem::path& file, Engine::AssetDatabase& db) {
        return AI::ReadTreeFile(file, db);
    });
}

}  // namespace Quillfen
