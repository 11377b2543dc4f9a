/*
 * Builds game objects and changes their layer, active flag and components, leaving wider effects
 * to the current engine. State is stored before the engine is called, so the engine sees the
 * object as already changed. With no current engine, creation fails with null, while the setters
 * still store their values.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene) : scene_(scene) {
    Object::SetName(std::move(name));
    auto transform = std::unique_ptr<Transform>(new Transform());
    transform_ = transform.get();
    transform_->gameObject_ = this;
    // The transform skips Attach and its engine call, so its lifecycle flags are set by hand here.
    transform_->awoken_ = true;
    transform_->started_ = true;
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Scene* scene) {
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        Log::Error("GameObject::Create called without an engine");
        return nullptr;
    }
    return engine->NewGameObject(std::move(name), scene);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("A game object can only be in one layer. The layer needs to be in the range [0...31]");
        return;
    }
    if (layer_ == layer) {
        return;
    }
    layer_ = layer;
    if (transform_->watchers_ > 0) {
        if (Engine* engine = Engine::Current()) {
            engine->NoticeChange(*this);
        }
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    if (Engine* engine = Engine::Current()) {
        engine->RefreshActive(*this);
    }
}

void GameObject::Attach(std::unique_ptr<Component> component, std::uint32_t mask) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    raw->callbackMask_ = mask;
    // Must be computed before the merge below, which would make it always false. With 0b011 held,
    // a mask of 0b110 leaves 0b100, so it is true.
    const bool newCallbacks = (mask & ~componentCallbacks_) != 0;
    componentCallbacks_ |= mask;
    // Stored before AttachComponent, so an Awake run inside that call can already find the
    // component through GetComponent.
    components_.push_back(std::move(component));
    if (Engine* engine = Engine::Current()) {
        if (newCallbacks && transform_->watchers_ > 0) {
            engine->NoticeChange(*this);
        }
        engine->AttachComponent(*this, raw);
    }
}

} // namespace engine
