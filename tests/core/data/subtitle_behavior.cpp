/*
 * Checks that the behavior copies subtitles into its text component only while it is enabled,
 * through one sequence of activating, disabling, enabling again and destroying it.
 */
#include "core/data/subtitle_behavior.h"

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "tests/core/core_test.h"

namespace {

using Quillfen::SubtitleBehavior;
using Quillfen::Data::SubtitleVariable;

TEST(CoreSubtitleBehavior, ShowsSubtitlesWhileActiveOnly) {
    CoreTest::CoreWorld w;
    auto subtitles = CoreTest::MakeAsset<SubtitleVariable>("Subtitles");
    // Built inactive so that SubtitlesVar and Text are set before activation, when the behavior
    // first needs them.
    Engine::GameObject& object = w.Inactive("Subtitle");
    auto& text = object.AddComponent<Engine::UI::Text>();
    text.text = "authored placeholder";
    auto& behavior = object.AddComponent<SubtitleBehavior>();
    behavior.SubtitlesVar = subtitles;
    behavior.Text = &text;
    object.SetActive(true);
    EXPECT_EQ(text.text, "") << "emptied when activated";
    subtitles->SetSubtitle("Keep close to me.");
    EXPECT_EQ(text.text, "Keep close to me.");
    // Disabling stops the updates but does not clear the text: the last line shown remains.
    behavior.SetEnabled(false);
    subtitles->SetSubtitle("Not shown");
    EXPECT_EQ(text.text, "Keep close to me.");
    behavior.SetEnabled(true);
    subtitles->SetSubtitle("Shown again");
    EXPECT_EQ(text.text, "Shown again");
    // Only the behavior is destroyed; its object and the text component stay, so the text can
    // still be read.
    w.world.Destroy(behavior);
    w.world.Step(0.02f);
    subtitles->SetSubtitle("After destruction");  // no subscription outlives the component
    EXPECT_EQ(text.text, "Shown again");
}

}  // namespace
