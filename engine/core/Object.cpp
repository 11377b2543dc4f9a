/*
 * Gives each object an id and a shared life record, and passes destruction requests to the current
 * engine. Null and dead objects are ignored before the engine is looked up; without an engine the
 * request is logged and the object stays as it was.
 */
#include "engine/core/Object.h"

#include <atomic>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
std::atomic<int> nextId{1};
}

Object::Object() : life_(std::make_shared<ObjectLife>()), id_(nextId.fetch_add(1)) {}

// References share the record and may outlive the object, so they can still read the flag after
// its memory is gone.
Object::~Object() {
    life_->alive = false;
}

void Object::Destroy(Object* object) {
    if (object == nullptr || !object->IsAlive()) {
        return;
    }
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        Log::Error("Destroy called without an engine");
        return;
    }
    engine->QueueDestroy(object);
}

void Object::DestroyImmediate(Object* object) {
    if (object == nullptr || !object->IsAlive()) {
        return;
    }
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        Log::Error("DestroyImmediate called without an engine");
        return;
    }
    engine->DestroyNow(object);
}

} // namespace engine
