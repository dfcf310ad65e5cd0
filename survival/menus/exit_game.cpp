/*
 * Passes a wired Exit call on to the world, so authored buttons can end the program.
 */
#include "survival/menus/exit_game.h"

#include "engine/core/world.h"
#include "engine/reflect/describe.h"

namespace Quillfen {

void ExitGame::Describe(Engine::TypeBuilder<ExitGame>& t) {
    t.Base<Engine::Component>();
    t.Method("Exit", &ExitGame::Exit);
}

void ExitGame::Exit() { world().Quit(); }

}  // namespace Quillfen
