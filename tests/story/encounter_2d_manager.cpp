// The encounter manager's fades and start on the real dialogue runtime, with a recorded frame time.
#include "story/encounter_2d_manager.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/dialogue/dialogue_script.h"
#include "engine/log/log.h"
#include "tests/story/encounter_fixture.h"

using StoryTest::EncounterStage;

namespace {

const char* kScript = "title: Start_O\n---\nline.one\n===\n";

}  // namespace

TEST(Encounter2DManager, TheDialogueStartsWhenTheFadeToBlackEndsAndTheScreenClearsFromThen) {
    EncounterStage stage(kScript, "Start_O", 1, 0.5f);
    stage.met->Raise();
    EXPECT_GT(stage.manager->fadeToBlackTimer, 0);
    int frames = 0;
    float previous = 0;
    while (stage.Count("EncounterStarting") == 0 && frames < 200) {
        stage.Frame();
        ++frames;
        if (frames == 1) EXPECT_NEAR(stage.Alpha(), 0.02f, 1e-6f);  // a fiftieth of the way in the first frame
        if (stage.Count("EncounterStarting") == 0) {
            EXPECT_GE(stage.Alpha(), previous);
            EXPECT_FALSE(stage.overlay->switchedOn());
            previous = stage.Alpha();
        }
    }
    EXPECT_EQ(frames, 50);  // 1 s of 0.02 s frames
    EXPECT_EQ(stage.Alpha(), 1.0f);  // exactly black in the frame the timer runs out
    EXPECT_TRUE(stage.overlay->switchedOn());
    EXPECT_TRUE(stage.scene.player->IsRunning());
    EXPECT_EQ(stage.manager->fadeFromBlackTimer, 0.5f);
    EXPECT_EQ(stage.ui->EncounterManager.Get(), stage.manager);
    EXPECT_EQ(stage.ui->Runner.Get(), stage.scene.runner);
    // the fade to black's timer may keep a rounding remainder for one more frame, and it has priority
    stage.FramesUntil([&] { return stage.Alpha() < 1; }, 2);
    EXPECT_NEAR(stage.Alpha(), 1 - 0.04f * (1 + static_cast<int>(stage.manager->fadeFromBlackTimer < 0.47f)), 1e-5f);
    const int back = stage.FramesUntil([&] { return stage.manager->fadeFromBlackTimer <= 0; });
    EXPECT_NEAR(back, 24, 1);
    EXPECT_EQ(stage.Alpha(), 0.0f);  // exactly clear in the frame the fade back runs out
}

TEST(Encounter2DManager, EachFadeLandsExactlyOnItsEnd) {
    struct Case {
        float length, dt;
    } cases[] = {{1, 0.02f}, {0.7f, 1 / 60.0f}, {2.5f, 1 / 30.0f}, {0.3f, 0.1f}, {0.05f, 0.3f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " s at " + std::to_string(c.dt));
        EncounterStage stage(kScript, "Start_O", c.length, c.length);
        stage.dt = c.dt;
        stage.manager->StartFadeToBlack();
        int n = stage.FramesUntil([&] { return stage.manager->fadeToBlackTimer <= 0; });
        EXPECT_EQ(stage.Alpha(), 1.0f);
        // the timer is counted down in single precision, so it may run out one frame late
        EXPECT_NEAR(n, std::ceil(c.length / c.dt - 1e-4f) + 0.5, 0.5);
        stage.manager->StartFadeFromBlack();
        stage.FramesUntil([&] { return stage.manager->fadeFromBlackTimer <= 0; });
        EXPECT_EQ(stage.Alpha(), 0.0f);
    }
}

TEST(Encounter2DManager, FadeToBlackEventDuringAFadeBackTurnsItBlackAgain) {
    EncounterStage stage(kScript, "Start_O", 1, 1);
    stage.fade->color.a = 1;
    stage.manager->StartFadeFromBlack();
    for (int i = 0; i < 20; ++i) stage.Frame();
    const float cleared = stage.Alpha();
    ASSERT_LT(cleared, 1);
    stage.fadeEvent->Raise();
    EXPECT_EQ(stage.manager->fadeFromBlackTimer, 0);
    float previous = cleared;
    for (int i = 0; i < 50; ++i) {
        stage.Frame();
        EXPECT_GE(stage.Alpha(), previous);
        previous = stage.Alpha();
    }
    EXPECT_EQ(stage.Alpha(), 1.0f);
    // a fade to black wins while both timers run
    stage.manager->fadeToBlackTimer = 1;
    stage.manager->fadeFromBlackTimer = 1;
    stage.Frame();
    EXPECT_EQ(stage.Alpha(), 1.0f);
}

