#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Tarvik::Sdk::MediationMax {

/// Thrown when a second component of a one-of-a-kind class is created.
class SingletonAlreadyExistsException : public std::runtime_error {
public:
    /// "Singleton of type <type> already exists. Destroying "<scene>/<root>/.../<object>"".
    SingletonAlreadyExistsException(const std::string& typeName, const std::string& objectPath);
};

/// Base of the components of which exactly one lives, made on first use and kept across scene loads.
class OneGameObject : public engine::Behaviour {
public:
    /// True once the application began quitting; no instance is handed out or made after that.
    static bool IsAppQuitting();
    /// Sets the quitting flag (the application quits).
    void OnApplicationQuit() override;
    /// Forgets the quitting flag (tests).
    static void ResetAppQuitting();

protected:
    /// Keeps the object across scene loads: a root of its own unless an ancestor is one-of-a-kind too.
    void KeepAcrossLoads();
    /// Destroys this component's object and throws for it.
    [[noreturn]] void Refuse(const std::string& typeName);
};

/// One live T. T derives from OneGameObjectOf<T> and names itself in kFullName (namespace and class,
/// dot-separated) and kObjectName (the class alone).
template <typename T>
class OneGameObjectOf : public OneGameObject {
public:
    /// The live instance, made on an object named after T when there is none; null once quitting.
    static T* Instance() {
        if (IsAppQuitting()) {
            return nullptr;
        }
        if (instance_.Get() == nullptr) {
            engine::GameObject* object = engine::GameObject::Create(T::kObjectName);
            object->AddComponent<T>();
        }
        return instance_.Get();
    }

    /// Registers the instance, or refuses a second one.
    void Awake() override {
        T* self = dynamic_cast<T*>(this);
        T* live = instance_.Get();
        if (live != self && (live != nullptr || self == nullptr)) {
            Refuse(T::kFullName);
        }
        KeepAcrossLoads();
        instance_ = self;
    }
    /// Forgets the instance.
    void OnDestroy() override {
        if (instance_.Get() == this) {
            instance_ = nullptr;
        }
    }

private:
    static inline engine::Ref<T> instance_;
};

} // namespace Tarvik::Sdk::MediationMax
