/*
 * Moves two objects apart and together and writes down, frame by frame, which of two events the
 * invoker raised. Each case builds a new world, sets the invoker up while it is inactive and then
 * switches it on, so the first distance already counts as a frame. The result is a string with one
 * character per frame, compared with the expected one.
 */
#include "core/invokers/proximity_event_invoker.h"

#include <gtest/gtest.h>

#include "tests/core/core_test.h"

namespace {

using namespace Quillfen;

TEST(CoreProximityEventInvoker, RaisesOncePerCrossing) {
    struct Case {
        const char* what;
        std::vector<float> distances;  ///< Of the two objects, frame by frame.
        std::string expected;          ///< Per frame: '-' nothing, 'I' InRange, 'O' OutOfRange.
    };
    // The limit is 5 and belongs to the outside: in the first case going from 4 to 5 raises
    // OutOfRange, and going on to 6 raises nothing more.
    const Case cases[] = {
        {"in, stay, at the limit, out", {6, 4, 4, 5, 6}, "-I-O-"},
        {"starting in range raises in the first frame", {1, 1, 9}, "I-O"},
        {"never in range", {5, 7, 5}, "---"},
        {"every frame a crossing", {4, 6, 4, 6}, "IOIO"},
    };
    for (const Case& c : cases) {
        CoreTest::CoreWorld w;
        auto inRange = CoreTest::MakeAsset<Events::GameEvent>("InRange");
        auto outOfRange = CoreTest::MakeAsset<Events::GameEvent>("OutOfRange");
        CoreTest::CountingListener in, out;
        inRange->Listeners.push_back(&in);
        outOfRange->Listeners.push_back(&out);
        Engine::GameObject& a = w.world.CreateGameObject("A");
        Engine::GameObject& b = w.world.CreateGameObject("B");
        // Away from the origin, so that a distance measured from the origin instead of between the
        // objects would give other results.
        a.placement().SetPosition({1, 2, 3});
        auto distance = CoreTest::MakeAsset<Data::FloatVariable>("Range");
        distance->Value = 5;
        auto& invoker = w.Inactive("Invoker").AddComponent<Events::ProximityEventInvoker>();
        invoker.InRange = inRange;
        invoker.OutOfRange = outOfRange;
        invoker.ObjectA.Constant = &a;
        invoker.ObjectB.Constant = &b;
        invoker.Distance.Variable = distance;
        invoker.Distance.UseVariable = true;
        invoker.entity()->SetActive(true);
        std::string seen;
        for (float d : c.distances) {
            b.placement().SetPosition(Engine::Vector3(1, 2, 3) + Engine::Vector3(0, 0, d));
            // Packs both counts into one number: a rise of 10 is one InRange, a rise of 1 is one
            // OutOfRange. Both in the same frame would be 11 and show as '?'.
            const int before = in.count * 10 + out.count;
            w.world.Step(0.02f);
            const int after = in.count * 10 + out.count;
            seen += after == before ? '-' : after - before == 10 ? 'I' : after - before == 1 ? 'O' : '?';
        }
        EXPECT_EQ(seen, c.expected) << c.what;
    }
}

}  // namespace
