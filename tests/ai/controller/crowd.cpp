// The crowd's grid finds an NPC's neighbours by cell, across cell borders,
// never itself, only the live and active, as they stood this frame; and a
// crowd of followers round a standing player settles, then follows her again.
#include "ai/controller/crowd.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "player/character_movement.h"
#include "tests/ai/npc_world.h"

namespace {

using Engine::Vector3;
using Quillfen::AI::Crowd;

std::vector<std::string> Near(Crowd& crowd, std::int64_t frame, const Engine::GameObject& self, Vector3 at) {
    std::vector<std::string> names;
    crowd.ForEachNear(frame, self, at, crowd.cellSize(), [&](Engine::GameObject& o) { names.push_back(o.Name()); });
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Crowd, FindsTheMembersInTheCellsRoundAPointAndNeverItself) {
    QuillfenTest::NpcWorld field;
    Crowd crowd(1.5f);
    auto member = [&](const char* name, Vector3 at) -> Engine::GameObject& {
        Engine::GameObject& o = field.world.CreateGameObject(name);
        o.placement().SetPosition(at);
        crowd.Join(o);
        return o;
    };
    Engine::GameObject& self = member("Self", {0.1f, 0, 0.1f});
    member("Beside", {-0.2f, 0, 0.3f});              // the next cell over, to the west
    member("AcrossTheCorner", {1.6f, 0, 1.6f});      // diagonally one cell away
    member("TwoCellsOff", {3.2f, 0, 0});             // beyond the cells round it
    Engine::GameObject& away = member("Away", {0, 0, -1.2f});
    Engine::GameObject& gone = member("Gone", {0.5f, 0, 0.5f});
    away.SetActive(false);
    field.world.Destroy(gone);
    field.world.Step(0.02f);
    EXPECT_EQ(Near(crowd, 1, self, self.placement().position()),
              (std::vector<std::string>{"AcrossTheCorner", "Beside"}));
    EXPECT_EQ(crowd.size(), 5u) << "a destroyed member drops out at the rebuild";

    // the grid is of this frame's places: moved, a member is found where it went from the next frame
    field.world.Find("TwoCellsOff")->placement().SetPosition({1.0f, 0, -0.5f});
    EXPECT_EQ(Near(crowd, 1, self, self.placement().position()), (std::vector<std::string>{"AcrossTheCorner", "Beside"}));
    EXPECT_EQ(Near(crowd, 2, self, self.placement().position()),
              (std::vector<std::string>{"AcrossTheCorner", "Beside", "TwoCellsOff"}));
    EXPECT_EQ(crowd.size(), 5u);
}

TEST(Crowd, FollowersRoundAStandingPlayerSettleAndFollowHerWhenSheWalksOn) {
    QuillfenTest::NpcWorld field;
    Engine::GameObject& player = field.AddPlayer({-8, 0, 4});  // west of the field's wall
    auto& walk = player.AddComponent<Quillfen::Player::CharacterMovement>();
    walk.MovementSpeed.Constant = 2.4f;
    walk.RotationSpeed.Constant = 7;
    walk.waypointDeadzone = 0.2f;
    std::vector<std::unique_ptr<QuillfenTest::FollowTree>> trees;
    std::vector<Quillfen::AI::AIController*> npcs;
    for (int i = 0; i < 40; ++i) {
        trees.push_back(std::make_unique<QuillfenTest::FollowTree>());
        const float x = -18 + 0.9f * static_cast<float>(i % 10), z = -12 + 1.2f * static_cast<float>(i / 10);
        npcs.push_back(&field.AddNpc("Npc" + std::to_string(i), {x, 0, z}, trees.back()->root, field.NewContext("Npc")));
    }
    auto walkingShare = [&](int frames) {
        int walking = 0;
        for (int f = 0; f < frames; ++f) {
            field.world.Step(1.0f / 60);
            for (const auto* npc : npcs) walking += npc->playerMovement->IsMoving;
        }
        return static_cast<float>(walking) / static_cast<float>(frames * static_cast<int>(npcs.size()));
    };
    walkingShare(60 * 15);  // they gather round her
    EXPECT_LT(walkingShare(60 * 2), 0.15f) << "the crowd settles";
    float closest = 1e9f;
    for (std::size_t a = 0; a < npcs.size(); ++a)
        for (std::size_t b = a + 1; b < npcs.size(); ++b) {
            const Vector3 d = npcs[a]->position() - npcs[b]->position();
            closest = std::min(closest, std::hypot(d.x, d.z));
        }
    EXPECT_GT(closest, 0.45f) << "settled, they still keep (most of) their space";

    // she walks off: the settled ones get room again and follow
    walk.CalculatePath(Vector3(-6, 0, -12));
    walkingShare(60 * 14);
    float mean = 0;
    for (const auto* npc : npcs) mean += glm::distance(npc->position(), player.placement().position());
    mean /= static_cast<float>(npcs.size());
    EXPECT_LT(mean, 6.0f) << "the crowd came along";
}

}  // namespace
