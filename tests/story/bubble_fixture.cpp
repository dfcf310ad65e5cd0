/*
 * Builds a small dialogue screen in code and drives it frame by frame. The constructor makes the
 * camera and canvas, has MakeBubble assemble three bubbles out of Child boxes, then wires them
 * into the layout and the presenter. The world owns the objects; the stage and BubbleParts keep
 * plain pointers to them, valid while the scene lives. Tests then advance time with Frame, start a
 * node with Play and press buttons with Click.
 */
#include "tests/story/bubble_fixture.h"

#include "engine/core/game_object.h"
#include "engine/core/pointer_event_data.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/reflect/type_info.h"
#include "engine/render/screen.h"

using namespace Quillfen;

namespace StoryTest {

BubbleStage::BubbleStage(const std::string& script)
    : scene(script),
      table({{"line.one", "Hello"},
             {"line.three", "Bread for you"},
             {"line.five", "The light is going fast"},
             {"line.kid", "I am hungry"},
             {"line.next", "Next"},
             {"opt.a", "Help her"},
             {"opt.b", "Share bread"},
             {"opt.c", "Walk on"},
             {"opt.next", "Next"}}) {
    Engine::Screen::SetSize(1280, 720);
    Engine::World& world = *scene.world;
    Engine::GameObject& eye = world.CreateGameObject("Main Camera");
    eye.tag = "ViewCamera";
    camera = &eye.AddComponent<Engine::Camera>();

    Engine::GameObject& root = world.CreateGameObject("Bubble Screen");
    root.AddComponent<Engine::UI::LayoutBox>();
    canvas = &root.AddComponent<Engine::UI::Canvas>();
    canvas->uiScaleMode = Engine::UI::CanvasScaleMode::ConstantPixelSize;
    bubbles = &Child("Bubbles", root, {0, 0});
    mother = MakeBubble("Mother", {-3, 0, 10});
    kid = MakeBubble("Kid", {3, 0, 10});
    other = MakeBubble("Other", {0, 1, 10});

    Engine::GameObject& holder = world.CreateGameObject("Layout");
    // The holder stays off until the fields of both components are set, so neither becomes active
    // while its bubbles or container are still null.
    holder.SetActive(false);
    layout = &holder.AddComponent<Story::DialogManager>();
    layout->MotherDialog = mother.bubble;
    layout->KidDialog = kid.bubble;
    layout->OtherDialog = other.bubble;
    ui = &holder.AddComponent<Story::MarrowdaleDialogUI3D>();
    ui->DialogContainer = bubbles;
    ui->DialogManager = layout;
    // The presenter gets the mother's buttons alone; those of the other two bubbles are not wired
    // to it.
    for (Engine::UI::Button* b : mother.options) ui->OptionButtons.emplace_back(b);
    holder.SetActive(true);
    // Tests that drive the layout directly, without the presenter, have to switch this container
    // on themselves.
    bubbles->SetActive(false);
}

Engine::GameObject& BubbleStage::Child(const char* name, Engine::GameObject& parent, Engine::Vector2 size) {
    Engine::GameObject& object = scene.world->CreateGameObject(name);
    (void)object.placement().SetParent(&parent.placement(), false);
    auto& rect = object.AddComponent<Engine::UI::LayoutBox>();
    // With both anchors on the parent's lower left corner the box does not stretch, and the pivot
    // makes its position the middle of its bottom edge. A 300 x 100 line at (500, 300) covers x
    // 350 to 650 and y 300 to 400.
    rect.anchorLow = rect.anchorHigh = {0, 0};
    rect.pivot = {0.5f, 0};
    rect.sizeOffset = size;
    (void)rect.rect();  // placed once, so a later move of its Transform is kept as the layout keeps it
    return object;
}

BubbleParts BubbleStage::MakeBubble(const char* who, Engine::Vector3 standing) {
    BubbleParts parts;
    Engine::GameObject& root = Child(who, *bubbles, {0, 0});
    parts.bubble = &root.AddComponent<Encounters::SpeechBubbles>();
    parts.line = &Child("Line", root, {300, 100});
    auto& button = parts.line->AddComponent<Engine::UI::Button>();
    // the bubble's click confirms its line, as the scene wires it
    Engine::ResponseCall call;
    call.target = Engine::Ref<Engine::Object>(parts.bubble);
    // Looked up by name through reflection, so renaming Confirm would break Tap without a compile
    // error here.
    call.method = parts.bubble->Type()->FindMethod("Confirm");
    button.onClick.calls.push_back(call);
    parts.text = &Child("Words", *parts.line, {280, 90}).AddComponent<Engine::UI::Text>();
    parts.line->SetActive(false);
    parts.choices = &Child("Choices", root, {400, 300});
    for (int i = 0; i < 3; ++i) {
        Engine::GameObject& option = Child("Option", *parts.choices, {400, 80});
        // Option 0 is the topmost: the buttons start at heights 200, 100 and 0 and are 80 tall,
        // which leaves gaps of 20.
        option.FindComponent<Engine::UI::LayoutBox>()->pivotOffset = {200, 200.0f - 100.0f * static_cast<float>(i)};
        parts.options[i] = &option.AddComponent<Engine::UI::Button>();
        Child("Words", option, {380, 70}).AddComponent<Engine::UI::Text>();
        parts.bubble->ChoiceButtons.emplace_back(&option);
    }
    parts.choices->SetActive(false);
    parts.speaker = &scene.world->CreateGameObject(std::string(who) + " Speaker");
    parts.speaker->placement().SetPosition(standing);
    parts.bubble->DialogContainer = parts.line;
    parts.bubble->ChoiceContainer = parts.choices;
    parts.bubble->DialogButtonText = parts.text;
    parts.bubble->Target = parts.speaker;
    return parts;
}

void BubbleStage::Frame() {
    scene.world->input().BeginFrame();
    scene.world->Step(dt);
}

void BubbleStage::Play(const std::string& node) { scene.player->Play(*ui, node); }

// The handlers are called directly, with no hit test, so the click reaches the button wherever it
// lies.
void BubbleStage::Click(Engine::UI::Button& button) {
    Engine::PointerEventData data;
    button.OnPointerDown(data);
    button.OnPointerUp(data);
    button.OnPointerClick(data);
}

}  // namespace StoryTest
