#include "engine/storage/persist.h"

#include <emscripten.h>

namespace Engine {

void PersistDataDirectory() {
    // The file system lives on the page's main thread; the page's qfPersist
    // queues a write-back behind one already running (web/shell.html).
    MAIN_THREAD_ASYNC_EM_ASM({ if (Module.qfPersist) Module.qfPersist(); });
}

}  // namespace Engine
