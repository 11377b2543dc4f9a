#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace engine {

/// Base of the manager components that keep one static instance (T derives from Singleton<T>).
template <typename T>
class Singleton : public Behaviour {
public:
    /// The registered instance if alive; else the first T in the loaded scenes, inactive ones included,
    /// which is then cached. A miss is cached too, until the next T is made (null when there is none).
    static T* Instance() {
        if (T* registered = instance_.Get()) {
            return registered;
        }
        Engine* engine = Engine::Current();
        if (engine == nullptr || missed_) {
            return nullptr;
        }
        instance_ = engine->FindObjectOfType<T>(true);
        missed_ = instance_.Get() == nullptr;
        return instance_.Get();
    }

    /// True when an instance is registered and alive (without searching).
    static bool HasInstance() { return instance_.Get() != nullptr; }

protected:
    /// A new T may be the one a cached miss did not find.
    Singleton() { missed_ = false; }

    /// Registers this instance at creation. When another live instance is registered it logs the error
    /// text (by default "Instance of this singleton already exists! New: <name> | Existing: <name>"),
    /// destroys this object and returns false.
    bool CreateSingleton(const std::string& duplicateText = {}) {
        T* self = static_cast<T*>(this);
        T* registered = instance_.Get();
        if (registered == self) {
            return true;
        }
        if (registered != nullptr) {
            Log::Error(duplicateText.empty() ? "Instance of this singleton already exists! New: " + Name() +
                                                   " | Existing: " + registered->Name()
                                             : duplicateText);
            Object::Destroy(&GetGameObject());
            return false;
        }
        instance_ = self;
        return true;
    }

private:
    static inline Ref<T> instance_;
    // Set when a search found no T; without it every call while none exists scans every object.
    static inline bool missed_ = false;
};

} // namespace engine
