#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/serialization/Argument.h"
#include "engine/serialization/FieldCodec.h"

namespace engine {

/// One declared field, type-erased: reads its JSON value into an owner, copies it between owners.
/// The owner pointer points at the declaring type itself.
struct FieldInfo {
    std::string name;
    std::function<bool(void* owner, const Json& value, ReadContext& context)> read;
    std::function<void(const void* original, void* copy, CopyContext& context)> copy;
    /// For a reference the component cannot work without: true when it is set. Empty for the others.
    std::function<bool(const void* owner)> isSet;
};

/// One named operation, type-erased. The argument given to call already has the parameter's kind;
/// call returns false when an object argument is not of the parameter's type.
struct OperationInfo {
    std::string name;
    ArgumentKind parameter = ArgumentKind::None;
    std::function<bool(void* owner, const Argument& argument)> call;
};

/// The list a type fills in its `static void Declare(Declaration<T>&)`: its editor-set fields and its
/// named operations (no argument, or one bool, int, float, string or object pointer).
template <typename T>
class Declaration {
public:
    /// Declares a field by name (a member of T or of one of its bases).
    template <typename M, typename C>
    void Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the field must be a member of the declared type");
        fields.push_back(FieldInfo{std::move(name),
                                   [member](void* owner, const Json& value, ReadContext& context) {
                                       return ReadValue(value, static_cast<T*>(owner)->*member, context);
                                   },
                                   [member](const void* original, void* copy, CopyContext& context) {
                                       CopyValue(static_cast<const T*>(original)->*member,
                                                 static_cast<T*>(copy)->*member, context);
                                   },
                                   {}});
    }

    /// Declares a reference field the type cannot work without; the content check names it when unset.
    template <typename M, typename C>
    void Required(std::string name, M C::*member) {
        Field(std::move(name), member);
        fields.back().isSet = [member](const void* owner) {
            return static_cast<bool>(static_cast<const T*>(owner)->*member);
        };
    }

    /// Declares a field read and written through accessors (a getter and a setter, member functions or
    /// callables taking the object), for types whose setters keep invariants.
    template <typename Get, typename Set>
    void Property(std::string name, Get get, Set set) {
        using V = std::remove_cvref_t<std::invoke_result_t<Get, const T&>>;
        fields.push_back(FieldInfo{std::move(name),
                                   [get, set](void* owner, const Json& value, ReadContext& context) {
                                       T& self = *static_cast<T*>(owner);
                                       V read = std::invoke(get, std::as_const(self));
                                       if (!ReadValue(value, read, context)) {
                                           return false;
                                       }
                                       std::invoke(set, self, std::move(read));
                                       return true;
                                   },
                                   [get, set](const void* original, void* copy, CopyContext& context) {
                                       const V value = std::invoke(get, *static_cast<const T*>(original));
                                       V copied{};
                                       CopyValue(value, copied, context);
                                       std::invoke(set, *static_cast<T*>(copy), std::move(copied));
                                   },
                                   {}});
    }

    /// Declares an operation without argument.
    template <typename C>
    void Operation(std::string name, void (C::*method)()) {
        static_assert(std::is_base_of_v<C, T>, "the operation must be a member of the declared type");
        operations.push_back(
            OperationInfo{std::move(name), ArgumentKind::None, [method](void* owner, const Argument&) {
                              (static_cast<T*>(owner)->*method)();
                              return true;
                          }});
    }

    /// Declares an operation with one bool, int, float, string or object-pointer argument.
    template <typename C, typename A>
    void Operation(std::string name, void (C::*method)(A)) {
        static_assert(std::is_base_of_v<C, T>, "the operation must be a member of the declared type");
        using P = std::remove_cvref_t<A>;
        ArgumentKind kind = ArgumentKind::None;
        if constexpr (std::is_same_v<P, bool>) {
            kind = ArgumentKind::Bool;
        } else if constexpr (std::is_same_v<P, int>) {
            kind = ArgumentKind::Int;
        } else if constexpr (std::is_same_v<P, float>) {
            kind = ArgumentKind::Float;
        } else if constexpr (std::is_same_v<P, std::string>) {
            kind = ArgumentKind::String;
        } else {
            static_assert(std::is_pointer_v<P>, "an operation takes a bool, int, float, string or pointer");
            kind = ArgumentKind::Object;
        }
        operations.push_back(
            OperationInfo{std::move(name), kind, [method](void* owner, const Argument& argument) {
                              T* self = static_cast<T*>(owner);
                              if constexpr (std::is_pointer_v<P>) {
                                  Object* object = std::get<Ref<Object>>(argument).Get();
                                  P typed = dynamic_cast<P>(object);
                                  if (object != nullptr && typed == nullptr) {
                                      return false;
                                  }
                                  (self->*method)(typed);
                              } else {
                                  (self->*method)(std::get<P>(argument));
                              }
                              return true;
                          }});
    }

    /// Takes over the fields and operations a base type declares.
    template <typename Base>
    void Inherit() {
        Inherit<Base>(&Base::Declare);
    }

    /// Takes over the fields and operations of a base type declared by a function of its own.
    template <typename Base>
    void Inherit(void (*declare)(Declaration<Base>&)) {
        static_assert(std::is_base_of_v<Base, T>, "Inherit needs a base of the declared type");
        Declaration<Base> base;
        declare(base);
        for (FieldInfo& field : base.fields) {
            fields.push_back(
                FieldInfo{field.name,
                          [read = field.read](void* owner, const Json& value, ReadContext& context) {
                              return read(static_cast<Base*>(static_cast<T*>(owner)), value, context);
                          },
                          [copy = field.copy](const void* original, void* made, CopyContext& context) {
                              copy(static_cast<const Base*>(static_cast<const T*>(original)),
                                   static_cast<Base*>(static_cast<T*>(made)), context);
                          },
                          {}});
            if (field.isSet) {
                fields.back().isSet = [isSet = field.isSet](const void* owner) {
                    return isSet(static_cast<const Base*>(static_cast<const T*>(owner)));
                };
            }
        }
        for (OperationInfo& operation : base.operations) {
            operations.push_back(
                OperationInfo{operation.name, operation.parameter,
                              [call = operation.call](void* owner, const Argument& argument) {
                                  return call(static_cast<Base*>(static_cast<T*>(owner)), argument);
                              }});
        }
    }

    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
};

/// A type that lists its fields with a static Declare.
template <typename S>
concept Declared = requires(Declaration<S>& declaration) {
    S::Declare(declaration);
};

/// Reads the fields of a JSON object into an owner; a missing field keeps its value, an unknown or bad one
/// is logged and skipped. `typeName` prefixes the field path.
bool ReadFieldList(const std::vector<FieldInfo>& fields, void* owner, const Json& value,
                   const std::string& typeName, ReadContext& context);

/// The declaration of a plain struct, made on first use.
template <typename S>
const Declaration<S>& DeclarationOf() {
    static const Declaration<S> declaration = [] {
        Declaration<S> made;
        S::Declare(made);
        return made;
    }();
    return declaration;
}

/// A nested plain struct is a JSON object of its declared fields.
template <typename S>
requires Declared<S> &&
    (!std::is_base_of_v<Object, S>)bool ReadValue(const Json& value, S& out, ReadContext& context) {
    return ReadFieldList(DeclarationOf<S>().fields, &out, value, "", context);
}

template <typename S>
requires Declared<S> &&
    (!std::is_base_of_v<Object, S>)void CopyValue(const S& original, S& copy, CopyContext& context) {
    for (const FieldInfo& field : DeclarationOf<S>().fields) {
        field.copy(&original, &copy, context);
    }
}

} // namespace engine
