/*
 * Registers the integer listener through the DescribeFields shared by the value listeners.
 */
#include "core/events/integer_event_listener.h"

#include "engine/reflect/describe.h"

namespace Quillfen::Events {

void IntegerEventListener::Describe(Engine::TypeBuilder<IntegerEventListener>& t) { DescribeFields(t); }

}  // namespace Quillfen::Events
