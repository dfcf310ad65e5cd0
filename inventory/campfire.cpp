/*
 * Gives the campfire kind an empty use reaction and registers no fields beyond Item's.
 */
#include "inventory/campfire.h"

#include "engine/reflect/describe.h"

namespace Quillfen::Player {

void Campfire::Use() {}

void Campfire::Describe(Engine::TypeBuilder<Campfire>& t) { t.Base<Item>(); }

}  // namespace Quillfen::Player
