#include "engine/content/content_error.h"
#include "engine/content/json_file.h"
#include "engine/core/world.h"

namespace Engine {

Manifest Manifest::Load(const std::filesystem::path& contentRoot) {
    const std::string file = "manifest.json";
    const Json doc = ReadJsonFile(contentRoot / file, file);
    if (!doc.is_object()) throw ContentError(file + ": expected {\"scenes\": [..], \"firstScene\": .., \"resources\": {..}}");
    Manifest m;
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "scenes" && it.key() != "firstScene" && it.key() != "resources")
            throw ContentError(file + ": unknown key '" + it.key() + "' (expected scenes, firstScene, resources)");
    if (!doc.contains("scenes") || !doc["scenes"].is_array())
        throw ContentError(file + ": field 'scenes': expected a list of scenes");
    const Json& scenes = doc["scenes"];
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const Json& s = scenes[i];
        const std::string where = file + ", field 'scenes[" + std::to_string(i) + "]'";
        std::string name, path;
        if (s.is_string()) {
            name = s.get<std::string>();
            path = "scenes/" + name + ".scene";
        } else if (s.is_object() && s.contains("name") && s["name"].is_string() &&
                   (!s.contains("path") || s["path"].is_string())) {
            name = s["name"].get<std::string>();
            path = s.contains("path") ? s["path"].get<std::string>() : "scenes/" + name + ".scene";
        } else {
            throw ContentError(where + ": expected a scene name or {\"name\": .., \"path\": ..}, found " + s.dump());
        }
        for (const std::string& known : m.scenes)
            if (known == name) throw ContentError(where + ": scene '" + name + "' is listed twice");
        m.scenes.push_back(name);
        m.scenePaths.push_back(path);
    }
    if (doc.contains("firstScene")) {
        if (!doc["firstScene"].is_string()) throw ContentError(file + ", field 'firstScene': expected a scene name");
        m.firstScene = doc["firstScene"].get<std::string>();
        bool listed = false;
        for (const std::string& s : m.scenes) listed = listed || s == m.firstScene;
        if (!listed) throw ContentError(file + ", field 'firstScene': scene '" + m.firstScene + "' is not in 'scenes'");
    } else if (!m.scenes.empty()) {
        m.firstScene = m.scenes.front();
    }
    if (doc.contains("resources")) {
        const Json& r = doc["resources"];
        if (!r.is_object()) throw ContentError(file + ", field 'resources': expected {\"Name\": \"assets/path.asset\", ..}");
        for (auto it = r.begin(); it != r.end(); ++it) {
            if (!it.value().is_string())
                throw ContentError(file + ", field 'resources." + it.key() + "': expected an asset path");
            m.resources.emplace_back(it.key(), it.value().get<std::string>());
        }
    }
    return m;
}

}  // namespace Engine
