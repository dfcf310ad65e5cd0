/*
 * Checks how six on-screen fills follow six survival values. Each screen test builds a
 * StatsScreen, changes values, runs a frame, then reads the fill amount or colour of the images
 * StatsUI drives. The fill comes from the value over its maximum, while the tint comes from the
 * value itself on a falling scale of limits, so the two are checked apart. The band tests skip the
 * frame and call CheckFill and ChangeColor directly, passing the band that the first returns on to
 * the second.
 */
#include "survival/stats_ui.h"

#include <array>
#include <ostream>

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "tests/survival/survival_fixture.h"

namespace {

using Quillfen::UI::StatsUI;

const Engine::Color kGreen{0, 1, 0, 1}, kYellow{1, 1, 0, 1}, kRed{1, 0, 0, 1};
// Each image starts in this colour. The scale colours have no blue and neither has a blend of
// them, so the 0.75 of blue shows that no tint was set.
const Engine::Color kUntouched{0.25f, 0.5f, 0.75f, 1};

void ExpectColor(const Engine::Color& actual, const Engine::Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

/// The six images and values on one object, with the green-yellow-red scale at 100, 50, 20.
struct StatsScreen {
    QuillfenTest::SurvivalWorld world;
    QuillfenTest::SurvivalValues values;
    std::array<Engine::UI::Image*, 6> images{};  ///< Mother's health, morale, stamina, child's the same.
    StatsUI* stats = nullptr;

    explicit StatsScreen(std::vector<StatsUI::ColorLimit> scale = {{100, kGreen}, {50, kYellow}, {20, kRed}}) {
        for (std::size_t i = 0; i < images.size(); ++i) {
            Engine::GameObject& o = world.world.CreateGameObject("Fill " + std::to_string(i));
            images[i] = &o.AddComponent<Engine::UI::Image>();
            images[i]->imageType = Engine::UI::ImageType::Filled;
            images[i]->color = kUntouched;
        }
        stats = &world.Add<StatsUI>("HUD", [&](StatsUI& s) {
            s.ColorLimits = scale;
            // StatsUI names some of these fields differently from SurvivalValues (ChildHealth for
            // KidHealth), so AssignTo does not fit and each is set by hand.
            s.PlayerHealth = values.PlayerHealth;
            s.PlayerMorale = values.PlayerMoral;
            s.PlayerStamina = values.PlayerStamina;
            s.ChildHealth = values.KidHealth;
            s.ChildMorale = values.KidMoral;
            s.ChildStamina = values.KidStamina;
            // Three different maxima, each shared by mother and child, so that a value divided by
            // the wrong one gives a wrong fill: 30 of morale is 0.5 of 60 but 0.3 of 100.
            s.MaxHealth.Constant = 100;
            s.MaxMorale.Constant = 60;
            s.MaxStamina.Constant = 200;
            s.PlayerHealthUI = Engine::Ref<Engine::UI::Image>(images[0]);
            s.PlayerMoraleUI = Engine::Ref<Engine::UI::Image>(images[1]);
            s.PlayerStaminaUI = Engine::Ref<Engine::UI::Image>(images[2]);
            s.ChildHealthUI = Engine::Ref<Engine::UI::Image>(images[3]);
            s.ChildMoraleUI = Engine::Ref<Engine::UI::Image>(images[4]);
            s.ChildStaminaUI = Engine::Ref<Engine::UI::Image>(images[5]);
        });
    }
    void Frame() { world.Frames(1); }
};

// The band is the index of the last limit the value does not exceed: 75 is within 100 but above
// 50, so band 0; 50 itself is already band 1; 120 exceeds them all, so -1.
struct BandCase {
    const char* name;
    float value;
    int band;               ///< CheckFill's answer.
    bool tinted;            ///< ChangeColor sets a colour.
    Engine::Color expected; ///< The tint when set.
};

void PrintTo(const BandCase& c, std::ostream* os) { *os << c.name; }

class ColourBands : public testing::TestWithParam<BandCase> {};

TEST_P(ColourBands, BandAndTintOfTheGreenYellowRedScale) {
    const BandCase& c = GetParam();
    StatsScreen screen;
    EXPECT_EQ(screen.stats->CheckFill(c.value), c.band);
    Engine::UI::Image& image = *screen.images[0];
    screen.stats->ChangeColor(image, c.value, c.value / 100, screen.stats->CheckFill(c.value));
    ExpectColor(image.color, c.tinted ? c.expected : kUntouched);
}

// Between two limits the tint blends by distance: 75 is (75 - 50) / 50 = 0.5 of the way from
// yellow to green, and 35 is (35 - 20) / 30 = 0.5 of the way from red to yellow. From 20 down it
// stays red, above 100 green.
INSTANTIATE_TEST_SUITE_P(
    StatsUI, ColourBands,
    testing::Values(BandCase{"Top", 100, 0, true, kGreen},
                    BandCase{"HalfwayToYellow", 75, 0, true, {0.5f, 1, 0, 1}},
                    BandCase{"Yellow", 50, 1, true, kYellow},
                    BandCase{"HalfwayToRed", 35, 1, true, {1, 0.5f, 0, 1}},
                    BandCase{"JustAboveTheBottom", 20.0001f, 1, true, {1, 0.0000033f, 0, 1}},
                    BandCase{"AtTheBottom", 20, 2, true, kRed},
                    BandCase{"BelowTheBottom", 10, 2, true, kRed},
                    BandCase{"AboveTheTop", 120, -1, true, kGreen}),
    [](const testing::TestParamInfo<BandCase>& info) { return std::string(info.param.name); });

TEST(StatsUI, ValuesOutsideTheScaleTakeTheEndColoursInTheFirstFrame) {
    // as after continuing a save: the first frame already shows a low value red, a high one green
    struct Case {
        float value;
        Engine::Color expected;
    };
    for (const Case& c : {Case{10, kRed}, Case{0, kRed}, Case{-3, kRed}, Case{120, kGreen}}) {
        SCOPED_TRACE(c.value);
        StatsScreen screen;
        for (auto* v : {&screen.values.PlayerHealth, &screen.values.PlayerMoral, &screen.values.PlayerStamina,
                        &screen.values.KidHealth, &screen.values.KidMoral, &screen.values.KidStamina})
            (*v)->Value = c.value;
        screen.Frame();
        for (Engine::UI::Image* image : screen.images) ExpectColor(image->color, c.expected);
    }
}

TEST(StatsUI, AScaleOfFewerThanTwoEntriesNeverTints) {
    for (const auto& scale : {std::vector<StatsUI::ColorLimit>{}, std::vector<StatsUI::ColorLimit>{{100, kGreen}}}) {
        StatsScreen screen(scale);
        // All four values run on one screen, so a tint set by one of them would still be there in
        // the later checks.
        for (float v : {150.0f, 100.0f, 50.0f, 0.0f}) {
            screen.values.PlayerHealth->Value = v;
            screen.Frame();
            ExpectColor(screen.images[0]->color, kUntouched);
        }
    }
}

TEST(StatsUI, EachImageFillsByItsOwnValueOverItsMaximum) {
    StatsScreen screen;
    auto& v = screen.values;
    v.PlayerHealth->Value = 25;   // of 100
    v.PlayerMoral->Value = 30;    // of 60
    v.PlayerStamina->Value = 50;  // of 200
    v.KidHealth->Value = 80;
    v.KidMoral->Value = 15;
    v.KidStamina->Value = 150;
    screen.Frame();
    const float expected[] = {0.25f, 0.5f, 0.25f, 0.8f, 0.25f, 0.75f};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(screen.images[i]->fillAmount(), expected[i]) << "image " << i;
}

TEST(StatsUI, FillsStayBetweenEmptyAndFull) {
    StatsScreen screen;
    // -5 / 100 would be -0.05 and 90 / 60 would be 1.5; the fills are held at 0 and 1.
    screen.values.PlayerHealth->Value = -5;
    screen.values.KidMoral->Value = 90;  // above the maximum of 60
    screen.Frame();
    EXPECT_FLOAT_EQ(screen.images[0]->fillAmount(), 0);
    EXPECT_FLOAT_EQ(screen.images[4]->fillAmount(), 1);
}

TEST(StatsUI, TintFollowsEachValueNotItsFill) {
    // Stamina of 75 out of 200 fills little but sits halfway between green and yellow.
    StatsScreen screen;
    screen.values.PlayerStamina->Value = 75;
    screen.Frame();
    EXPECT_FLOAT_EQ(screen.images[2]->fillAmount(), 0.375f);
    // A tint taken from the fill, 37.5 of 100, would fall between yellow and red instead.
    ExpectColor(screen.images[2]->color, {0.5f, 1, 0, 1});
}

}  // namespace
