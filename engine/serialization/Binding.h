#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/serialization/Argument.h"
#include "engine/serialization/CopyContext.h"

namespace engine {

/// A call of a named operation bound in the editor: on one component, or on every component of an
/// object that declares it.
struct Binding {
    /// A component or a game object.
    Ref<Object> target;
    /// The operation's name.
    std::string operation;
    /// The argument passed to it (none by default).
    Argument argument;

    /// Calls the operation; a missing target or unknown operation is logged and skipped.
    void Invoke() const;
};

/// The bindings of a button click, toggle, authored event or animation event, invoked in order.
class BindingList {
public:
    /// Appends a binding.
    void Add(Binding binding) { bindings_.push_back(std::move(binding)); }
    /// Invokes every binding in order; a failing one does not stop the rest.
    void Invoke() const;
    /// Invokes every binding in order, passing the raised value to the bindings that give no argument of
    /// their own (a change event raised with the new value).
    void Invoke(const Argument& raised) const;
    /// The bindings in order.
    const std::vector<Binding>& Bindings() const { return bindings_; }
    /// Number of bindings.
    std::size_t Count() const { return bindings_.size(); }

private:
    std::vector<Binding> bindings_;
};

/// A binding list is a JSON list of {"target": reference, "operation": name, "argument": value}.
bool ReadValue(const Json& value, BindingList& out, ReadContext& context);
/// Targets inside a copied tree are re-mapped to the copy.
void CopyValue(const BindingList& original, BindingList& copy, CopyContext& context);

} // namespace engine
