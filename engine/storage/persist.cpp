#include "engine/storage/persist.h"

namespace Engine {

void PersistDataDirectory() {}

}  // namespace Engine
