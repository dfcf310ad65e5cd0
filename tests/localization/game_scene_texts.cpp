// The shipped game scene writes no text of its own: every text widget is
// filled at run time, by a translated label or by the component that owns it
// (the hint queue, the bag's message box).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/content/json_file.h"

namespace {

TEST(GameScene, EveryTextWidgetIsEmptyAsAuthored) {
    const auto scene = std::filesystem::path(QF_SOURCE_DIR) / "content/scenes/Game.scene";
    const Engine::Json doc = Engine::ReadJsonFile(scene, "scenes/Game.scene");
    std::set<std::string> written;
    int widgets = 0;
    for (const Engine::Json& object : doc.at("objects"))
        for (const Engine::Json& component : object.at("components")) {
            if (component.at("type") != "Engine.UI.Text") continue;
            ++widgets;
            const Engine::Json& fields = component.at("fields");
            if (fields.contains("Text") && !fields.at("Text").get<std::string>().empty())
                written.insert(object.at("name").get<std::string>());
        }
    EXPECT_GT(widgets, 10);
    EXPECT_TRUE(written.empty()) << "objects with a literal text: " << *written.begin();
}

}  // namespace
