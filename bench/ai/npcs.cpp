// NPCs under behaviour trees, per NPC per frame:
// - 200 NPCs following a walking player on the field, and 200 patrolling posts
//   round a wall: tree evaluation, a path query per walking NPC (MoveAction
//   re-paths every frame) and the walk itself;
// - the tree evaluation alone, against the same decisions and actions called
//   from plain if statements in the same run (the cost of the tree itself).
// Each run also counts the heap allocations of its steady frames, and the
// walking runs the share of NPC frames spent walking (followers mostly rest
// beside the player once they have caught up; patrollers mostly walk).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/actions/choose_next_way_point.h"
#include "ai/actions/move_action.h"
#include "ai/actions/wait_action.h"
#include "ai/tree/sequence.h"
#include "ai/tree/behavior_tree.h"
#include "engine/core/alloc_counter.h"
#include "engine/core/world.h"
#include "player/character_movement.h"
#include "tests/ai/npc_world.h"

namespace {

using Engine::Vector3;
using Quillfen::AI::AIController;
using Quillfen::AI::NodeStates;

constexpr int kNpcs = 200;
constexpr float kDt = 1.0f / 60;

void BM_NpcsFollowingAndWalkingPerNpc(benchmark::State& state) {
    QuillfenTest::NpcWorld field;
    Engine::GameObject& player = field.AddPlayer({-12, 0, -12});
    auto& walk = player.AddComponent<Quillfen::Player::CharacterMovement>();
    walk.MovementSpeed.Constant = 2.4f;
    walk.RotationSpeed.Constant = 7;
    walk.waypointDeadzone = 0.2f;
    std::vector<std::unique_ptr<QuillfenTest::FollowTree>> trees;
    std::vector<AIController*> npcs;
    for (int i = 0; i < kNpcs; ++i) {
        trees.push_back(std::make_unique<QuillfenTest::FollowTree>());
        const float x = -18 + 0.9f * static_cast<float>(i % 40), z = -18 + 1.2f * static_cast<float>(i / 40);
        AIController& npc = field.AddNpc("Npc" + std::to_string(i), {x, 0, z}, trees.back()->root,
                                         field.NewContext("Npc"));
        npc.entity()->FindComponent<Quillfen::Player::CharacterMovement>()->MovementSpeed.Constant = 2.8f;
        npcs.push_back(&npc);
    }
    const Vector3 stops[] = {{-12, 0, 12}, {12, 0, 12}, {12, 0, -12}, {-12, 0, -12}};
    int leg = 0;
    auto frame = [&] {
        if (!walk.IsMoving) walk.CalculatePath(stops[leg++ % 4]);
        field.world.Step(kDt);
    };
    for (int i = 0; i < 120; ++i) frame();  // every name and room made once
    const Engine::AllocationCounter counter;
    std::int64_t frames = 0, walking = 0;
    for (auto _ : state) {
        frame();
        ++frames;
        state.PauseTiming();
        for (const AIController* npc : npcs) walking += npc->playerMovement->IsMoving;
        state.ResumeTiming();
    }
    state.counters["allocations_per_frame"] = static_cast<double>(counter.Count()) / static_cast<double>(frames);
    state.counters["walking_share"] = static_cast<double>(walking) / static_cast<double>(frames * kNpcs);
    state.SetItemsProcessed(state.iterations() * kNpcs);  // items: one NPC's frame
}
BENCHMARK(BM_NpcsFollowingAndWalkingPerNpc);

/// One patroller's tree, assets of its own: next post, walk there, a short pause.
struct PatrolTree {
    PatrolTree() {
        next->Target_ID = "Post";
        walk->Target_ID = "Post";
        walk->Offset = 0.8f;
        pause->Duration = 0.5f;
        for (Quillfen::AI::Action* a : std::initializer_list<Quillfen::AI::Action*>{next.get(), walk.get(), pause.get()})
            leaves.push_back(std::make_shared<Quillfen::AI::ActionNode>(Engine::Ref<Quillfen::AI::Action>(a)));
        root = std::make_shared<Quillfen::AI::Sequence>(std::vector<Engine::Ref<Quillfen::AI::Node>>{
            leaves[0].get(), leaves[1].get(), leaves[2].get()});
    }
    std::shared_ptr<Quillfen::AI::ChooseNextWayPoint> next = std::make_shared<Quillfen::AI::ChooseNextWayPoint>();
    std::shared_ptr<Quillfen::AI::MoveAction> walk = std::make_shared<Quillfen::AI::MoveAction>();
    std::shared_ptr<Quillfen::AI::WaitAction> pause = std::make_shared<Quillfen::AI::WaitAction>();
    std::vector<std::shared_ptr<Quillfen::AI::ActionNode>> leaves;
    std::shared_ptr<Quillfen::AI::Sequence> root;
};

void BM_NpcsPatrollingPerNpc(benchmark::State& state) {
    QuillfenTest::NpcWorld field;
    // posts on both sides of the wall: most legs walk round it
    std::vector<Engine::Ref<Engine::GameObject>> posts;
    for (const Vector3 p : {Vector3(-10, 0, -12), Vector3(10, 0, 12), Vector3(10, 0, -12), Vector3(-10, 0, 12)}) {
        Engine::GameObject& post = field.world.CreateGameObject("Post");
        post.placement().SetPosition(p);
        posts.emplace_back(&post);
    }
    std::vector<std::unique_ptr<PatrolTree>> trees;
    for (int i = 0; i < kNpcs; ++i) {
        trees.push_back(std::make_unique<PatrolTree>());
        const float x = -18 + 0.9f * static_cast<float>(i % 40), z = -18 + 1.2f * static_cast<float>(i / 40);
        AIController& npc = field.AddNpc("Npc" + std::to_string(i), {x < -1.5f || x > 1.5f ? x : 3, 0, z},
                                         trees.back()->root, field.NewContext("Npc"));
        npc.WayPoints = posts;
        npc.wayPointIndex = i % 4;
    }
    for (int i = 0; i < 120; ++i) field.world.Step(kDt);  // every name and room made once
    const Engine::AllocationCounter counter;
    int walking = 0;
    for (auto _ : state) {
        field.world.Step(kDt);
        state.PauseTiming();
        for (const auto& t : trees) walking += t->leaves[1]->NodeState() == NodeStates::Running;
        state.ResumeTiming();
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(counter.Count()) / static_cast<double>(state.iterations());
    state.counters["walking_share"] = static_cast<double>(walking) / static_cast<double>(state.iterations() * kNpcs);
    state.SetItemsProcessed(state.iterations() * kNpcs);  // items: one NPC's frame
}
BENCHMARK(BM_NpcsPatrollingPerNpc);

/// 200 standing NPCs, half of them near the player: the near ones wait, the far
/// ones move on to their next patrol post. No frame is
/// stepped: only the decisions and actions run.
class StandingNpcs {
public:
    StandingNpcs() {
        field.AddPlayer({0, 0, 0});
        for (int p = 0; p < 3; ++p) posts.emplace_back(&field.world.CreateGameObject("Post"));
        for (int i = 0; i < kNpcs; ++i) {
            auto tree = std::make_unique<QuillfenTest::FollowTree>();
            next.push_back(std::make_shared<Quillfen::AI::ChooseNextWayPoint>());
            next.back()->Target_ID = "Post";
            // the far branch chooses the next post instead of finding the player and walking
            auto leaf = std::make_shared<Quillfen::AI::ActionNode>(Engine::Ref<Quillfen::AI::Action>(next.back()));
            tree->catchUp->Children = {Engine::Ref<Quillfen::AI::Node>(leaf.get())};
            tree->keep.push_back(leaf);
            const float side = i % 2 ? 1.0f : 10.0f;
            AIController& npc = field.AddNpc("Npc" + std::to_string(i), {side, 0, 0.05f * static_cast<float>(i)},
                                             tree->root, field.NewContext("Npc"));
            npc.AIActive = false;  // evaluated by the benchmark, not the frame
            npc.WayPoints = posts;
            npcs.push_back(&npc);
            trees.push_back(std::move(tree));
        }
        field.world.Step(kDt);
        for (AIController* npc : npcs) npc->BehaviorTree.Evaluate(*npc);  // names made once
        RunPlain();
    }

    void RunTrees() {
        for (AIController* npc : npcs) benchmark::DoNotOptimize(npc->BehaviorTree.Evaluate(*npc));
    }

    /// The same tree as if statements: rest while near, else choose the next post.
    void RunPlain() {
        for (std::size_t i = 0; i < npcs.size(); ++i) {
            AIController& npc = *npcs[i];
            QuillfenTest::FollowTree& t = *trees[i];
            NodeStates r;
            if (t.isNear->Evaluate(npc, resting[i]) == NodeStates::Success) {
                r = t.rest->Act(npc, resting[i]);
                resting[i] = r == NodeStates::Running;
            } else {
                resting[i] = false;
                r = next[i]->Act(npc, false);
            }
            benchmark::DoNotOptimize(r);
        }
    }

    QuillfenTest::NpcWorld field;
    std::vector<Engine::Ref<Engine::GameObject>> posts;
    std::vector<std::unique_ptr<QuillfenTest::FollowTree>> trees;
    std::vector<std::shared_ptr<Quillfen::AI::ChooseNextWayPoint>> next;
    std::vector<AIController*> npcs;
    std::vector<bool> resting = std::vector<bool>(kNpcs, false);
};

template <bool kTree>
void BM_DecisionsPerNpc(benchmark::State& state) {
    StandingNpcs npcs;
    const Engine::AllocationCounter counter;
    for (auto _ : state) {
        if constexpr (kTree) npcs.RunTrees();
        else npcs.RunPlain();
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(counter.Count()) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kNpcs);
}
BENCHMARK(BM_DecisionsPerNpc<true>)->Name("BM_TreeEvaluationPerNpc");
BENCHMARK(BM_DecisionsPerNpc<false>)->Name("BM_SameDecisionsAsPlainIfsPerNpc");

}  // namespace

BENCHMARK_MAIN();
