// The dialogue's variable storage lives in the game scene from the start, so
// the six survival values and the child's traits go into the save and come
// back when the scene starts again, instead of starting full.
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "core/data/float_variable.h"
#include "core/data/string_variable.h"
#include "engine/dialogue/script_player.h"
#include "tests/e2e/game_run.h"

namespace {

Quillfen::Data::FloatVariable& Value(QuillfenTest::GameRun& run, const std::string& name) {
    return *run.world().assets().Load<Quillfen::Data::FloatVariable>("assets/game/" + name + ".asset");
}

TEST(SurvivalValuesSaved, TheValuesAndTraitsOfASaveAreThoseTheSceneStartsAgainWith) {
    QuillfenTest::GameRun run(QuillfenTest::ShippedContent());
    run.Frames(10);
    ASSERT_TRUE(run.Object("Dialogue").FindComponent<Engine::Dialogue::ScriptPlayer>());
    const std::map<std::string, float> set = {{"PlayerHealth", 71}, {"PlayerStamina", 52.5f}, {"PlayerMoral", 33},
                                              {"KidHealth", 64}, {"KidStamina", 18}, {"KidMoral", 47},
                                              {"KidAggressive", 1}, {"KidAnalytical", 3}, {"KidPlayful", 2}};
    for (const auto& [name, v] : set) Value(run, name).Value = v;
    run.Tap(run.WidgetCentre("Save Button"));
    const nlohmann::json document = nlohmann::json::parse(run.SavedText("Auto"));
    std::map<std::string, std::string> records;
    for (const auto& r : document.at("Data")) records[r.at("Key").get<std::string>()] = r.at("Value").get<std::string>();
    EXPECT_EQ(records["$kid_stamina"], "18");
    EXPECT_EQ(records["$analytical"], "3");
    EXPECT_EQ(records.count("YarnFloats"), 1u);
    EXPECT_EQ(records.count("VisitedNodes"), 1u);
    const std::map<std::string, float> saved = [&] {
        std::map<std::string, float> now;
        for (const auto& [name, v] : set) now[name] = Value(run, name).Value;
        return now;
    }();

    // a new run would start every value from its authored start: full health, no traits
    for (const auto& [name, v] : set) Value(run, name).Value = Value(run, name).InitialValue;
    run.world().LoadScene("Game");
    run.Frame();
    for (const auto& [name, v] : saved) EXPECT_EQ(Value(run, name).Value, v) << name;
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}

}  // namespace
