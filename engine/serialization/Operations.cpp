/*
 * Calls operations on components by name, with the argument converted to the declared parameter
 * kind. A call looks up the operation in the component's registered type, fits the argument and
 * then runs the operation with exceptions caught. Sending to a whole object walks its components
 * and makes such a call on each receiver. The two results differ in meaning: a single call reports
 * success, while a send reports just that a receiver was found.
 */
#include "engine/serialization/Operations.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/serialization/Types.h"

namespace engine {

namespace {

/// The argument in the parameter's kind: the given one when it fits as it is, else converted into
/// `converted`; null when it does not fit. Text arguments are not copied on the way.
const Argument* Fit(const Argument& given, ArgumentKind parameter, Argument& converted) {
    const ArgumentKind kind = KindOf(given);
    // A parameter of kind None accepts whatever is given, so the argument passes through
    // unconverted.
    if (parameter == ArgumentKind::None || kind == parameter) {
        return &given;
    }
    // A missing argument becomes the zero value of its kind: false, 0, 0.0f, empty text, or an
    // empty object reference for the remaining kinds.
    if (kind == ArgumentKind::None) {
        switch (parameter) {
        case ArgumentKind::Bool:
            converted = false;
            break;
        case ArgumentKind::Int:
            converted = 0;
            break;
        case ArgumentKind::Float:
            converted = 0.0f;
            break;
        case ArgumentKind::String:
            converted = std::string();
            break;
        default:
            converted = Ref<Object>();
            break;
        }
        return &converted;
    }
    // The one conversion between given kinds: 3 becomes 3.0f, though ints beyond 24 bits may be
    // rounded. A float for an int parameter gets null below.
    if (kind == ArgumentKind::Int && parameter == ArgumentKind::Float) {
        converted = static_cast<float>(std::get<int>(given));
        return &converted;
    }
    return nullptr;
}

std::string Describe(const TypeInfo& info, const Component& component, std::string_view name) {
    return "'" + info.name + "." + std::string(name) + "' on '" + component.Name() + "'";
}

bool Call(const TypeInfo& info, const OperationInfo& operation, Component& component,
          const Argument& argument) {
    // Fit may return a pointer to this local, so it has to outlive the operation's call.
    Argument converted;
    const Argument* fitted = Fit(argument, operation.parameter, converted);
    if (fitted == nullptr) {
        Log::Error("Operation " + Describe(info, component, operation.name) + " takes " +
                   ArgumentKindName(operation.parameter) + ", not " + ArgumentKindName(KindOf(argument)));
        return false;
    }
    try {
        // The cast turns the component pointer into a pointer to the registered type, which can be
        // a different address under multiple inheritance.
        if (!operation.call(info.cast(&component), *fitted)) {
            Log::Error("Operation " + Describe(info, component, operation.name) +
                       " got an object of the wrong type");
            return false;
        }
    } catch (const std::exception& e) {
        Log::Exception(e);
        return false;
    }
    return true;
}

} // namespace

bool CallOperation(Component& component, std::string_view name, const Argument& argument) {
    // The lookup uses the most derived type, so an unregistered subclass of a registered component
    // is reported as unregistered.
    const TypeInfo* info = Types::Of(component);
    const OperationInfo* operation = info != nullptr ? info->FindOperation(name) : nullptr;
    if (operation == nullptr) {
        Log::Error("'" + component.Name() + "' has no operation '" + std::string(name) + "' on " +
                   (info != nullptr ? "'" + info->name + "'" : "an unregistered component type"));
        return false;
    }
    return Call(*info, *operation, component, argument);
}

bool ForEachOperationReceiver(GameObject& object, std::string_view name,
                              const std::function<bool(Component&, const OperationInfo&)>& visit) {
    bool received = false;
    for (Component* component : object.Components()) {
        const TypeInfo* info = Types::Of(*component);
        const OperationInfo* operation = info != nullptr ? info->FindOperation(name) : nullptr;
        // Tested at each component's own turn; one that is no longer alive is skipped and does not
        // count as a receiver.
        if (operation != nullptr && component->IsAlive()) {
            // Set before the visit, so a visitor that stops at the first receiver still yields
            // true.
            received = true;
            if (!visit(*component, *operation)) {
                break;
            }
        }
    }
    return received;
}

bool SendOperation(GameObject& object, std::string_view name, const Argument& argument) {
    const bool received =
        ForEachOperationReceiver(object, name, [&](Component& component, const OperationInfo&) {
            // The result is dropped: a receiver that fails has been logged, and the next one still
            // gets its call.
            CallOperation(component, name, argument);
            return true;
        });
    if (!received) {
        Log::Error("Operation '" + std::string(name) + "' has no receiver on '" + object.Name() + "'");
    }
    return received;
}

} // namespace engine
