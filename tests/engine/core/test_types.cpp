/*
 * Names the test types and their members for the reflection layer, so that they can be reached by
 * text. Each Describe hands a TypeBuilder pairs of a name and a member pointer, and names the base
 * class first where there is one. RegisterTestTypes then ties each type to a name starting with
 * "Test.", the form that scene files use in their "type" entries.
 */
#include "tests/engine/core/test_types.h"

#include "engine/reflect/describe.h"

namespace EngineTest {

void Span::Describe(Engine::TypeBuilder<Span>& t) {
    t.Field("From", &Span::From);
    t.Field("To", &Span::To);
}

// The counters and lastText are left undescribed: they only record calls made on the object, and
// no field name leads to them.
void Settings::Describe(Engine::TypeBuilder<Settings>& t) {
    t.Base<Engine::Asset>();
    t.Field("InitialValue", &Settings::InitialValue);
    t.Field("Value", &Settings::Value);
    t.Field("Count", &Settings::Count);
    t.Field("Flag", &Settings::Flag);
    t.Field("Title", &Settings::Title);
    t.Field("Size", &Settings::Size);
    t.Field("Offset", &Settings::Offset);
    t.Field("Turn", &Settings::Turn);
    t.Field("Tint", &Settings::Tint);
    t.Field("Feeling", &Settings::Feeling);
    t.Field("Steps", &Settings::Steps);
    t.Field("Weights", &Settings::Weights);
    t.Field("Range", &Settings::Range);
    t.Field("Ranges", &Settings::Ranges);
    t.Field("Next", &Settings::Next);
    t.Method("Bump", &Settings::Bump);
    t.Method("SetTitle", &Settings::SetTitle);
}

void Wiring::Describe(Engine::TypeBuilder<Wiring>& t) {
    t.Base<Recorder>();
    t.Field("Speed", &Wiring::Speed);
    t.Field("Target", &Wiring::Target);
    t.Field("Partner", &Wiring::Partner);
    t.Field("Config", &Wiring::Config);
    t.Field("OnPoke", &Wiring::OnPoke);
    t.Method("Ping", &Wiring::Ping);
    t.Method("SetFlag", &Wiring::SetFlag);
    t.Method("SetCount", &Wiring::SetCount);
    t.Method("SetSpeed", &Wiring::SetSpeed);
    t.Method("Say", &Wiring::Say);
    t.Method("Follow", &Wiring::Follow);
    t.Method("Query", &Wiring::Query);
}

void Recorder::Describe(Engine::TypeBuilder<Recorder>& t) {
    t.Base<Engine::Component>();
    t.Field("label", &Recorder::label);
}

// Mood and Span come ahead of Settings, which has fields of both, and Recorder comes ahead of
// Wiring, which derives from it.
void RegisterTestTypes(Engine::TypeRegistry& registry) {
    Engine::RegisterEnum<Mood>(registry, "Test.Mood", {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}, {"Sleepy", Mood::Sleepy}});
    Engine::Register<Span>(registry, "Test.Span");
    Engine::Register<Settings>(registry, "Test.Settings");
    Engine::Register<Recorder>(registry, "Test.Recorder");
    Engine::Register<Wiring>(registry, "Test.Wiring");
}

}  // namespace EngineTest
