/*
 * Checks how a subtitle variable tells its subscribers about a write. The text is stored first,
 * then the subscribers run inside SetSubtitle, in the order they subscribed. They may subscribe
 * and unsubscribe while being told.
 */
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
    // Writing an unchanged text still notifies, so `seen` gets "Hello" twice.
    subtitles->SetSubtitle("Hello");
    EXPECT_EQ(seen, (std::vector<std::string>{"Hello", "Hello"}));
    subtitles->Unsubscribe(id);
    subtitles->SetSubtitle("Bye");
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(subtitles->Subtitle(), "Bye");
}

TEST(CoreSubtitleVariable, ASubscriberLeavingWhileNotifiedMakesNoOtherMissTheText) {
    struct Case {
        const char* name;
        int leaving;  ///< Index of the subscriber that unsubscribes while the first one is told.
    };
    const Case cases[] = {{"itself", 0}, {"the next one", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto subtitles = CoreTest::MakeAsset<SubtitleVariable>("Subtitles");
        std::vector<int> told;
        std::vector<SubtitleVariable::SubscriptionId> ids;
        // `i` is captured by value because it changes with the loop; `ids` by reference because it
        // is still being filled when the first callbacks are made.
        for (int i = 0; i < 3; ++i)
            ids.push_back(subtitles->Subscribe([&, i](SubtitleVariable& sender, const std::string&) {
                told.push_back(i);
                if (i == 0) {
                    sender.Unsubscribe(ids[static_cast<std::size_t>(c.leaving)]);
                    // A late subscriber would write 9; its absence from `told` shows that it is
                    // not called for the text being delivered.
                    sender.Subscribe([&](SubtitleVariable&, const std::string&) { told.push_back(9); });
                }
            }));
        subtitles->SetSubtitle("Hello");
        // When 0 removes itself, 1 and 2 must still follow, although the subscribers have moved
        // up. When 0 removes 1, that one is no longer told, which leaves {0, 2}.
        EXPECT_EQ(told, c.leaving == 0 ? (std::vector<int>{0, 1, 2}) : (std::vector<int>{0, 2}))
            << "everyone still subscribed is told once; a new subscriber hears the next text";
    }
}

}  // namespace
