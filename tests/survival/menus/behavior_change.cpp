/*
 * Checks which picture a trait screen shows for the word in its trait variable. Each case builds
 * an image with an authored picture and tint, adds the component, and steps one frame, in which it
 * reads the word. A known word swaps the picture and resets the tint; another word changes
 * neither.
 */
#include "survival/menus/behavior_change.h"

#include <gtest/gtest.h>

#include "engine/render/texture2d.h"
#include "tests/survival/menus/menus_fixture.h"

namespace {

using Quillfen::UI::BehaviorChange;

class TraitPicture : public MenusTest::MenusFixture {};

TEST_F(TraitPicture, TheTraitPictureShowsTheDominantTraitAndLeavesOtherWordsAlone) {
    auto aggressive = std::make_shared<Engine::Texture2D>();
    auto analytical = std::make_shared<Engine::Texture2D>();
    auto playful = std::make_shared<Engine::Texture2D>();
    auto authored = std::make_shared<Engine::Texture2D>();
    // Differs from white in every channel, so a reset of the tint cannot go unnoticed.
    const Engine::Color tinted{0.2f, 0.3f, 0.4f, 0.5f};
    struct Case {
        const char* word;
        Engine::Texture2D* shown;  ///< Null: the authored picture and tint stay.
    };
    // The match is on the exact lower-case word: "Playful" with a capital counts as unknown, just
    // like "None" and the empty word.
    const Case cases[] = {{"aggressive", aggressive.get()}, {"analytical", analytical.get()},
                          {"playful", playful.get()},       {"", nullptr},
                          {"None", nullptr},                {"Playful", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        auto trait = std::make_shared<Quillfen::Data::StringVariable>();
        trait->Value = c.word;
        // A new image for each case, so a picture set by an earlier word cannot pass for the
        // result of this one.
        Engine::UI::Image& picture = world->CreateGameObject("Trait Image").AddComponent<Engine::UI::Image>();
        picture.sprite = authored;
        picture.color = tinted;
        Add<BehaviorChange>("Trait Screen", [&](BehaviorChange& b) {
            b.TraitImage = &picture;
            b.Aggressive = aggressive;
            b.Analytical = analytical;
            b.Playful = playful;
            b.DominatingTrait = trait;
        });
        Frames(1);
        EXPECT_EQ(picture.sprite.Get(), c.shown ? c.shown : authored.get());
        // The swapped-in picture is drawn in its own colours, opaque white as tint, while the
        // authored picture keeps its half-transparent one.
        EXPECT_EQ(picture.color, c.shown ? (Engine::Color{1, 1, 1, 1}) : tinted);
    }
}

}  // namespace
