// The game scene's people, headless: the child keeps close to her walking
// mother on the navigation mesh, and the villagers go round their patrols.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "ai/controller/ai_controller.h"
#include "engine/nav/nav_mesh.h"
#include "player/character_movement.h"
#include "tests/e2e/game_run.h"

namespace {

using Engine::Vector3;

float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

/// How far `p` lies from the navigation mesh, horizontally (large when no mesh point is near).
float OffMesh(const Engine::NavMesh& nav, Vector3 p) {
    Engine::NavPoint hit;
    if (!nav.SnapToMesh(p, 1.0f, Engine::kAllNavAreas, hit)) return 1e9f;
    return Flat(hit.position, p);
}

/// The mesh point 1.5 m beyond `at` on the line from `from`: a walk there runs through `at`.
bool PointBeyond(const Engine::NavMesh& nav, Vector3 from, Vector3 at, Vector3& beyond) {
    Vector3 away = at - from;
    away.y = 0;
    Engine::NavPoint hit;
    if (!nav.SnapToMesh(at + glm::normalize(away) * 1.5f, 1.0f, Engine::kAllNavAreas, hit)) return false;
    beyond = hit.position;
    return true;
}

TEST(Npcs, TheChildFollowsHerMotherAlongALongWalkAndTheVillagersCompleteTheirPatrols) {
    QuillfenTest::GameRun run(QuillfenTest::ShippedContent());
    run.Frames(2);
    const auto& nav = *run.world().GetSystem<Engine::NavMesh>();
    Engine::GameObject& mother = run.Object("PlayerController");
    Engine::GameObject& child = run.Object("Child");
    auto& walk = *mother.FindComponent<Quillfen::Player::CharacterMovement>();
    ASSERT_NE(child.FindComponent<Quillfen::AI::AIController>(), nullptr);

    struct Patrol {
        Quillfen::AI::AIController* controller;
        int lastIndex;
        int posts = 0;  ///< Posts chosen so far.
        float walked = 0;
        Vector3 last;
    };
    std::map<std::string, Patrol> patrols;
    for (const char* name : {"Farmer", "Carter"}) {
        auto* c = run.Object(name).FindComponent<Quillfen::AI::AIController>();
        ASSERT_NE(c, nullptr) << name;
        patrols[name] = {c, c->wayPointIndex, 0, 0, c->position()};
    }
    Engine::GameObject& herbwife = run.Object("Herbwife");
    const Vector3 home = herbwife.placement().position();
    int spots = 0;
    Vector3 lastSpot{0, 0, 0};

    float worstGap = 0, gapSum = 0, worstOffMesh = 0, worstVillagerOffMesh = 0, farthestFromHome = 0;
    float motherWalked = 0;
    int frames = 0;
    const Vector3 stops[] = {{-22, 2, -6}, {-2, 2, -31}, {14, 2, -12}, {-6, 2, 8}, {2, 2, 0}};
    auto frame = [&] {
        const Vector3 before = mother.placement().position();
        run.Frame();
        ++frames;
        motherWalked += Flat(before, mother.placement().position());
        const float gap = Flat(child.placement().position(), mother.placement().position());
        worstGap = std::max(worstGap, gap);
        gapSum += gap;
        worstOffMesh = std::max(worstOffMesh, OffMesh(nav, child.placement().position()));
        for (auto& [name, p] : patrols) {
            if (p.controller->wayPointIndex != p.lastIndex) ++p.posts;
            p.lastIndex = p.controller->wayPointIndex;
            p.walked += Flat(p.last, p.controller->position());
            p.last = p.controller->position();
            worstVillagerOffMesh = std::max(worstVillagerOffMesh, OffMesh(nav, p.last));
        }
        auto* herb = herbwife.FindComponent<Quillfen::AI::AIController>();
        if (const Vector3* spot = herb->context().Get<Vector3>("Spot"); spot && *spot != lastSpot) {
            ++spots;
            lastSpot = *spot;
        }
        farthestFromHome = std::max(farthestFromHome, Flat(herbwife.placement().position(), home));
        worstVillagerOffMesh = std::max(worstVillagerOffMesh, OffMesh(nav, herbwife.placement().position()));
    };
    for (const Vector3& stop : stops) {
        walk.CalculatePath(stop);
        ASSERT_TRUE(walk.IsMoving);
        for (int i = 0; i < 60 * 60 && walk.IsMoving; ++i) frame();
        for (int i = 0; i < 90; ++i) frame();  // she stops a moment; the child catches up
        EXPECT_LT(Flat(child.placement().position(), mother.placement().position()), 2.3f);
    }
    while (frames < 60 * 100) frame();  // the villagers' loops take longer than her walk

    std::printf("[ npcs ] mother walked %.1f m in %d frames; child gap worst %.2f m, mean %.2f m; "
                "child off the mesh at most %.3f m\n",
                motherWalked, frames, worstGap, gapSum / static_cast<float>(frames), worstOffMesh);
    for (const auto& [name, p] : patrols)
        std::printf("[ npcs ] %s: %d posts of %zu (%.1f loops), walked %.1f m\n", name.c_str(), p.posts,
                    p.controller->WayPoints.size(), static_cast<float>(p.posts) / p.controller->WayPoints.size(),
                    p.walked);
    std::printf("[ npcs ] Herbwife: %d spots, at most %.1f m from home; villagers off the mesh at most %.3f m\n",
                spots, farthestFromHome, worstVillagerOffMesh);

    EXPECT_GT(motherWalked, 100);
    EXPECT_LT(worstGap, 4.0f);
    EXPECT_LT(worstOffMesh, 0.05f);
    EXPECT_LT(worstVillagerOffMesh, 0.05f);
    for (const auto& [name, p] : patrols) EXPECT_GE(p.posts, 2 * static_cast<int>(p.controller->WayPoints.size())) << name;
    EXPECT_GE(spots, 5);
    EXPECT_LT(farthestFromHome, 6 + 2 + 1.5f);  // the radius, the sampling distance, her start beside home
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}

TEST(Npcs, TheMotherNeverWalksThroughHerChildOrAVillager) {
    // She is sent to a point straight beyond each of them, so her path runs
    // through where they stand or stroll; they give way instead.
    QuillfenTest::GameRun run(QuillfenTest::ShippedContent());
    run.Frames(150);  // the child has caught up and rests beside her
    const auto& nav = *run.world().GetSystem<Engine::NavMesh>();
    Engine::GameObject& mother = run.Object("PlayerController");
    auto& walk = *mother.FindComponent<Quillfen::Player::CharacterMovement>();
    for (const char* name : {"Child", "Herbwife"}) {
        Engine::GameObject& other = run.Object(name);
        Vector3 beyond;
        ASSERT_TRUE(PointBeyond(nav, mother.placement().position(), other.placement().position(), beyond)) << name;
        walk.CalculatePath(beyond);
        ASSERT_TRUE(walk.IsMoving) << name;
        float closest = 1e9f;
        for (int i = 0; i < 60 * 30 && walk.IsMoving; ++i) {
            run.Frame();
            closest = std::min(closest, Flat(mother.placement().position(), other.placement().position()));
        }
        EXPECT_FALSE(walk.IsMoving) << name << ": she did not arrive";
        EXPECT_GT(closest, 0.5f) << name;
        EXPECT_LT(OffMesh(nav, other.placement().position()), 0.05f) << name;
    }
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}

TEST(Npcs, NoTwoCharactersComeCloserThanTheirPersonalSpaceOverALongWalk) {
    // Her stops run past the Herbwife's garden with the child in tow, so the
    // child, the villagers and she keep meeting on the same paths.
    QuillfenTest::GameRun run(QuillfenTest::ShippedContent());
    run.Frames(2);
    auto& walk = *run.Object("PlayerController").FindComponent<Quillfen::Player::CharacterMovement>();
    const char* names[] = {"PlayerController", "Child", "Farmer", "Carter", "Herbwife"};
    std::vector<Engine::GameObject*> people;
    for (const char* name : names) people.push_back(&run.Object(name));
    float closest = 1e9f;
    std::string pair;
    auto frame = [&] {
        run.Frame();
        for (std::size_t a = 0; a < people.size(); ++a)
            for (std::size_t b = a + 1; b < people.size(); ++b)
                if (const float gap = Flat(people[a]->placement().position(), people[b]->placement().position());
                    gap < closest) {
                    closest = gap;
                    pair = std::string(names[a]) + " and " + names[b];
                }
    };
    const Vector3 stops[] = {{-10, 2, -14}, {-8, 2, -10}, {-12, 2, -16}, {-10, 2, -12}, {-6, 2, -14}, {-11, 2, -10}};
    for (int round = 0; round < 2; ++round)
        for (const Vector3& stop : stops) {
            walk.CalculatePath(stop);
            ASSERT_TRUE(walk.IsMoving);
            for (int i = 0; i < 60 * 30 && walk.IsMoving; ++i) frame();
            for (int i = 0; i < 60; ++i) frame();
        }
    std::printf("[ npcs ] closest two characters: %s, %.2f m\n", pair.c_str(), closest);
    const float space = run.Object("Child").FindComponent<Quillfen::AI::AIController>()->PersonalSpace;
    EXPECT_GT(closest, space - 0.1f) << pair;  // the mesh's nearest point may lie a little inward
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}

TEST(Npcs, OneInHerWayStepsAsideByWalkingInsteadOfSlidingWhileItStands) {
    // A character moved while its movement stands plays its standing clip
    // throughout: on screen it slides. Whoever she walks into must walk away.
    QuillfenTest::GameRun run(QuillfenTest::ShippedContent());
    run.Frames(150);  // the child has caught up and rests beside her
    const auto& nav = *run.world().GetSystem<Engine::NavMesh>();
    Engine::GameObject& mother = run.Object("PlayerController");
    auto& walk = *mother.FindComponent<Quillfen::Player::CharacterMovement>();
    for (const char* name : {"Child", "Herbwife"}) {
        Engine::GameObject& other = run.Object(name);
        const auto& steps = *other.FindComponent<Quillfen::Player::CharacterMovement>();
        Vector3 beyond;
        ASSERT_TRUE(PointBeyond(nav, mother.placement().position(), other.placement().position(), beyond)) << name;
        walk.CalculatePath(beyond);
        float slid = 0;
        for (int i = 0; i < 60 * 30 && walk.IsMoving; ++i) {
            const bool stoodBefore = !steps.IsMoving;
            const Vector3 before = other.placement().position();
            run.Frame();
            if (stoodBefore && !steps.IsMoving) slid += Flat(before, other.placement().position());
        }
        std::printf("[ npcs ] %s slid %.3f m while standing\n", name, slid);
        EXPECT_LT(slid, 0.05f) << name;
    }
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}

}  // namespace
