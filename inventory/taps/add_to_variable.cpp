/*
 * Turns click events into changes of shared float variables, the tap count and the chosen
 * receiver. The mother and child handlers first check the shared IsUsingItem flag and then add 1,
 * while the ground handler writes fixed values without looking at it. A variable that is not set
 * is skipped, and the other one is still written.
 */
#include "inventory/taps/add_to_variable.h"

#include "engine/reflect/describe.h"

namespace Quillfen::Player {

namespace {

// An unset flag reference reads as not using, so taps are then ignored.
bool Using(const Engine::Ref<IsUsingItem>& flag) {
    const IsUsingItem* f = flag.Get();
    return f && f->IsUsingItemBool;
}

void AddOne(const Engine::Ref<Data::FloatVariable>& value) {
    if (Data::FloatVariable* v = value.Get()) v->Value += 1;
}

}  // namespace

void AddToPlayerVariable::OnEventRaised() {
    if (Using(IsUsing)) AddOne(TapCount);
}

void AddToKidVariable::OnEventRaised() {
    if (!Using(IsUsing)) return;
    // Both values move together: from 0 and 0, two taps on the child leave TapCount 2 and Enum 2.
    AddOne(TapCount);
    AddOne(Enum);
}

void AddToPlayerVariable::Describe(Engine::TypeBuilder<AddToPlayerVariable>& t) {
    t.Base<Engine::Component>();
    t.Field("TapCount", &AddToPlayerVariable::TapCount);
    t.Field("IsUsing", &AddToPlayerVariable::IsUsing);
    t.Field("PlayerClicked", &AddToPlayerVariable::PlayerClicked);
}

void AddToKidVariable::Describe(Engine::TypeBuilder<AddToKidVariable>& t) {
    t.Base<Engine::Component>();
    t.Field("TapCount", &AddToKidVariable::TapCount);
    t.Field("Enum", &AddToKidVariable::Enum);
    t.Field("IsUsing", &AddToKidVariable::IsUsing);
    t.Field("KidClicked", &AddToKidVariable::KidClicked);
}

}  // namespace Quillfen::Player

void AddToGroundVariable::OnActivate() {
    listening.Listen(GroundClicked, *this);
    listening.Listen(PointerUp, *this);
    listening.Listen(PointerDown, *this);
}

void AddToGroundVariable::OnEventRaised() {
    // Assigned, not added, so the press, release and click of one tap all end at the same 2 and 3.
    if (Quillfen::Data::FloatVariable* taps = TapCount.Get()) taps->Value = 2;
    if (Quillfen::Data::FloatVariable* receiver = Enum.Get()) receiver->Value = 3;
}

void AddToGroundVariable::Describe(Engine::TypeBuilder<AddToGroundVariable>& t) {
    t.Base<Engine::Component>();
    t.Field("TapCount", &AddToGroundVariable::TapCount);
    t.Field("Enum", &AddToGroundVariable::Enum);
    t.Field("IsUsing", &AddToGroundVariable::IsUsing);
    t.Field("GroundClicked", &AddToGroundVariable::GroundClicked);
    t.Field("PointerUp", &AddToGroundVariable::PointerUp);
    t.Field("PointerDown", &AddToGroundVariable::PointerDown);
}
