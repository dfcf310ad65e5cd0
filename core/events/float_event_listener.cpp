/*
 * Registers the float listener through the DescribeFields shared by the value listeners.
 */
#include "core/events/float_event_listener.h"

#include "engine/reflect/describe.h"

namespace Quillfen::Events {

void FloatEventListener::Describe(Engine::TypeBuilder<FloatEventListener>& t) { DescribeFields(t); }

}  // namespace Quillfen::Events
