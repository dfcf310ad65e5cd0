/*
 * Counts pointer taps on the mother or child into the shared values. Both tap classes go through
 * Count and differ only in the pointer callback and the receiver step they pass.
 */
#include "inventory/taps/receiver_tap.h"

#include "engine/core/pointer_event_data.h"
#include "engine/reflect/describe.h"

namespace Quillfen::Player {

void ReceiverTap::Count(Engine::PointerEventData& data, float receiverStep) {
    if (data.used || !UseItemActive) return;
    // A step of 0, the mother's, leaves EnumPointer as it was.
    if (receiverStep != 0)
        if (Data::FloatVariable* e = EnumPointer.Get()) e->Value += receiverStep;
    if (Data::FloatVariable* taps = TapCount.Get()) taps->Value += 1;
    // Marking the event used stops a second receiver tap from counting it.
    data.used = true;
}

template <class T>
void ReceiverTap::DescribeFields(Engine::TypeBuilder<T>& t) {
    t.template Base<Engine::Component>();
    t.Field("EnumPointer", &T::EnumPointer);
    t.Field("TapCount", &T::TapCount);
    t.Field("ItemUseState", &T::ItemUseState);
    t.Field("UseItemActive", &T::UseItemActive);
}

void PlayerItemRaycast::Describe(Engine::TypeBuilder<PlayerItemRaycast>& t) { DescribeFields(t); }
void KidItemRaycast::Describe(Engine::TypeBuilder<KidItemRaycast>& t) { DescribeFields(t); }

}  // namespace Quillfen::Player
