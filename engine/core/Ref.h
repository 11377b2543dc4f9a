#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

/// How anything holds another engine object: reads null once that object is destroyed, so a stored
/// reference never dangles. T may be an object type or an interface that an object implements.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    /// Refers to the object behind the pointer (null stays null).
    Ref(T* pointer) : pointer_(pointer) {
        if (pointer != nullptr) {
            const Object* object = AsObject(pointer);
            if (object != nullptr) {
                life_ = object->Life();
            } else {
                pointer_ = nullptr;
            }
        }
    }
    /// Converts from a reference to a derived type.
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    /// The object, or null once it is gone.
    T* Get() const { return life_ != nullptr && life_->alive ? pointer_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    /// Casts to another type of the same object (null when the object is not one).
    template <typename U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    static const Object* AsObject(const T* pointer) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<const Object*>(pointer);
        } else {
            return dynamic_cast<const Object*>(pointer);
        }
    }

    std::shared_ptr<const ObjectLife> life_;
    T* pointer_ = nullptr;
};

} // namespace engine
