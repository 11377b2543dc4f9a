/*
 * Holds the part of the one-of-a-kind components that does not depend on their type: a
 * process-wide quitting flag, the survival across scene loads and the refusal of duplicates. The
 * header's template drives it: Instance checks the flag before making anything, and Awake refuses
 * or keeps the object before it records the instance.
 */
#include "kit/ads/max/OneGameObject.h"

#include <atomic>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/ProcessStateRegistry.h"
#include "engine/core/Scene.h"

namespace Tarvik::Sdk::MediationMax {

namespace {

std::atomic<bool>& Quitting() {
    static std::atomic<bool> quitting{false};
    return quitting;
}

// Climbs from the object to its root, then reads the chain backwards: Gun under Player in scene
// Main gives Main/Player/Gun.
std::string PathOf(engine::GameObject& object) {
    std::vector<const engine::Transform*> chain;
    for (const engine::Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
        chain.push_back(t);
    }
    std::string path = object.GetScene() != nullptr ? object.GetScene()->Name() : "";
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        path += "/" + (*it)->GetGameObject().Name();
    }
    return path;
}

} // namespace

SingletonAlreadyExistsException::SingletonAlreadyExistsException(const std::string& typeName,
                                                                 const std::string& objectPath)
    : std::runtime_error("Singleton of type " + typeName + " already exists. Destroying \"" + objectPath +
                         "\"") {}

bool OneGameObject::IsAppQuitting() {
    return Quitting().load();
}

void OneGameObject::OnApplicationQuit() {
    Quitting().store(true);
}

void OneGameObject::ResetAppQuitting() {
    Quitting().store(false);
}

void OneGameObject::KeepAcrossLoads() {
    engine::Transform& transform = GetTransform();
    // Starts at the parent, since the object's own component would match at once.
    for (const engine::Transform* parent = transform.Parent(); parent != nullptr; parent = parent->Parent()) {
        if (parent->GetGameObject().GetComponent<OneGameObject>() != nullptr) {
            return; // kept with the one-of-a-kind object above it
        }
    }
    transform.SetParent(nullptr);
    engine::Engine::Current()->DontDestroyOnLoad(&GetGameObject());
}

void OneGameObject::Refuse(const std::string& typeName) {
    // Read before Destroy, while the object's name and parents can still be relied on.
    const std::string path = PathOf(GetGameObject());
    engine::Object::Destroy(&GetGameObject());
    throw SingletonAlreadyExistsException(typeName, path);
}

namespace {
// The constant exists to run the registration during static initialisation.
const bool oneGameObjectRegistered =
    engine::ProcessStateRegistry::Register("OneGameObject", &OneGameObject::ResetAppQuitting);
} // namespace

} // namespace Tarvik::Sdk::MediationMax
