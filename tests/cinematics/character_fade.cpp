// A character's picture cross-fading on events, on real scene objects.
#include "cinematics/character_fade.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/texture2d.h"
#include "engine/ui/image.h"
#include "tests/support/game_types.h"

using namespace Quillfen::Animations;

namespace {

const Engine::TypeRegistry& Types() { return QuillfenTest::GameTypes(); }

// The tests tell pictures apart by pointer, so each call must make a new texture.
std::shared_ptr<Engine::Texture2D> Picture(const char* name) {
    auto t = std::make_shared<Engine::Texture2D>();
    t->SetName(name);
    return t;
}

/// A portrait (its image showing "neutral") with a buffer image over it and bindings to "worried" and "glad".
struct Portrait {
    // Builds everything with the portrait inactive and activates it last, since activation is when
    // the fade starts listening to the events in its holder and the image must already show
    // "neutral", the picture it later puts back.
    explicit Portrait(float fadeTime) {
        world = std::make_unique<Engine::World>(Types(), std::filesystem::temp_directory_path());
        // The events have to exist before the bindings below copy their pointers; otherwise the
        // holder would keep null ones.
        for (auto* e : {&worriedEvent, &gladEvent}) *e = std::make_shared<Quillfen::Events::GameEvent>();
        holder = std::make_shared<AnimationHolder>();
        holder->Animations.resize(2);
        holder->Animations[0].Event = worriedEvent;
        holder->Animations[0].Image = worried;
        holder->Animations[1].Event = gladEvent;
        holder->Animations[1].Image = glad;
        object = &world->CreateGameObject("Portrait");
        object->SetActive(false);
        image = &object->AddComponent<Engine::UI::Image>();
        image->sprite = neutral;
        Engine::GameObject& over = world->CreateGameObject("Buffer");
        (void)over.placement().SetParent(&object->placement());
        buffer = &over.AddComponent<Engine::UI::Image>();
        // The buffer lies over the portrait, so it starts fully transparent and leaves "neutral"
        // in view.
        buffer->color.a = 0;
        fade = &object->AddComponent<CharacterFade>();
        fade->FadeTime = fadeTime;
        fade->AnimationHolder = holder;
        fade->BufferImage = buffer;
        object->SetActive(true);
        world->Step(0.02f);
    }
    // Declared before the world and so destroyed after it, which keeps the pictures alive while
    // images still refer to them.
    std::shared_ptr<Engine::Texture2D> neutral = Picture("neutral"), worried = Picture("worried"), glad = Picture("glad");
    std::shared_ptr<Quillfen::Events::GameEvent> worriedEvent, gladEvent;
    std::shared_ptr<AnimationHolder> holder;
    std::unique_ptr<Engine::World> world;
    // These point at things the world owns and are valid only as long as it is.
    Engine::GameObject* object = nullptr;
    Engine::UI::Image* image = nullptr;
    Engine::UI::Image* buffer = nullptr;
    CharacterFade* fade = nullptr;
};

}  // namespace

TEST(CharacterFade, AFadeRateOfTwoCrossFadesInHalfASecond) {
    // FadeTime works as a rate, in alpha per second: at 2, a step of 0.02 s moves alpha by 0.04.
    // After 24 steps the buffer is at 0.96 and the image at 0.04, and the 25th completes the fade.
    Portrait p(2);
    p.worriedEvent->Raise();
    EXPECT_TRUE(p.fade->fading);
    EXPECT_EQ(p.buffer->sprite.Get(), p.worried.get());
    EXPECT_EQ(p.image->sprite.Get(), p.neutral.get());
    for (int i = 0; i < 24; ++i) p.world->Step(0.02f);
    EXPECT_TRUE(p.fade->fading);
    EXPECT_NEAR(p.image->color.a, 0.04f, 1e-4f);
    EXPECT_NEAR(p.buffer->color.a, 0.96f, 1e-4f);
    p.world->Step(0.02f);
    EXPECT_FALSE(p.fade->fading);
    // At the end the image takes over the new picture at full alpha and the buffer is hidden
    // again, ready for the next fade.
    EXPECT_EQ(p.image->sprite.Get(), p.worried.get());
    EXPECT_EQ(p.image->color.a, 1.0f);
    EXPECT_EQ(p.buffer->color.a, 0.0f);
}

TEST(CharacterFade, AFadeDuringAFadeSwapsTheIncomingPictureAndGoesOnFromWhereItWas) {
    Portrait p(1);
    p.worriedEvent->Raise();
    // At a rate of 1, ten steps bring the buffer to 0.2. The second event changes its picture but
    // keeps that alpha.
    for (int i = 0; i < 10; ++i) p.world->Step(0.02f);
    p.gladEvent->Raise();
    EXPECT_EQ(p.buffer->sprite.Get(), p.glad.get());
    EXPECT_NEAR(p.buffer->color.a, 0.2f, 1e-4f);
    int frames = 0;
    // The limit of 60 ends the loop even if the fade never does. The remaining 0.8 takes 40 steps,
    // where a fresh fade would take 50; one step either way is allowed for rounding in the summed
    // alpha.
    for (; frames < 60 && p.fade->fading; ++frames) p.world->Step(0.02f);
    EXPECT_NEAR(frames, 40, 1);  // the rest of the way, not a fresh second
    EXPECT_FALSE(p.fade->fading);
    EXPECT_EQ(p.image->sprite.Get(), p.glad.get());
    // Points into the holder's vector, so resizing Animations while a picture is current would
    // leave it dangling.
    EXPECT_EQ(p.fade->currentAnimation, &p.holder->Animations[1]);
}

TEST(CharacterFade, DeactivatingPutsBackTheStartingPictureAndStopsListening) {
    Portrait p(2);
    p.gladEvent->Raise();
    // Five steps more than the 25 a fade needs at this rate, so "glad" has fully replaced
    // "neutral" before the portrait is switched off.
    for (int i = 0; i < 30; ++i) p.world->Step(0.02f);
    ASSERT_EQ(p.image->sprite.Get(), p.glad.get());
    p.object->SetActive(false);
    // No step runs in between: deactivation itself restores the picture and removes the listeners.
    EXPECT_EQ(p.image->sprite.Get(), p.neutral.get());
    EXPECT_EQ(p.worriedEvent->Listeners.size(), 0u);
    p.worriedEvent->Raise();
    EXPECT_FALSE(p.fade->fading);
    p.object->SetActive(true);  // and listens again once shown again
    // Exactly one, so going off and on again does not subscribe twice.
    EXPECT_EQ(p.worriedEvent->Listeners.size(), 1u);
    p.worriedEvent->Raise();
    EXPECT_TRUE(p.fade->fading);
}