TEST(Encounter2DManager, ActivatingAgainRegistersEachEncounterOnce) {
    EncounterStage stage(kScript);
    EXPECT_EQ(stage.met->Listeners.size(), 2u);  // the recorder and the copy
    stage.manager->entity()->SetActive(false);
    EXPECT_EQ(stage.met->Listeners.size(), 1u);
    EXPECT_EQ(stage.fadeEvent->Listeners.size(), 1u);
    stage.manager->entity()->SetActive(true);
    EXPECT_EQ(stage.met->Listeners.size(), 2u);
    EXPECT_EQ(stage.fadeEvent->Listeners.size(), 2u);
    EXPECT_EQ(stage.manager->Encounters.front().Manager.Get(), nullptr);  // the authored entry is left as it was
    stage.met->Raise();
    stage.FramesUntil([&] { return stage.Count("EncounterStarting") > 0; });
    for (int i = 0; i < 100; ++i) stage.Frame();
    EXPECT_EQ(stage.Count("EncounterStarting"), 1);
}

TEST(Encounter2DManager, AnEncounterThatCannotStartIsReportedOnceAndTheWorldComesBack) {
    struct Case {
        const char* name;
        const char* script;  ///< Played from a file "Broken.dialogue".
        const char* node;
        const char* expected;  ///< In the runner's own report.
    } cases[] = {{"missing node", "title: Start_O\n---\nline.one\n===\n", "Nowhere_O", "no node titled 'Nowhere_O'"},
                 {"script that does not compile", "title: Start_O\n---\nline.one\n<<if>>\n===\n", "Start_O",
                  "Broken.dialogue:4:5: error: expected a condition after 'if'"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EncounterStage stage("", c.node, 0.2f, 0.2f);
        auto script = std::make_shared<Engine::Dialogue::DialogueScript>();
        script->SetName("Broken.dialogue");
        script->Source = c.script;
        stage.scene.player->Scripts = {Engine::Ref<Engine::Dialogue::DialogueScript>(script.get())};
        Engine::CapturingLogSink log;
        for (int round = 0; round < 2; ++round) {
            stage.met->Raise();
            for (int i = 0; i < 40; ++i) stage.Frame();
        }
        int reports = 0;
        for (const Engine::LogEntry& e : log.Entries())
            if (e.message.find("Encounter2DManager 'Encounters'") != std::string::npos) {
                ++reports;
                EXPECT_NE(e.message.find("'Met'"), std::string::npos) << e.message;
                EXPECT_NE(e.message.find(std::string("'") + c.node + "'"), std::string::npos) << e.message;
            }
        EXPECT_EQ(reports, 1);
        int runnerReports = 0;
        for (const Engine::LogEntry& e : log.Entries()) runnerReports += e.message.find(c.expected) != std::string::npos;
        EXPECT_EQ(runnerReports, 1) << c.expected;
        EXPECT_FALSE(stage.overlay->switchedOn());
        EXPECT_EQ(stage.Alpha(), 0.0f);
        EXPECT_EQ(stage.Count("EncounterStarting"), 0);
    }
}

TEST(Encounter2DManager, AManagerSwitchedOffDuringTheFadeStillStartsTheEncounterUnderWay) {
    // A disabled component keeps its routines: the start under way must not outlive its encounter.
    EncounterStage stage(kScript, "Start_O", 0.2f, 0.2f);
    stage.met->Raise();
    stage.Frame();
    stage.manager->SetEnabled(false);
    EXPECT_EQ(stage.met->Listeners.size(), 1u);  // no longer listening
    stage.FramesUntil([&] { return stage.Count("EncounterStarting") > 0; }, 40);
    EXPECT_EQ(stage.Count("EncounterStarting"), 1);
    EXPECT_EQ(stage.scene.player->IsRunning(), true);
    stage.met->Raise();
    for (int i = 0; i < 40; ++i) stage.Frame();
    EXPECT_EQ(stage.Count("EncounterStarting"), 1);
}
