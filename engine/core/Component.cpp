#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Component::~Component() {
    // The transform may be gone already; only the waiting notice must not outlive the component.
    if (changeSlot_ >= 0) {
        if (Engine* engine = Engine::Current()) {
            engine->DropChange(*this);
        }
    }
}

Transform& Component::GetTransform() const {
    return gameObject_->GetTransform();
}

const std::string& Component::Name() const {
    return gameObject_->Name();
}

void Component::SetName(std::string name) {
    gameObject_->SetName(std::move(name));
}

const std::string& Component::Tag() const {
    return gameObject_->Tag();
}

bool Component::CompareTag(const std::string& tag) const {
    return gameObject_->CompareTag(tag);
}

bool Component::IsActiveAndEnabled() const {
    return enabledInEngine_;
}

} // namespace engine
