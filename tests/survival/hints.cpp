/*
 * Walks a queue of tutorial hints and checks what is visible at the very moment each event is
 * raised. The fixture gives every hint an opening and a closing event, and a probe on each writes
 * the state of panel and text into one shared log. Raising `next` moves the queue on, and the log
 * then shows both the order of the events and whether panel and text changed before or after them.
 * Language switches, missing events, a disabled queue and an empty one are covered too.
 */
#include "survival/hints.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/ui/text.h"
#include "tests/localization/table_fixture.h"
#include "tests/survival/survival_fixture.h"

namespace {

using Quillfen::Events::GameEvent;

// Writes down, when its event is raised, the event's label and what the hint panel shows then.
class PanelProbe final : public Quillfen::Events::IEventListener {
public:
    // Keeps references only, so the log, the panel and the text must outlive any raise of the
    // event the probe listens to.
    PanelProbe(std::vector<std::string>& log, std::string label, const Engine::GameObject& panel,
               const Engine::UI::Text& text)
        : log(log), label(std::move(label)), panel(panel), text(text) {}
    void OnEventRaised() override {
        // Gives entries such as "open 1 shown 'Saml op'". The state is read inside the raise,
        // because afterwards the order of hiding, writing and raising could no longer be told.
        log.push_back(label + (panel.switchedOn() ? " shown '" : " hidden '") + text.text + "'");
    }

private:
    std::vector<std::string>& log;
    std::string label;
    const Engine::GameObject& panel;
    const Engine::UI::Text& text;
};

class HintQueue : public testing::Test {
protected:
    HintQueue() {
        panel.SetActive(false);
        text = &world.world.CreateGameObject("Hint").AddComponent<Engine::UI::Text>();
        for (int i = 0; i < 3; ++i) {
            opened.push_back(std::make_shared<GameEvent>());
            closed.push_back(std::make_shared<GameEvent>());
            const std::string n = std::to_string(i);
            probes.push_back(std::make_unique<PanelProbe>(log, "open " + n, panel, *text));
            // The event keeps a plain pointer; `probes` owns the object, which stays in place when
            // the vector grows.
            opened[i]->Listeners.push_back(probes.back().get());
            probes.push_back(std::make_unique<PanelProbe>(log, "close " + n, panel, *text));
            closed[i]->Listeners.push_back(probes.back().get());
        }
    }

    // `count` may be 0 to 3, as the constructor makes three pairs of events. Hint i takes the text
    // key hint_i and the pair at index i.
    Hints& MakeHints(int count) {
        return world.Add<Hints>("Tutorial", [&](Hints& h) {
            for (int i = 0; i < count; ++i)
                h.HintList.push_back({"hint_" + std::to_string(i), opened[i], closed[i]});
            h.Continue = next;
            h.TextBox = Engine::Ref<Engine::UI::Text>(text);
            h.Panel = Engine::Ref<Engine::GameObject>(&panel);
            h.LanguageChanged = languageChanged;
        });
    }

