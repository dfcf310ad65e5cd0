/*
 * Turns manifest.json under the content root into a Manifest: the scene names with their paths,
 * the scene to start with and the named resources. Scenes are read first, because firstScene is
 * checked against them or defaults to the first of them. Paths pass the same content-path check
 * whether written out or derived from a name. The Manifest is returned only when the whole
 * document has been accepted.
 */
#include "engine/asset/asset_database.h"
#include "engine/content/content_reader.h"
#include "engine/reflect/plain_read_context.h"
#include "engine/core/world.h"

namespace Engine {

Manifest Manifest::Load(const std::filesystem::path& contentRoot) {
    const std::string file = "manifest.json";
    const Json doc = ReadJsonFile(contentRoot / file, file);
    PlainReadContext ctx(file);
    ReadDocumentKeys(doc, "{\"scenes\": [..], \"firstScene\": .., \"resources\": {..}}", {"scenes", "firstScene", "resources"}, ctx);
    Manifest m;
    const Json& scenes = RequiredKey(doc, "scenes", JsonKind::List, "a list of scenes", ctx);
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const Json& s = scenes[i];
        FieldScope entry(ctx, "scenes[" + std::to_string(i) + "]");
        std::string name, path;
        // The short form derives the path: "Game" becomes "scenes/Game.scene". The object form
        // does the same when it has no path.
        if (s.is_string()) {
            name = s.get<std::string>();
            path = "scenes/" + name + ".scene";
        } else if (s.is_object() && s.contains("name") && s["name"].is_string() &&
                   (!s.contains("path") || s["path"].is_string())) {
            RefuseUnknownKeys(s, {"name", "path"}, ctx);
            name = s["name"].get<std::string>();
            path = s.contains("path") ? s["path"].get<std::string>() : "scenes/" + name + ".scene";
        } else {
            ThrowExpected(ctx, "a scene name or {\"name\": .., \"path\": ..}", s);
        }
        if (const std::string problem = AssetDatabase::ContentPathProblem(path); !problem.empty())
            ThrowAt(ctx, "scene path '" + path + "' " + problem);
        for (const std::string& known : m.scenes)
            if (known == name) ThrowAt(ctx, "scene '" + name + "' is listed twice");
        // Both lists grow together, so a scene's name and path share one index.
        m.scenes.push_back(name);
        m.scenePaths.push_back(path);
    }
    if (const Json* first = OptionalKey(doc, "firstScene", JsonKind::Text, "a scene name", ctx)) {
        m.firstScene = first->get<std::string>();
        bool listed = false;
        for (const std::string& s : m.scenes) listed = listed || s == m.firstScene;
        FieldScope field(ctx, "firstScene");
        if (!listed) ThrowAt(ctx, "scene '" + m.firstScene + "' is not in 'scenes'");
    } else if (!m.scenes.empty()) {
        m.firstScene = m.scenes.front();
    }
    if (const Json* resources = OptionalKey(doc, "resources", JsonKind::Object, "{\"Name\": \"assets/path.asset\", ..}", ctx)) {
        FieldScope field(ctx, "resources");
        for (auto it = resources->begin(); it != resources->end(); ++it) {
            // The key is known to exist, so this lookup serves to check that its value is text.
            std::string path = RequiredKey(*resources, it.key(), JsonKind::Text, "an asset path", ctx).get<std::string>();
            if (const std::string problem = AssetDatabase::ContentPathProblem(path); !problem.empty()) {
                // Opened only on failure, so that the error is reported under the resource's own
                // key.
                FieldScope resource(ctx, it.key());
                ThrowAt(ctx, "asset path '" + path + "' " + problem);
            }
            m.resources.emplace_back(it.key(), std::move(path));
        }
    }
    return m;
}

}  // namespace Engine
