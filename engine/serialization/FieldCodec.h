#pragma once

#include <map>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "engine/math/Vector4.h"
#include "engine/serialization/CopyContext.h"
#include "engine/serialization/Enums.h"
#include "engine/serialization/JsonAccess.h"
#include "engine/serialization/ReadContext.h"

// Reading a declared field from its JSON value (ReadValue) and copying it from an original into a copy
// (CopyValue). A ReadValue that fails logs through the context and leaves the value as it was.

namespace engine {

bool ReadValue(const Json& value, bool& out, ReadContext& context);
bool ReadValue(const Json& value, int& out, ReadContext& context);
bool ReadValue(const Json& value, float& out, ReadContext& context);
bool ReadValue(const Json& value, double& out, ReadContext& context);
bool ReadValue(const Json& value, std::string& out, ReadContext& context);
bool ReadValue(const Json& value, Vector2& out, ReadContext& context);
bool ReadValue(const Json& value, Vector3& out, ReadContext& context);
bool ReadValue(const Json& value, Vector4& out, ReadContext& context);
bool ReadValue(const Json& value, Vector2Int& out, ReadContext& context);
bool ReadValue(const Json& value, Vector3Int& out, ReadContext& context);
/// Three numbers are Euler angles in degrees, four a quaternion (x, y, z, w).
bool ReadValue(const Json& value, Quaternion& out, ReadContext& context);
/// Three numbers (opaque) or four (with alpha).
bool ReadValue(const Json& value, Color& out, ReadContext& context);

/// {"center": [x, y, z], "size": [x, y, z]}.
bool ReadValue(const Json& value, Bounds& out, ReadContext& context);
/// [x, y, width, height].
bool ReadValue(const Json& value, Rect& out, ReadContext& context);
/// A list of keys, each [time, value] (flat tangents) or [time, value, inTangent, outTangent].
bool ReadValue(const Json& value, AnimationCurve& out, ReadContext& context);

/// The number of an enum member, by its registered name or by number.
bool ReadEnumNumber(const Json& value, std::type_index type, int& out, ReadContext& context);

template <typename E>
requires std::is_enum_v<E>
bool ReadValue(const Json& value, E& out, ReadContext& context) {
    int number = 0;
    if (!ReadEnumNumber(value, std::type_index(typeid(E)), number, context)) {
        return false;
    }
    out = static_cast<E>(number);
    return true;
}

/// The engine object behind a pointer of any type it implements.
template <typename T>
Object* AsObject(T* pointer) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return pointer;
    } else {
        return dynamic_cast<Object*>(pointer);
    }
}

/// A reference names an object, a component or an asset; a component type is found on a named object.
template <typename T>
bool ReadValue(const Json& value, Ref<T>& out, ReadContext& context) {
    if (IsNull(value)) {
        out = nullptr;
        return true;
    }
    Object* object = nullptr;
    if (!context.ResolveReference(value, object)) {
        return false;
    }
    T* typed = dynamic_cast<T*>(object);
    if constexpr (!std::is_same_v<T, GameObject>) {
        if (auto* gameObject = dynamic_cast<GameObject*>(object); typed == nullptr && gameObject != nullptr) {
            typed = gameObject->GetComponent<T>();
        }
    } else {
        if (auto* component = dynamic_cast<Component*>(object); typed == nullptr && component != nullptr) {
            typed = &component->GetGameObject();
        }
    }
    if (typed == nullptr) {
        context.Error("the reference " + Dump(value) + " is not of the field's type");
        return false;
    }
    out = typed;
    return true;
}

/// A plain pointer to an engine object is read as a reference (accessor fields hand them out).
template <typename T>
requires std::is_base_of_v<Object, T>
bool ReadValue(const Json& value, T*& out, ReadContext& context) {
    Ref<T> read;
    if (!ReadValue(value, read, context)) {
        return false;
    }
    out = read.Get();
    return true;
}

template <typename T>
inline constexpr bool kIsReference = false;
template <typename T>
inline constexpr bool kIsReference<Ref<T>> = true;
template <typename T>
inline constexpr bool kIsReference<T*> = std::is_base_of_v<Object, T>;

/// A list reads every element it can; a bad element is logged and left out, except that a reference
/// which cannot be resolved stays as null in its place, so the positions of the others hold.
template <typename T>
bool ReadValue(const Json& value, std::vector<T>& out, ReadContext& context) {
    if (!IsList(value)) {
        context.Error("expected a list, got " + Dump(value));
        return false;
    }
    const std::size_t count = ListSize(value);
    std::vector<T> items;
    items.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        FieldScope scope(context, "[" + std::to_string(i) + "]");
        T item{};
        if (ReadValue(ListItem(value, i), item, context) || kIsReference<T>) {
            items.push_back(std::move(item));
        }
    }
    out = std::move(items);
    return true;
}

/// A map from names is a JSON object; a bad entry is logged and left out.
template <typename T>
bool ReadValue(const Json& value, std::map<std::string, T>& out, ReadContext& context) {
    if (!IsMap(value)) {
        context.Error("expected an object of named values, got " + Dump(value));
        return false;
    }
    std::map<std::string, T> items;
    ForEachMember(value, [&](const std::string& key, const Json& item) {
        FieldScope scope(context, "." + key);
        T read{};
        if (ReadValue(item, read, context)) {
            items.emplace(key, std::move(read));
        }
    });
    out = std::move(items);
    return true;
}

/// Plain values are copied as they are.
template <typename V>
void CopyValue(const V& original, V& copy, CopyContext& /*context*/) {
    copy = original;
}

/// A reference into the copied tree points to the copy; any other reference is kept.
template <typename T>
void CopyValue(const Ref<T>& original, Ref<T>& copy, CopyContext& context) {
    copy = Ref<T>(dynamic_cast<T*>(context.Remap(AsObject(original.Get()))));
}

template <typename T>
requires std::is_base_of_v<Object, T>
void CopyValue(T* const& original, T*& copy, CopyContext& context) {
    copy = dynamic_cast<T*>(context.Remap(original));
}

template <typename T>
void CopyValue(const std::vector<T>& original, std::vector<T>& copy, CopyContext& context) {
    copy.resize(original.size());
    for (std::size_t i = 0; i < original.size(); ++i) {
        CopyValue(original[i], copy[i], context);
    }
}

} // namespace engine
