#pragma once

#include <functional>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/serialization/Argument.h"
#include "engine/serialization/Declaration.h"

namespace engine {

/// Calls a declared operation of a component by name. An int argument also serves a float parameter;
/// a missing argument passes the parameter's default; an operation without parameter ignores the
/// argument. False (logged) when the operation is unknown, the argument does not fit or it throws.
bool CallOperation(Component& component, std::string_view name, const Argument& argument = {});

/// Visits, in component order, every component of the object whose type declares the named operation,
/// until the visitor answers false. Answers whether any component declares it.
bool ForEachOperationReceiver(GameObject& object, std::string_view name,
                              const std::function<bool(Component&, const OperationInfo&)>& visit);

/// Calls the named operation on every component of the object that declares it, in component order, as
/// animation events do. False (logged) when no component declares it.
bool SendOperation(GameObject& object, std::string_view name, const Argument& argument = {});

} // namespace engine
