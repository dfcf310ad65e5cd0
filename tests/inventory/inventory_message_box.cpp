/*
 * Checks how a refused add reaches the player. The bag raises a key on its text event, the box
 * looks the key up in the loaded Danish table, writes the text and switches its panel on, and
 * world frames then run the wait down. The fixture joins bag, box, panel and label; the tests add
 * items, step frames and read the panel's switch and the label.
 */
#include "inventory/inventory_message_box.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "tests/inventory/bag_fixture.h"
#include "tests/inventory/save_store_fixture.h"
#include "tests/localization/table_fixture.h"

namespace {

using Quillfen::UI::InventoryMessageBox;

// A quarter second is exact in binary, so four frames make precisely the 1.0 of ShowSeconds: after
// three (0.75) the panel is still up, after the fourth it is gone.
constexpr float kFrame = 0.25f;

class MessageBox : public testing::Test {
protected:
    MessageBox()
        : bag(10, 1, QuillfenTest::StandardKinds()),
          world(QuillfenTest::InventoryTypes(), std::filesystem::temp_directory_path() / "quillfen-no-content"),
          panel(world.CreateGameObject("MessagePanel")) {
        text = &panel.AddComponent<Engine::UI::Text>();
        panel.SetActive(false);
        Engine::GameObject& holder = world.CreateGameObject("MessageBox");
        holder.SetActive(false);
        // The box is added and wired while its holder is off, so it wakes with its references set.
        box = &holder.AddComponent<InventoryMessageBox>();
        box->Inventory = bag.inventory;
        box->Panel = Engine::Ref<Engine::GameObject>(&panel);
        box->Text = Engine::Ref<Engine::UI::Text>(text);
        box->ShowSeconds = 1.0f;
        holder.SetActive(true);
        bag.Fill({{4, 1}});  // the one slot is used
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(kFrame);
    }

    // Each refusal is its own key; the box shows the current language's text.
    QuillfenTest::LoadedTable danish{{"Too many items", "Der er ikke plads til flere ting"},
                                     {"Too much weight", "Det er for tungt at bære"}};
    QuillfenTest::Bag bag;
    Engine::World world;
    Engine::GameObject& panel;
    Engine::UI::Text* text = nullptr;
    InventoryMessageBox* box = nullptr;
};

TEST_F(MessageBox, ShowsARefusalAndHidesItAfterTheAuthoredTime) {
    Frames(2);
    EXPECT_FALSE(panel.switchedOn());

    EXPECT_FALSE(bag.inventory->AddItem(0));
    EXPECT_TRUE(panel.switchedOn());
    EXPECT_EQ(text->text, "Der er ikke plads til flere ting");
    Frames(3);
    EXPECT_TRUE(panel.switchedOn());
    Frames(1);
    EXPECT_FALSE(panel.switchedOn());
}

TEST_F(MessageBox, ANewMessageRestartsTheWait) {
    bag.inventory->AddItem(0);
    Frames(3);
    bag.inventory->AddItem(5);
    EXPECT_EQ(text->text, "Det er for tungt at bære");
    // These frames end 1.5 seconds after the first refusal; without a restarted wait the panel
    // would already be off.
    Frames(3);
    EXPECT_TRUE(panel.switchedOn());
    Frames(1);
    EXPECT_FALSE(panel.switchedOn());
}

TEST_F(MessageBox, SuccessfulAddsShowNothingAndAnInactiveBoxDoesNotListen) {
    bag.inventory->AddItem(4);  // stacks: no message
    EXPECT_FALSE(panel.switchedOn());
    EXPECT_EQ(text->text, "");

    box->SetEnabled(false);
    bag.inventory->AddItem(0);
    EXPECT_FALSE(panel.switchedOn());
    EXPECT_TRUE(bag.textBox->Listeners.size() == 1);  // only the test's own recorder
}

}  // namespace
