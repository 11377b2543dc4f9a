#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRange.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

/// An object in a scene: a name, tag, layer and active flag, a transform, and its components.
class GameObject final : public Object {
public:
    ~GameObject() override;

    /// Creates an empty, active object at the root of a scene (the active scene by default).
    static GameObject* Create(std::string name = "GameObject", Scene* scene = nullptr);

    /// The object's transform.
    Transform& GetTransform() { return *transform_; }
    const Transform& GetTransform() const { return *transform_; }
    /// The scene the object belongs to.
    Scene* GetScene() const { return scene_; }

    /// The tag ("Untagged" by default).
    const std::string& Tag() const { return tag_; }
    /// Sets the tag.
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    /// True when the tag equals the text.
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    /// The layer, 0 to 31.
    int Layer() const { return layer_; }
    /// Sets the layer; a number outside 0 to 31 is logged and ignored.
    void SetLayer(int layer);

    /// The object's own active flag.
    bool ActiveSelf() const { return activeSelf_; }
    /// Active when it and every parent are active (and it is not being destroyed).
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    /// Switches the object on or off; OnEnable/OnDisable reach the whole subtree in depth-first order.
    void SetActive(bool active);

    /// Adds a component; Awake and OnEnable run inside when the object is active.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component), CallbackMaskOf<T>());
        return raw;
    }

    /// The first component of type T (or derived), or null.
    template <typename T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (!component->destroyed_) {
                if (T* found = dynamic_cast<T*>(component.get())) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    /// Every component of type T (or derived), in order.
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        CollectOwn(found);
        return found;
    }
    /// The first component of type T on this object or its parents; inactive objects only when asked.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = transform_; t != nullptr; t = t->Parent()) {
            const GameObject& object = t->GetGameObject();
            if (includeInactive || object.ActiveInHierarchy()) {
                if (T* found = object.GetComponent<T>()) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    /// The first component of type T on this object or below it, depth first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return nullptr;
        }
        if (T* found = GetComponent<T>()) {
            return found;
        }
        for (const Transform* child : transform_->Children()) {
            if (T* found = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    /// Every component of type T on this object and below it, depth first.
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    /// The same into a list the caller keeps (cleared first), so that its room serves again.
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& found, bool includeInactive = false) const {
        found.clear();
        CollectInChildren(found, includeInactive);
    }

    /// Every component, the transform first (destroyed ones excluded), walked in place.
    ComponentRange Components() const { return ComponentRange(components_); }
    /// The callbacks any component ever added to this object overrides (a quick test before a visit).
    std::uint32_t ComponentCallbacks() const { return componentCallbacks_; }

private:
    friend class Engine;
    friend class Transform;
    GameObject(std::string name, Scene* scene);

    template <typename T>
    void CollectOwn(std::vector<T*>& found) const {
        for (const auto& component : components_) {
            if (!component->destroyed_) {
                if (T* typed = dynamic_cast<T*>(component.get())) {
                    found.push_back(typed);
                }
            }
        }
    }
    template <typename T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return;
        }
        CollectOwn(found);
        for (const Transform* child : transform_->Children()) {
            child->GetGameObject().CollectInChildren(found, includeInactive);
        }
    }

    void Attach(std::unique_ptr<Component> component, std::uint32_t mask);

    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    std::size_t slot_ = 0;
    std::uint32_t componentCallbacks_ = 0;
};

template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

} // namespace engine
