#include "core/data/subtitle_variable.h"

#include <gtest/gtest.h>

#include "tests/core/core_test.h"

namespace {

using Quillfen::Data::SubtitleVariable;

TEST(CoreSubtitleVariable, NotifiesOnEveryWriteAfterStoring) {
    auto subtitles = CoreTest::MakeAsset<SubtitleVariable>("Subtitles");
    std::vector<std::string> seen;
    auto id = subtitles->Subscribe([&](SubtitleVariable& sender, const std::string& text) {
        EXPECT_EQ(&sender, subtitles.get());
        EXPECT_EQ(sender.Subtitle(), text) << "stored before the notification";
        seen.push_back(text);
    });
    subtitles->SetSubtitle("Hello");
    subtitles->SetSubtitle("Hello");
    EXPECT_EQ(seen, (std::vector<std::string>{"Hello", "Hello"}));
    subtitles->Unsubscribe(id);
    subtitles->SetSubtitle("Bye");
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(subtitles->Subtitle(), "Bye");
}

}  // namespace
