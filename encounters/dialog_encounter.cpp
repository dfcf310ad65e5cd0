/*
 * Describes the marker by its component base alone, with no fields.
 */
#include "encounters/dialog_encounter.h"

#include "engine/reflect/describe.h"

void DialogEncounter::Describe(Engine::TypeBuilder<DialogEncounter>& t) { t.Base<Engine::Component>(); }
