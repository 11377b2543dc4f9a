#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Tarvik::Sdk::Foundation {

/// A class known to the kit's type registry by name.
struct TypeInfo {
    /// Namespace and name, dot-separated ("Tarvik.Sdk.Configuration.PatchingConfig").
    std::string FullName;
    /// Names the class had before; text that names one of them finds this class too.
    std::vector<std::string> FormerNames;

    /// The name without its namespace.
    std::string_view Name() const {
        const size_t dot = FullName.rfind('.');
        return dot == std::string::npos ? std::string_view(FullName)
                                        : std::string_view(FullName).substr(dot + 1);
    }
};

} // namespace Tarvik::Sdk::Foundation
