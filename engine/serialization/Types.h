#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/serialization/Declaration.h"

namespace engine {

/// What the engine knows of a registered component or data-asset type.
struct TypeInfo {
    std::string name;
    std::type_index type = std::type_index(typeid(void));
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    /// Points at the registered type inside an object of it.
    void* (*cast)(Object* object) = nullptr;
    /// Adds a component of the type (component types only).
    Component* (*addComponent)(GameObject& object) = nullptr;
    /// Makes an object of the type (data-asset types only).
    std::unique_ptr<Object> (*create)() = nullptr;

    /// A field by name, or null.
    const FieldInfo* FindField(std::string_view fieldName) const;
    /// An operation by name, or null.
    const OperationInfo* FindOperation(std::string_view operationName) const;
};

/// The process-wide registry of component and data-asset types. Each type is registered once by name
/// at start-up, from a registration function (no static initialisers).
class Types {
public:
    /// Registers T under a name; T has `static void Declare(Declaration<T>&)`. Registering the same type
    /// under the same name again does nothing; a name taken by another type is logged and ignored.
    template <typename T>
    static void Register(std::string name) {
        Register<T>(std::move(name), &T::Declare);
    }

    /// Registers T under a name with a declaration function of its own (for types declared outside
    /// their class, as the engine's own components are).
    template <typename T>
    static void Register(std::string name, void (*declare)(Declaration<T>&)) {
        static_assert(std::is_base_of_v<Object, T>, "only components and data assets are registered");
        Declaration<T> declaration;
        declare(declaration);
        TypeInfo info;
        info.name = std::move(name);
        info.type = std::type_index(typeid(T));
        info.fields = std::move(declaration.fields);
        info.operations = std::move(declaration.operations);
        info.cast = [](Object* object) -> void* {
            return static_cast<T*>(object);
        };
        if constexpr (std::is_base_of_v<Component, T>) {
            info.addComponent = [](GameObject& object) -> Component* {
                return object.AddComponent<T>();
            };
        } else {
            info.create = []() -> std::unique_ptr<Object> {
                return std::make_unique<T>();
            };
        }
        Add(std::move(info));
    }

    /// A registered type by name, or null.
    static const TypeInfo* Find(std::string_view name);
    /// The registered type of exactly this type, or null.
    static const TypeInfo* Find(std::type_index type);
    /// The registered type of an object's own (most derived) type, or null.
    static const TypeInfo* Of(const Object& object) { return Find(std::type_index(typeid(object))); }

private:
    static void Add(TypeInfo info);
};

/// Reads the "fields" object of a registered type into an object of it.
bool ReadDeclaredFields(const TypeInfo& info, Object& object, const Json& fields, ReadContext& context);
/// Copies every declared field of an original into a copy of the same type.
void CopyDeclaredFields(const TypeInfo& info, Object& original, Object& copy, CopyContext& context);

} // namespace engine
