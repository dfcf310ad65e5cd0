// The HUD's save button writes the "Auto" save; the scene, started again,
// restores the mother and the camera from it before her first step.
#include <algorithm>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "tests/e2e/game_run.h"

namespace {

using Engine::Vector3;

/// The keys of a save document, in document order.
std::vector<std::string> Keys(const std::string& document) {
    std::vector<std::string> keys;
    const nlohmann::json parsed = nlohmann::json::parse(document);
    for (const auto& record : parsed.at("Data")) keys.push_back(record.at("Key").get<std::string>());
    return keys;
}

bool Has(const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

TEST(SaveAndRestart, TheSavedWalkIsWhereTheSceneStartsAgain) {
    QuillfenTest::GameRun run(QuillfenTest::ShippedContent());
    run.Frames(10);
    Engine::GameObject& mother = run.Object("PlayerController");
    auto* camera = Engine::Camera::Main(run.world());
    const Vector3 start = mother.placement().position();

    // walk off a little way, let the camera catch up, and save
    const Vector3 there = camera->ToScreen(start + Vector3(-5, 0, -5));
    run.Tap({there.x, there.y});
    run.Frames(420);
    const Vector3 saved = mother.placement().position();
    const Engine::Quaternion savedTurn = mother.placement().rotation();
    const Vector3 savedCamera = Engine::Camera::Main(run.world())->placement().position();
    ASSERT_GT(glm::distance(saved, start), 3);
    EXPECT_EQ(run.SavedText("Auto"), "");
    run.Tap(run.WidgetCentre("Save Button"));
    const std::string document = run.SavedText("Auto");
    ASSERT_FALSE(document.empty());
    const auto keys = Keys(document);
    for (const char* key : {"PlayerController_position", "PlayerController_rotation", "PlayerCamera", "CameraOffset",
                            "PlayerInventoryID", "PlayerInventoryCount"})
        EXPECT_TRUE(Has(keys, key)) << key << " is not saved";

    // the scene again, as the start-again button loads it
    run.world().LoadScene("Game");
    run.Frame();
    Engine::GameObject& again = run.Object("PlayerController");
    EXPECT_NE(&again, &mother);
    EXPECT_LT(glm::distance(again.placement().position(), saved), 1e-4f);
    EXPECT_GT(std::abs(glm::dot(again.placement().rotation(), savedTurn)), 1 - 1e-5f);
    EXPECT_LT(glm::distance(Engine::Camera::Main(run.world())->placement().position(), savedCamera), 0.05f);
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}

}  // namespace
