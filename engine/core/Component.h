#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Callbacks.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

/// Something attached to a game object. Every engine callback is a virtual here; the engine calls only
/// those a component type overrides (see CallbackMaskOf).
class Component : public Object {
public:
    ~Component() override;

    /// The game object this component is attached to.
    GameObject& GetGameObject() const { return *gameObject_; }
    /// The transform of the game object.
    Transform& GetTransform() const;
    /// The game object's name.
    const std::string& Name() const override;
    /// Renames the game object.
    void SetName(std::string name) override;
    /// The game object's tag.
    const std::string& Tag() const;
    /// True when the game object has the tag.
    bool CompareTag(const std::string& tag) const;
    /// Enabled state; components that cannot be switched off are always enabled.
    virtual bool Enabled() const { return true; }
    /// True while the component is enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    /// The callbacks this component's type overrides.
    std::uint32_t CallbackMask() const { return callbackMask_; }
    /// True once Start has run.
    bool HasStarted() const { return started_; }
    /// True once Awake has run.
    bool HasAwoken() const { return awoken_; }

    /// Component lookups on the game object (see GameObject).
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    /// Runs inside AddComponent or at the object's first activation.
    virtual void Awake() {}
    /// Runs each time the component becomes active and enabled.
    virtual void OnEnable() {}
    /// Runs once, before the component's first Update.
    virtual void Start() {}
    /// Runs every frame.
    virtual void Update() {}
    /// Runs every fixed step.
    virtual void FixedUpdate() {}
    /// Runs every frame after all Updates.
    virtual void LateUpdate() {}
    /// Runs each time the component stops being active and enabled.
    virtual void OnDisable() {}
    /// Runs once when the component or its object is destroyed (only after Awake ran).
    virtual void OnDestroy() {}
    /// Application pause and resume.
    virtual void OnApplicationPause(bool /*paused*/) {}
    /// Application focus gained or lost.
    virtual void OnApplicationFocus(bool /*focused*/) {}
    /// The application is quitting.
    virtual void OnApplicationQuit() {}
    /// A collider entered one of this object's triggers (or this trigger).
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    /// A collider stays inside a trigger, once per fixed step.
    virtual void OnTriggerStay(Collider& /*other*/) {}
    /// A collider left a trigger.
    virtual void OnTriggerExit(Collider& /*other*/) {}
    /// A contact began.
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    /// A contact lasted another fixed step.
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    /// A contact ended.
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    /// The animator moved the object by root motion.
    virtual void OnAnimatorMove() {}

protected:
    Component() = default;

private:
    friend class ComponentRange;
    friend class GameObject;
    friend class Engine;
    friend class RoutineScheduler;
    friend class Transform;
    GameObject* gameObject_ = nullptr;
    std::uint32_t callbackMask_ = 0;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledInEngine_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    int listSlots_[6] = {-1, -1, -1, -1, -1, -1};
    int routineCount_ = 0;
    bool watchesChanges_ = false;
    int changeSlot_ = -1; // place in the engine's change notices while one waits
};

} // namespace engine