    QuillfenTest::LoadedTable table{{"hint_0", "Gå"}, {"hint_1", "Saml op"}, {"hint_2", "Spis"}};
    QuillfenTest::SurvivalWorld world;
    // Made from `world`, so it must stay declared after it; members are initialised in the order
    // they are declared.
    Engine::GameObject& panel = world.world.CreateGameObject("Hint Panel");
    Engine::UI::Text* text = nullptr;
    std::shared_ptr<GameEvent> next = std::make_shared<GameEvent>();
    std::shared_ptr<GameEvent> languageChanged = std::make_shared<GameEvent>();
    std::vector<std::shared_ptr<GameEvent>> opened, closed;
    std::vector<std::unique_ptr<PanelProbe>> probes;
    std::vector<std::string> log;
};

TEST_F(HintQueue, EachContinueClosesTheOpenHintAndOpensTheNextUntilNoneIsLeft) {
    Hints& hints = MakeHints(3);
    // The first hint opens in this frame without a Continue, when the queue starts.
    world.Frames(1);
    // At start the first hint's event comes before the panel and its text.
    EXPECT_EQ(log, (std::vector<std::string>{"open 0 hidden ''"}));
    EXPECT_TRUE(panel.switchedOn());
    EXPECT_EQ(text->text, "Gå");

    log.clear();
    // One Continue does both halves. The panel is hidden before the closing event, and the old
    // text is still in the box at that point, hence "close 0 hidden 'Gå'".
    next->Raise();
    // Later hints open with the panel shown and their text written first.
    EXPECT_EQ(log, (std::vector<std::string>{"close 0 hidden 'Gå'", "open 1 shown 'Saml op'"}));
    log.clear();
    next->Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"close 1 hidden 'Saml op'", "open 2 shown 'Spis'"}));
    log.clear();
    // After the last hint there is no opening entry, the panel stays hidden and the list is empty.
    next->Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"close 2 hidden 'Spis'"}));
    EXPECT_FALSE(panel.switchedOn());
    EXPECT_TRUE(hints.HintList.empty());

    log.clear();
    // A further Continue on the empty queue must raise nothing and must not bring the panel back.
    next->Raise();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(panel.switchedOn());
}

TEST_F(HintQueue, HintsWithoutEventsAreShownAndClosedAllTheSame) {
    Hints& hints = world.Add<Hints>("Tutorial", [&](Hints& h) {
        // The first hint lacks only its closing event and the second lacks both, so the two
        // Continues below pass a null close, a null open and a null close of the last hint.
        // LanguageChanged is left unset as well.
        h.HintList = {{"hint_0", opened[0], nullptr}, {"hint_1", nullptr, nullptr}};
        h.Continue = next;
        h.TextBox = Engine::Ref<Engine::UI::Text>(text);
        h.Panel = Engine::Ref<Engine::GameObject>(&panel);
    });
    world.Frames(1);
    next->Raise();
    EXPECT_TRUE(panel.switchedOn());
    EXPECT_EQ(text->text, "Saml op");
    next->Raise();
    EXPECT_FALSE(panel.switchedOn());
    EXPECT_TRUE(hints.HintList.empty());
}

TEST_F(HintQueue, AnInactiveQueueIgnoresContinue) {
    Hints& hints = MakeHints(2);
    world.Frames(1);
    // Only the component is disabled. The event is still raised, but the queue keeps both hints
    // and the first text.
    hints.SetEnabled(false);
    next->Raise();
    EXPECT_EQ(hints.HintList.size(), 2u);
    EXPECT_EQ(text->text, "Gå");
}

TEST_F(HintQueue, ALanguageSwitchRewritesTheOpenHintOnly) {
    MakeHints(2);
    world.Frames(1);
    auto english = QuillfenTest::MakeLanguage({{"hint_0", "Walk"}, {"hint_1", "Pick up"}});
    Quillfen::Localization::LocalizationManager::Load(*english);
    // The new table is loaded first and the event raised after it, so the open hint looks its key
    // up again and finds "Walk".
    languageChanged->Raise();
    EXPECT_EQ(text->text, "Walk");

    next->Raise();
    next->Raise();  // all closed
    // A marker that no table contains. With no hint open, the language event has to leave the text
    // box as it is.
    text->text = "kept";
    languageChanged->Raise();
    EXPECT_EQ(text->text, "kept");
}

TEST_F(HintQueue, StartingWithoutHintsIsReportedAndShowsNothing) {
    // Must exist before the frame below, because the error is logged when the queue starts.
    Engine::CapturingLogSink capture;
    MakeHints(0);
    world.Frames(1);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "'HintList' is empty"));
    EXPECT_FALSE(panel.switchedOn());
    next->Raise();
    EXPECT_FALSE(panel.switchedOn());
}

}  // namespace
