// Every kind of described field through the inspector's model, on a live world:
// the widget it gets, a value read from one object and written into another
// arriving unchanged, refused values changing nothing, and undo / redo.
#include "engine/inspector/field_model.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/inspector/field_edits.h"
#include "engine/reflect/describe.h"
#include "tests/engine/core/test_types.h"

namespace {

using namespace Engine;
using EngineTest::Settings;
using EngineTest::Wiring;

// The tests' shared set-up: a registry with the test types, a world on it, and one asset for
// references to point at.
struct Scene {
    Scene() {
        EngineTest::RegisterTestTypes(types);
        // The world is built in the body rather than an initialiser because the registry has to
        // hold the test types first.
        world = std::make_unique<World>(types, std::filesystem::path());
        other = std::make_shared<Settings>();
        // Filled() gives this same path for "Next", so a filled asset refers to this very object
        // and tests can compare by pointer.
        world->assets().Add("assets/Other.asset", other);
    }
    /// A Settings asset with every field away from its default.
    std::shared_ptr<Settings> Filled() {
        // The fields are set by reading JSON through the type's description, not by assigning
        // members. The context carries the world's assets so that the path in "Next" can be turned
        // into an object.
        auto s = std::make_shared<Settings>();
        PlainReadContext ctx("test", &world->assets());
        ReadFields(*types.Find<Settings>(), s.get(), Json::parse(R"({
            "InitialValue": 2.5, "Value": -1.25, "Count": -7, "Flag": true, "Title": "Drain",
            "Size": [1, 2], "Offset": [3, 4, 5], "Turn": {"euler": [10, 20, 30]}, "Tint": "#FF800040",
            "Feeling": "Sleepy", "Steps": [3, 1, 2], "Weights": [0.5, 0.25, 0.125],
            "Range": {"From": 1, "To": 9}, "Ranges": [{"From": 2, "To": 3}], "Next": "assets/Other.asset"})"), ctx);
        return s;
    }
    // The result of FindField is dereferenced unchecked, so the name must be a described field of
    // that type.
    const FieldInfo& Field(const TypeInfo& type, const char* name) { return *type.FindField(name); }

