#include "engine/core/object.h"

#include <atomic>

namespace Engine {

namespace {
// Atomic because background scene loads may make objects off the main thread.
std::atomic<ObjectId> nextId{1};
}  // namespace

Object::Object() : id(nextId.fetch_add(1, std::memory_order_relaxed)) {}

}  // namespace Engine
