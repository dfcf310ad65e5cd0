// The HUD fits every screen from a phone held upright to a wide desktop: at
// each size no panel, button or note leaves the screen or its margin, none
// covers another that can show at the same time, and the texts fit their
// boxes in both languages. Checked from the interface's own rectangles.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_box.h"
#include "engine/ui/text.h"
#include "localization/language_command.h"
#include "localization/localization.h"
#include "localization/localization_manager.h"
#include "tests/e2e/game_run.h"

namespace {

struct Box {
    float left, bottom, right, top;  ///< Screen pixels, origin at the bottom-left.
    bool Overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "x " << b.left << ".." << b.right << ", y " << b.bottom << ".." << b.top;
}

Box BoxOf(Engine::GameObject& object) {
    const auto c = object.FindComponent<Engine::UI::LayoutBox>()->WorldCorners();
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

/// The HUD's parts that show in play. The bag's item-use buttons take Gather's place
/// and never show with it; the notes show over any of the rest.
const char* const kParts[] = {"Stats",      "Save Button",      "Slot Row",       "Gather Button",
                              "Hint Panel", "Share Button 1",   "Share Button 2", "Choose Receiver",
                              "Message Box", "Unreachable Note", "Saved Note",     "Store Damaged Note"};

bool NeverTogether(const std::string& a, const std::string& b) {
    auto share = [](const std::string& n) { return n.rfind("Share Button", 0) == 0; };
    return (a == "Gather Button" && share(b)) || (b == "Gather Button" && share(a));
}

/// Every inactive part shown, so that all of them are laid out and found; with `deathScreen`, it too.
void ShowEverything(QuillfenTest::GameRun& run, bool deathScreen = false) {
    run.world().ForEachObject([&](Engine::GameObject& o) {
        for (const char* part : kParts)
            if (o.Name() == part) o.SetActive(true);
        if (deathScreen && (o.Name() == "Death Screen" || o.Name() == "Mother Died" || o.Name() == "Child Died"))
            o.SetActive(true);
    });
}

struct Screen {
    int width, height;
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.width << "x" << s.height; }

class HudLayout : public testing::TestWithParam<Screen> {};

TEST_P(HudLayout, NoPartLeavesTheScreenOrCoversAnother) {
    const Screen screen = GetParam();
    QuillfenTest::GameRun run(QuillfenTest::ShippedContent(), "Game", {}, {}, "",
                              {static_cast<float>(screen.width), static_cast<float>(screen.height)});
    run.Frames(2);
    ShowEverything(run);
    run.Frames(2);
    const float margin = 12 * run.Object("HUD").FindComponent<Engine::UI::Canvas>()->scale();
    std::vector<std::pair<std::string, Box>> boxes;
    for (const char* part : kParts) {
        const Box b = BoxOf(run.Object(part));
        EXPECT_GE(b.left, margin) << part << " " << b;
        EXPECT_GE(b.bottom, margin) << part << " " << b;
        EXPECT_LE(b.right, screen.width - margin) << part << " " << b;
        EXPECT_LE(b.top, screen.height - margin) << part << " " << b;
        boxes.emplace_back(part, b);
    }
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t k = i + 1; k < boxes.size(); ++k) {
            if (NeverTogether(boxes[i].first, boxes[k].first)) continue;
            EXPECT_FALSE(boxes[i].second.Overlaps(boxes[k].second))
                << boxes[i].first << " (" << boxes[i].second << ") covers " << boxes[k].first << " ("
                << boxes[k].second << ")";
        }
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}

TEST_P(HudLayout, EveryTextFitsItsBoxInBothLanguages) {
    const Screen screen = GetParam();
    QuillfenTest::GameRun run(QuillfenTest::ShippedContent(), "Game", {}, {}, "",
                              {static_cast<float>(screen.width), static_cast<float>(screen.height)});
    run.Frames(2);
    ShowEverything(run, true);
    auto& languages = *run.world().assets().Load<Quillfen::Localization::Localization>("assets/loc/Localizations.asset");
    const float scale = run.Object("HUD").FindComponent<Engine::UI::Canvas>()->scale();
    auto* hint = run.Object("Hint").FindComponent<Engine::UI::Text>();
    for (const char* language : {"en", "da"}) {
        SCOPED_TRACE(language);
        Quillfen::Localization::RunLanguageCommand(languages, {language});
        for (const char* hintKey : {"hint_walk", "hint_rings"}) {  // the panel shows one at a time
            hint->text = Quillfen::Localization::LocalizationManager::GetTranslation(hintKey);
            run.Frames(1);
            std::vector<Engine::UI::Text*> texts;
            run.world().FindAll(texts);
            for (Engine::UI::Text* text : texts) {
                if (text->text.empty()) continue;
                const Engine::Vector2 room = text->entity()->FindComponent<Engine::UI::LayoutBox>()->rect().size;
                const Engine::UI::TextLayoutResult& laid = text->Layout(scale);
                EXPECT_LE(laid.size.x, room.x + 0.5f) << text->entity()->Name() << ": \"" << text->text << "\"";
                EXPECT_LE(laid.size.y, room.y + 0.5f) << text->entity()->Name() << ": \"" << text->text << "\"";
            }
        }
    }
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}

TEST_P(HudLayout, NoItemOnTheWayLiesUnderThePanelsAtTheStart) {
    const Screen screen = GetParam();
    QuillfenTest::GameRun run(QuillfenTest::ShippedContent(), "Game", {}, {}, "",
                              {static_cast<float>(screen.width), static_cast<float>(screen.height)});
    run.Frames(2);
    const auto* camera = Engine::Camera::Main(run.world());
    ASSERT_NE(camera, nullptr);
    const char* panels[] = {"Stats", "Save Button", "Slot Row", "Gather Button", "Hint Panel"};
    for (Engine::Transform* item : run.Object("World Items").placement().children()) {
        const Engine::Vector3 p = camera->ToScreen(item->position());
        if (p.z <= 0 || p.x < 0 || p.y < 0 || p.x > screen.width || p.y > screen.height) continue;  // not in view
        for (const char* panel : panels) {
            const Box b = BoxOf(run.Object(panel));
            const float grace = 20;  // an item's own size on screen: its middle must be clear by that much
            EXPECT_FALSE(p.x > b.left - grace && p.x < b.right + grace && p.y > b.bottom - grace && p.y < b.top + grace)
                << item->entity().Name() << " at " << p.x << ", " << p.y << " lies under " << panel << " (" << b
                << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, HudLayout,
                         testing::Values(Screen{720, 1280}, Screen{1280, 720}, Screen{2560, 1080}),
                         [](const testing::TestParamInfo<Screen>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
