/*
 * Sets a lasting stop flag under the mutex, then wakes the waiters that test it.
 */
#include "engine/net/http_fetch.h"

namespace Engine::Net {

void HttpCancel::Cancel() {
    {
        std::lock_guard lock(mutex);
        stop = true;
    }
    changed.notify_all();
}

bool HttpCancel::cancelled() const {
    std::lock_guard lock(mutex);
    return stop;
}

}  // namespace Engine::Net
