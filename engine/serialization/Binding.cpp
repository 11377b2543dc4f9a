/*
 * Reads bindings from JSON, copies them along with their objects and invokes them. Reading turns
 * each target into an object reference, copying redirects those references through the context's
 * map, and invoking chooses the kind of call from the target's dynamic type.
 */
#include "engine/serialization/Binding.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/serialization/Operations.h"

namespace engine {

void Binding::Invoke() const {
    Object* object = target.Get();
    // A null target fails both casts, so it ends in the logged branch.
    if (auto* component = dynamic_cast<Component*>(object)) {
        CallOperation(*component, operation, argument);
    } else if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        SendOperation(*gameObject, operation, argument);
    } else {
        Log::Error("The target of the binding '" + operation + "' is missing");
    }
}

void BindingList::Invoke() const {
    Invoke(Argument());
}

void BindingList::Invoke(const Argument& raised) const {
    // A copy: an operation may change the list it was called from.
    std::vector<Binding> bindings = bindings_;
    for (Binding& binding : bindings) {
        // Only the local copy is filled, so the stored binding stays without an argument and takes
        // the next raised value as well. Raised with 0.5, a binding without argument passes 0.5,
        // while one holding 2 still passes 2.
        if (KindOf(binding.argument) == ArgumentKind::None) {
            binding.argument = raised;
        }
        binding.Invoke();
    }
}

bool ReadValue(const Json& value, BindingList& out, ReadContext& context) {
    if (!value.is_array()) {
        context.Error("expected a list of bindings, got " + value.dump());
        return false;
    }
    BindingList list;
    for (std::size_t i = 0; i < value.size(); ++i) {
        FieldScope scope(context, "[" + std::to_string(i) + "]");
        const Json& item = value[i];
        if (!item.is_object() || !item.contains("target") || !item.contains("operation") ||
            !item["operation"].is_string()) {
            context.Error("expected {\"target\": reference, \"operation\": name, \"argument\": value}, got " +
                          item.dump());
            // A bad entry is dropped and reading goes on, so the list can come out shorter than
            // the JSON and the result is still true.
            continue;
        }
        Binding binding;
        binding.operation = item["operation"].get<std::string>();
        Object* target = nullptr;
        {
            // The inner block closes the target's scope before the argument's scope opens, so the
            // two are never nested.
            FieldScope targetScope(context, ".target");
            if (!context.ResolveReference(item["target"], target)) {
                continue;
            }
        }
        binding.target = Ref<Object>(target);
        if (item.contains("argument")) {
            FieldScope argumentScope(context, ".argument");
            if (!ReadArgument(item["argument"], binding.argument, context)) {
                continue;
            }
        }
        list.Add(std::move(binding));
    }
    out = std::move(list);
    return true;
}

void CopyValue(const BindingList& original, BindingList& copy, CopyContext& context) {
    BindingList made;
    // Taken by value, so that remapping leaves the original binding as it was.
    for (Binding binding : original.Bindings()) {
        binding.target = Ref<Object>(context.Remap(binding.target.Get()));
        // An object passed as argument is remapped like the target.
        if (auto* object = std::get_if<Ref<Object>>(&binding.argument)) {
            *object = Ref<Object>(context.Remap(object->Get()));
        }
        made.Add(std::move(binding));
    }
    copy = std::move(made);
}

} // namespace engine
