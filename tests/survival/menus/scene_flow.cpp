// The generic scene operations buttons and timings are wired to: loading by
// name and by build index, and quitting.
#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "survival/menus/exit_game.h"
#include "survival/menus/questionnaire_menu.h"
#include "survival/scene_loader.h"
#include "tests/inventory/bag_fixture.h"
#include "tests/survival/menus/menus_fixture.h"

namespace {

// Reaches components through their registered type information, as wired buttons do, so a method
// that is not registered under its name fails the test.
class SceneFlow : public MenusTest::MenusFixture {
protected:
    // Builds a response holding a single call and invokes it at once. The assertion leaves only
    // this helper when the method is not found; the calling test goes on to its own checks.
    void Call(Engine::Object& target, const Engine::TypeInfo* type, const char* method, Engine::Argument argument) {
        const Engine::MethodInfo* m = type->FindMethod(method);
        ASSERT_NE(m, nullptr) << method;
        Engine::Response wired;
        wired.calls.push_back({Engine::Ref<Engine::Object>(&target), m, std::move(argument)});
        wired.Invoke();
    }
};

TEST_F(SceneFlow, TheLoaderLoadsByNameAndByBuildIndexAndRefusesWhatTheListLacks) {
    struct Case {
        const char* method;
        Engine::Argument argument;
        const char* reached;  ///< Active scene after the frame.
        const char* error;    ///< Logged error, "" for none.
    };
    // The cases run in order on one world, so each starts in the scene the previous one reached.
    // The two refused loads therefore expect "Menu", which the third case loaded. Index 3 is the
    // first one past the list of three.
    const Case cases[] = {{"LoadLevel", std::string("Between"), "Between", ""},
                          {"LoadLevelIndex", 2, "Game", ""},
                          {"LoadLevelIndex", 0, "Menu", ""},
                          {"LoadLevel", std::string("Nowhere"), "Menu", "no scene named 'Nowhere'"},
                          {"LoadLevelIndex", 3, "Menu", "no scene with build index 3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        Engine::CapturingLogSink log;
        auto& loader = world->CreateGameObject("Loader").AddComponent<Quillfen::SceneLoader>();
        // The loader lives in the scene that its own call replaces. Keeping it across loads leaves
        // the reference valid for the destroy at the end of the pass, which is needed because no
        // scene change will remove it.
        world->KeepAcrossLoads(*loader.entity());
        Call(loader, types.Find<Quillfen::SceneLoader>(), c.method, c.argument);
        Frames(1);
        EXPECT_EQ(world->activeScene().name, c.reached);
        if (*c.error) EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, c.error));
        else EXPECT_TRUE(log.Entries().empty());
        world->Destroy(*loader.entity());
        Frames(1);
    }
}

TEST_F(SceneFlow, ExitEndsTheRunAfterTheFrame) {
    auto& exit = world->CreateGameObject("Quit").AddComponent<Quillfen::ExitGame>();
    EXPECT_FALSE(world->quitRequested);
    Call(exit, types.Find<Quillfen::ExitGame>(), "Exit", {});
    // The request is visible straight after the call, with no frame stepped in between.
    EXPECT_TRUE(world->quitRequested);
}

// A headless run has no browser to open: the click is told as information and nothing starts.
TEST_F(SceneFlow, TheQuestionnaireButtonOpensNothingHeadlessAndItsEventShowsThePanel) {
    Engine::GameObject& panel = Hidden("Top Panel");
    auto open = std::make_shared<Quillfen::Events::GameEvent>();
    auto& button = world->CreateGameObject("Open").AddComponent<Engine::UI::Button>();
    auto& menu = Add<Quillfen::UI::QuestionnaireMenu>("Questionnaire", [&](Quillfen::UI::QuestionnaireMenu& q) {
        q.QuestionnaireLink = "https://example.org/quillfen-questionnaire";
        q.OpenQuestionnaire = open;
        q.TopPanel = &panel;
        q.ButtonOpen = &button;
    });
    // Captured only from here on, so the messages checked below come from the click and not from
    // setting up the menu.
    Engine::CapturingLogSink log;
    button.onClick.Invoke();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "no display to open 'https://example.org/quillfen-questionnaire'"));
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Error, ""));

    open->Raise();
    EXPECT_TRUE(panel.switchedOn());
    // The panel is hidden by hand so that a second raise would show if it still had an effect.
    // Deactivating the menu must take its listener off the event, which the test keeps alive
    // through `open`.
    panel.SetActive(false);
    menu.entity()->SetActive(false);
    open->Raise();
    EXPECT_FALSE(panel.switchedOn());
    EXPECT_TRUE(open->Listeners.empty());
}

TEST_F(SceneFlow, AQuestionnaireLinkThatIsNoWebAddressIsRefused) {
    auto& button = world->CreateGameObject("Open").AddComponent<Engine::UI::Button>();
    Add<Quillfen::UI::QuestionnaireMenu>("Questionnaire", [&](Quillfen::UI::QuestionnaireMenu& q) {
        // A link with a scheme other than a web one. The menu is activated with it without
        // complaint being checked; the error is expected at the click, and it quotes the refused
        // link.
        q.QuestionnaireLink = "file:///etc/passwd";
        q.ButtonOpen = &button;
    });
    Engine::CapturingLogSink log;
    button.onClick.Invoke();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "not a web address: 'file:///etc/passwd'"));
}

}  // namespace