    // Declared before the world: members are destroyed in reverse order, so the registry outlives
    // the world built on it.
    TypeRegistry types;
    std::unique_ptr<World> world;
    std::shared_ptr<Settings> other;
};

TEST(InspectorFieldModel, EachFieldTypeGetsItsWidget) {
    Scene s;
    const TypeInfo& settings = *s.types.Find<Settings>();
    const TypeInfo& wiring = *s.types.Find<Wiring>();
    struct Case {
        const TypeInfo& type;
        const char* field;
        FieldWidget widget;
        // How many numbers the widget edits side by side, 0 for widgets not made of lanes. Turn
        // has 4 although Filled() writes it as three euler angles.
        int lanes;
        const char* typeName;  ///< Of the enum, record or reference target; "" for none.
    };
    // Steps and Weights share the List widget even though Weights only takes exactly 3 elements;
    // that limit shows when writing, not in the widget.
    const Case cases[] = {
        {settings, "Flag", FieldWidget::Toggle, 0, ""},
        {settings, "Count", FieldWidget::Whole, 0, ""},
        {settings, "Value", FieldWidget::Number, 0, ""},
        {settings, "Title", FieldWidget::Text, 0, ""},
        {settings, "Size", FieldWidget::Vector, 2, ""},
        {settings, "Offset", FieldWidget::Vector, 3, ""},
        {settings, "Turn", FieldWidget::Rotation, 4, ""},
        {settings, "Tint", FieldWidget::Colour, 4, ""},
        {settings, "Feeling", FieldWidget::Choice, 0, "Test.Mood"},
        {settings, "Range", FieldWidget::Record, 0, "Test.Span"},
        {settings, "Steps", FieldWidget::List, 0, ""},
        {settings, "Weights", FieldWidget::List, 0, ""},
        {settings, "Next", FieldWidget::Reference, 0, "Test.Settings"},
        {wiring, "Target", FieldWidget::Reference, 0, "Engine.GameObject"},
        {wiring, "Partner", FieldWidget::Reference, 0, "Test.Wiring"},
        {wiring, "OnPoke", FieldWidget::Calls, 0, ""},
    };
    for (const Case& c : cases) {
        const FieldShape shape = ShapeOf(s.Field(c.type, c.field));
        EXPECT_EQ(shape.widget, c.widget) << c.field;
        EXPECT_EQ(shape.lanes, c.lanes) << c.field;
        // A shape without a named type has a null pointer here; turning it into an empty string
        // lets one comparison serve every row.
        EXPECT_EQ(shape.type ? shape.type->name : std::string(), c.typeName) << c.field;
    }
}

TEST(InspectorFieldModel, EveryFieldOfAnAssetRoundTripsWithoutLoss) {
    Scene s;
    const TypeInfo& type = *s.types.Find<Settings>();
    auto from = s.Filled();
    auto to = std::make_shared<Settings>();
    // Walks the type's own field list, so a field newly described on Settings is covered without a
    // change here.
    for (const FieldInfo& field : type.fields) {
        const FieldShape shape = ShapeOf(field);
        const FieldValue value = ReadFieldValue(shape, from.get());
        ASSERT_TRUE(WriteFieldValue(shape, to.get(), value, "copy", &s.world->assets())) << field.name;
        // This compares the model with itself, and a loss in reading would be the same on both
        // sides. The checks on the members after the loop catch that.
        EXPECT_EQ(ReadFieldValue(shape, to.get()), value) << field.name;
    }
    // The members themselves, bit for bit where it matters.
    EXPECT_EQ(to->Value, -1.25f);
    EXPECT_EQ(to->Turn, from->Turn);
    EXPECT_EQ(to->Tint, from->Tint);
    EXPECT_EQ(to->Feeling, EngineTest::Mood::Sleepy);
    EXPECT_EQ(to->Weights, from->Weights);
    // The only element was read as From 2, To 3. Using at() makes a list that arrived empty throw
    // instead of being read past its end.
    EXPECT_EQ(to->Ranges.at(0).To, 3.0f);
    // Pointer equality: the copied reference leads to the registered asset itself, not to an equal
    // one.
    EXPECT_EQ(to->Next.Get(), s.other.get());
}

TEST(InspectorFieldModel, SceneReferencesRoundTripAsTheObjectsThemselves) {
    Scene s;
    const TypeInfo& type = *s.types.Find<Wiring>();
    GameObject& target = s.world->CreateGameObject("Mother");
    auto& from = s.world->CreateGameObject("A").AddComponent<Wiring>();
    auto& to = s.world->CreateGameObject("B").AddComponent<Wiring>();
    from.Target = &target;
    // The partner is the object that will be written into, so after the copy "to" refers to
    // itself.
    from.Partner = &to;
    for (const char* name : {"Target", "Partner"}) {
        const FieldShape shape = ShapeOf(*type.FindField(name));
        // No asset table is needed, since the value carries the object reference itself rather
        // than a path to look up.
        ASSERT_TRUE(WriteFieldValue(shape, &to, ReadFieldValue(shape, &from), "copy", nullptr)) << name;
    }
    EXPECT_EQ(to.Target.Get(), &target);
    EXPECT_EQ(to.Partner.Get(), &to);
}

TEST(InspectorFieldModel, AValueThatDoesNotFitChangesNothingAndSaysWhy) {
    Scene s;
    const TypeInfo& settings = *s.types.Find<Settings>();
    const TypeInfo& wiring = *s.types.Find<Wiring>();
    auto asset = s.Filled();
    auto& component = s.world->CreateGameObject("A").AddComponent<Wiring>();
    struct Case {
        const char* field;
        Json value;
        // Only a part of the expected message, found anywhere in the error, so the wording around
        // it may change freely.
        const char* says;
    };
    // In the Steps row a good element comes before the bad one. A write that stored elements as it
    // went would leave the list changed from [3, 1, 2], which the comparison with the earlier
    // value would show.
    const Case cases[] = {
        {"Count", 1.5, "field 'Count': expected a whole number"},
        {"Steps", Json::parse(R"([1, "two"])"), "field 'Steps[1]': expected a whole number"},
        {"Feeling", "Furious", "field 'Feeling'"},
        {"Weights", Json::parse("[1, 2]"), "field 'Weights': expected a list of exactly 3"},
    };
    for (const Case& c : cases) {
        const FieldShape shape = ShapeOf(*settings.FindField(c.field));
        const FieldValue before = ReadFieldValue(shape, asset.get());
        // A FieldValue has a JSON part and an object part; plain fields fill the first and leave
        // the reference empty.
        const Status status = WriteFieldValue(shape, asset.get(), {c.value, {}}, "Drain", &s.world->assets());
        EXPECT_EQ(status.code(), ErrorCode::BadContent) << c.field;
        EXPECT_NE(status.error().find(c.says), std::string::npos) << status.error();
        EXPECT_EQ(ReadFieldValue(shape, asset.get()), before) << c.field;
    }
    // A reference to an object of the wrong type.
    const FieldShape partner = ShapeOf(*wiring.FindField("Partner"));
    // Here the object part is the one filled: a Settings asset offered to a field that takes a
    // Test.Wiring.
    const Status wrong = WriteFieldValue(partner, &component, {{}, Ref<Object>(s.other)}, "A", nullptr);
    EXPECT_EQ(wrong.code(), ErrorCode::BadContent);
    EXPECT_EQ(component.Partner.Get(), nullptr);
    // A Calls field is turned down for its kind, whatever the value, so the code is Refused and
    // not BadContent.
    EXPECT_EQ(WriteFieldValue(ShapeOf(*wiring.FindField("OnPoke")), &component, {}, "A", nullptr).code(),
              ErrorCode::Refused);
}

TEST(InspectorFieldEdits, UndoAndRedoWhileTheGameRuns) {
    Scene s;
    const TypeInfo& type = *s.types.Find<Wiring>();
    GameObject& holder = s.world->CreateGameObject("A");
    auto& wiring = holder.AddComponent<Wiring>();
    const FieldShape speed = ShapeOf(*type.FindField("Speed"));
    const FieldShape target = ShapeOf(*type.FindField("Target"));
    FieldEdits edits;
    ASSERT_TRUE(edits.Set(wiring, type, speed, {4.5, {}}));
    // A frame runs between the two edits, so the history has to survive the world stepping.
    s.world->Step(0.02f);
    ASSERT_TRUE(edits.Set(wiring, type, target, {{}, Ref<Object>(&holder)}));
    EXPECT_FALSE(edits.Set(wiring, type, speed, {"fast", {}})) << "refused, and not remembered";
    // Two edits were accepted, Speed and then Target; the refused one adds no step to undo.
    EXPECT_EQ(edits.undoable(), 2u);

    // Undo goes from the newest edit back: first Target returns to null, then Speed from 4.5 to
    // its default 1. With both taken back, a third call reports false.
    EXPECT_TRUE(edits.Undo());
    EXPECT_EQ(wiring.Target.Get(), nullptr);
    EXPECT_TRUE(edits.Undo());
    EXPECT_EQ(wiring.Speed, 1.0f);
    EXPECT_FALSE(edits.Undo());
    EXPECT_TRUE(edits.Redo());
    EXPECT_EQ(wiring.Speed, 4.5f);
    // Only Speed has been redone, so the Target edit is still waiting. Without it the failing Redo
    // below would prove nothing about a new edit clearing the list.
    ASSERT_TRUE(edits.Set(wiring, type, speed, {2.0, {}}));
    EXPECT_FALSE(edits.Redo()) << "a new edit drops what could be redone";

    s.world->Destroy(holder);
    // Gives the world a frame to finish the destruction. Two Speed edits are still in the history,
    // so the false below comes from the missing object and not from an empty list. Neither holder
    // nor wiring is used after this.
    s.world->Step(0.02f);
    EXPECT_FALSE(edits.Undo()) << "the edited object is gone: nothing to put back";
}

}  // namespace
