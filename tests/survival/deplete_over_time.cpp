/*
 * Tests how DepleteOverTime drains the six values of mother and child frame by frame. Each test
 * sets its starting values, calls Start with the rates, passes the cool-down frames in which
 * nothing may change, and then counts single frames. The order inside a frame matters throughout:
 * a value that ran out is noticed in the following frame, set back to 0 and drained again, so it
 * settles one frame's loss below zero. Listeners write down the events and also whether the
 * component was still enabled when each was raised.
 */
#include "survival/deplete_over_time.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "tests/survival/survival_fixture.h"

namespace {

using QuillfenTest::kCoolDownFrames;
using QuillfenTest::kFrame;
using Quillfen::UI::DepleteOverTime;
using Strings = std::vector<std::string>;

/// Calls `onRaise` when its event is raised.
class Probe final : public Quillfen::Events::IEventListener {
public:
    explicit Probe(std::function<void()> onRaise) : onRaise(std::move(onRaise)) {}
    void OnEventRaised() override { onRaise(); }

private:
    std::function<void()> onRaise;
};

Quillfen::Data::FloatReference Rate(float perSecond) {
    Quillfen::Data::FloatReference r;
    r.Constant = perSecond;
    return r;
}

/// Drain rates per second.
struct Rates {
    // The order is health, moral, stamina for each person, while Six lists stamina before moral.
    // Keep this in mind when matching the braces passed to Start with expected values.
    float playerHealth = 0, playerMoral = 0, playerStamina = 0, kidHealth = 0, kidMoral = 0, kidStamina = 0;
};

class Depletion : public testing::Test {
protected:
    // The label depends on whether the component is enabled at that moment, so a wrong order shows
    // up as a different text: die must come before the switch-off, playerDie and kidDie after it.
    // These probes read `drain`, which is null until Start has returned.
    Depletion()
        : die(std::make_shared<Quillfen::Events::GameEvent>()),
          playerDie(std::make_shared<Quillfen::Events::GameEvent>()),
          kidDie(std::make_shared<Quillfen::Events::GameEvent>()),
          complain(std::make_shared<Quillfen::Events::GameEvent>()),
          dieProbe([this] { raised.push_back(drain->enabled() ? "die" : "die after disabling"); }),
          playerDieProbe([this] { raised.push_back(drain->enabled() ? "playerDie while enabled" : "playerDie"); }),
          kidDieProbe([this] { raised.push_back(drain->enabled() ? "kidDie while enabled" : "kidDie"); }),
          complainProbe([this] { raised.push_back("complain"); }) {
        die->Listeners.push_back(&dieProbe);
        playerDie->Listeners.push_back(&playerDieProbe);
        kidDie->Listeners.push_back(&kidDieProbe);
        complain->Listeners.push_back(&complainProbe);
    }

    // Set the starting values before or after this call, but before the first draining frame. The
    // component works on the same value objects, so later changes through `values` reach it too.
    DepleteOverTime& Start(const Rates& rates) {
        drain = &world.Add<DepleteOverTime>("Stats", [&](DepleteOverTime& d) {
            values.AssignTo(d);
            d.DieEvent = die;
            d.PlayerDieEvent = playerDie;
            d.KidDieEvent = kidDie;
            d.ComplainEvent = complain;
            d.PlayerLoseHealthPerSec = Rate(rates.playerHealth);
            d.PlayerLoseMoralPerSec = Rate(rates.playerMoral);
            d.PlayerLoseStaminaPerSec = Rate(rates.playerStamina);
            d.KidLoseHealthPerSec = Rate(rates.kidHealth);
            d.KidLoseMoralPerSec = Rate(rates.kidMoral);
            d.KidLoseStaminaPerSec = Rate(rates.kidStamina);
        });
        return *drain;
    }

    std::vector<float> Six() const {
        return {values.PlayerHealth->Value, values.PlayerStamina->Value, values.PlayerMoral->Value,
                values.KidHealth->Value,    values.KidStamina->Value,    values.KidMoral->Value};
    }

