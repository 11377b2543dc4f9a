#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kit/core/TypeInfo.h"

namespace Tarvik::Sdk::Foundation {

/// The kit's closed type registry: only classes registered here can be named in data (type references,
/// patch source lists). Registration is explicit, on the main thread, before the names are read.
class ReflectionUtility {
public:
    /// Registers a class by full name; registering a name again returns the first entry unchanged.
    /// The entry lives until the process ends.
    static const TypeInfo* RegisterType(std::string fullName, std::vector<std::string> formerNames = {});
    /// The class of that full name, else the first class that lists it as a former name, else null.
    static const TypeInfo* GetType(std::string_view fullName);
};

} // namespace Tarvik::Sdk::Foundation