    QuillfenTest::SurvivalValues values;
    QuillfenTest::SurvivalWorld world;
    std::shared_ptr<Quillfen::Events::GameEvent> die, playerDie, kidDie, complain;
    Strings raised;
    DepleteOverTime* drain = nullptr;

private:
    Probe dieProbe, playerDieProbe, kidDieProbe, complainProbe;
};

TEST_F(Depletion, NothingDrainsForThreeSecondsAfterEachActivation) {
    values.PlayerStamina->Value = 0;  // exhausted: health would drain at once
    values.KidMoral->Value = 0;       // used up: the complaint would come at once
    // At 1000 per second health loses 250 a frame, so a billion keeps both alive and no death
    // switches the component off during the test.
    values.PlayerHealth->Value = 1e9f;
    values.KidHealth->Value = 1e9f;
    DepleteOverTime& d = Start({1000, 1000, 1000, 1000, 1000, 1000});
    const std::vector<float> before = Six();

    world.Frames(kCoolDownFrames);
    EXPECT_EQ(Six(), before);
    EXPECT_TRUE(raised.empty());

    world.Frames(1);
    EXPECT_NE(Six(), before);

    // Enabling again starts a new cool-down, so the values must hold still for the same number of
    // frames as the first time.
    d.SetEnabled(false);
    d.SetEnabled(true);
    const std::vector<float> again = Six();
    world.Frames(kCoolDownFrames);
    EXPECT_EQ(Six(), again);
    world.Frames(1);
    EXPECT_NE(Six(), again);
}

TEST_F(Depletion, ValuesDrainAtTheirRatesTimesTheFrameTime) {
    // Two draining frames of 0.25 s: the mother's stamina falls by 2 * 4 * 0.25 = 2 to 8 and her
    // morale by 1 to 9. Health stays at 10 despite its rate, because stamina hasn't run out. These
    // results are exact in binary, so plain equality works.
    Start({1, 2, 4, 1, 0.5f, 3});
    world.Frames(kCoolDownFrames + 2);
    EXPECT_EQ(Six(), (std::vector<float>{10, 10 - 2 * 4 * kFrame, 10 - 2 * 2 * kFrame, 10, 10 - 2 * 3 * kFrame,
                                         10 - 2 * 0.5f * kFrame}));
}

struct ExhaustionCase {
    const char* name;
    bool mother;  ///< The mother's stamina runs out, else the child's.
};

void PrintTo(const ExhaustionCase& c, std::ostream* os) { *os << c.name; }

class Exhaustion : public Depletion, public testing::WithParamInterface<ExhaustionCase> {};

TEST_P(Exhaustion, HealthTakesOverInTheFrameStaminaIsSetToZero) {
    auto& stamina = GetParam().mother ? values.PlayerStamina : values.KidStamina;
    auto& health = GetParam().mother ? values.PlayerHealth : values.KidHealth;
    stamina->Value = 0.01f;
    // Both people get the same rates, health 2 and stamina 1, so one set of expected numbers
    // serves either case.
    Start({2, 0, 1, 2, 0, 1});
    world.Frames(kCoolDownFrames);

    world.Frames(1);  // drains to about 0 or below; health is not touched yet
    EXPECT_LE(stamina->Value, 0.0f);
    // 0.01 - 0.25 = -0.24: the loss isn't clamped in the frame that causes it.
    EXPECT_FLOAT_EQ(stamina->Value, 0.01f - kFrame);
    EXPECT_EQ(health->Value, 10);

    world.Frames(1);  // set back to 0, health drains in the same frame, then stamina drains again
    EXPECT_FLOAT_EQ(health->Value, 10 - 2 * kFrame);
    EXPECT_FLOAT_EQ(stamina->Value, -kFrame);

    // From here on each frame repeats: stamina goes to 0 and back to -0.25, and health loses
    // another 0.5, now standing at 9.
    world.Frames(1);
    EXPECT_FLOAT_EQ(health->Value, 10 - 4 * kFrame);
    EXPECT_FLOAT_EQ(stamina->Value, -kFrame);
}

INSTANTIATE_TEST_SUITE_P(Depletion, Exhaustion,
                         testing::Values(ExhaustionCase{"Mother", true}, ExhaustionCase{"Child", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Depletion, TheChildComplainsOncePerComponentLife) {
    values.KidMoral->Value = 0.1f;
    DepleteOverTime& d = Start({0, 0, 0, 0, 1, 0});
    world.Frames(kCoolDownFrames + 1);  // 0.1 - 0.25: below 0, checked in the next frame
    EXPECT_TRUE(raised.empty());
    // The complaint comes a frame late: morale is found below 0, set to 0, and drained again to
    // -0.25.
    world.Frames(1);
    EXPECT_EQ(raised, Strings{"complain"});
    EXPECT_FLOAT_EQ(values.KidMoral->Value, -kFrame);

    values.KidMoral->Value = 0.5f;  // morale recovers and runs out again
    // Morale goes 0.5, 0.25, 0 and then below zero, so it runs out a second time within these four
    // frames and still raises nothing new.
    world.Frames(4);
    // Switching off and on doesn't make the complaint available again either.
    d.SetEnabled(false);
    d.SetEnabled(true);
    world.Frames(kCoolDownFrames + 4);
    EXPECT_EQ(raised, Strings{"complain"});
    EXPECT_FLOAT_EQ(values.KidMoral->Value, -kFrame);
}

TEST_F(Depletion, TheMothersMoraleStopsAtZeroWithoutAComplaint) {
    values.PlayerMoral->Value = 0.1f;
    Start({0, 1, 0, 0, 0, 0});
    // 0.1 falls to -0.15, then each of the next two frames resets to 0 and drains to -0.25, as for
    // the child but with no event.
    world.Frames(kCoolDownFrames + 3);
    EXPECT_FLOAT_EQ(values.PlayerMoral->Value, -kFrame);
    EXPECT_TRUE(raised.empty());
}

struct DeathCase {
    const char* name;
    float playerHealth;
    float kidHealth;
    Strings events;
};

void PrintTo(const DeathCase& c, std::ostream* os) { *os << c.name; }

class Death : public Depletion, public testing::WithParamInterface<DeathCase> {};

TEST_P(Death, RaisesDieThenDisablesThenNamesWhoDied) {
    const DeathCase& c = GetParam();
    // With stamina already used up, health drains in the very first frame after the cool-down.
    values.PlayerStamina->Value = 0;
    values.KidStamina->Value = 0;
    values.PlayerHealth->Value = c.playerHealth;
    values.KidHealth->Value = c.kidHealth;
    DepleteOverTime& d = Start({1, 1, 1, 1, 1, 1});
    world.Frames(kCoolDownFrames + 1);

    EXPECT_EQ(raised, c.events);
    EXPECT_FALSE(d.enabled());

    const std::vector<float> atDeath = Six();
    world.Frames(20);  // switched off: nothing changes any more, health stays below 0
    EXPECT_EQ(Six(), atDeath);
    EXPECT_EQ(raised, c.events);
}

// Each frame takes 0.25 from health: 0.1 ends at -0.15 and 0.25 at exactly 0, and both count as
// dead, while 5 survives. When both die in one frame, only the child's event follows die.
INSTANTIATE_TEST_SUITE_P(
    Depletion, Death,
    testing::Values(DeathCase{"Mother", 0.1f, 5, {"die", "playerDie"}}, DeathCase{"Child", 5, 0.1f, {"die", "kidDie"}},
                    DeathCase{"BothInOneFrame", 0.1f, 0.1f, {"die", "kidDie"}},
                    DeathCase{"ExactlyZero", 0.25f, 5, {"die", "playerDie"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Depletion, AHealthAlreadyAtZeroDiesInTheFirstDrainingFrame) {
    values.KidHealth->Value = 0;
    // All rates are 0, so the death comes from checking the value and not from a loss. It still
    // waits for the cool-down to end.
    DepleteOverTime& d = Start({0, 0, 0, 0, 0, 0});
    world.Frames(kCoolDownFrames);
    EXPECT_TRUE(d.enabled());
    world.Frames(1);
    EXPECT_EQ(raised, (Strings{"die", "kidDie"}));
}

TEST_F(Depletion, AMissingValueSwitchesTheDrainOffWithAnError) {
    Engine::CapturingLogSink log;
    // Added without Start, which would assign all six values; here only the two healths are set.
    DepleteOverTime& d = world.Add<DepleteOverTime>("Stats", [&](DepleteOverTime& c) {
        c.KidHealth = values.KidHealth;
        c.PlayerHealth = values.PlayerHealth;
    });
    world.Frames(kCoolDownFrames + 2);
    EXPECT_FALSE(d.enabled());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "field 'KidStamina' is not set"));
    // Health is set and unchanged: the component switched itself off before draining anything.
    EXPECT_EQ(values.KidHealth->Value, 10);
}

}  // namespace
