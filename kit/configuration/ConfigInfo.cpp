/*
 * Keeps the registered record classes in one static deque and searches it linearly by id or by C++
 * type. The header's Register template calls Find before Add, which keeps a class from being
 * entered twice. Lookups hand out pointers into the deque, and these survive later registrations
 * because entries are only appended.
 */
#include "kit/configuration/ConfigInfo.h"

#include "kit/configuration/PatchingConfig.h"
#include "kit/core/ReflectionUtility.h"

namespace Tarvik::Sdk::Configuration {

std::deque<ConfigTypeInfo>& ConfigInfo::Registry() {
    // A deque keeps every entry at its address; the store's own record comes first.
    static std::deque<ConfigTypeInfo> entries{MakeEntry<PatchingConfig>()};
    return entries;
}

std::vector<const ConfigTypeInfo*> ConfigInfo::ConfigTypes() {
    std::vector<const ConfigTypeInfo*> types;
    for (const ConfigTypeInfo& entry : Registry()) {
        types.push_back(&entry);
    }
    return types;
}

const ConfigTypeInfo* ConfigInfo::GetConfigType(std::string_view id) {
    for (const ConfigTypeInfo& entry : Registry()) {
        if (entry.Id == id) {
            return &entry;
        }
    }
    return nullptr;
}

// Compares the C++ type, not the id, so two classes that share an id remain separate entries.
const ConfigTypeInfo* ConfigInfo::Find(std::type_index type) {
    for (const ConfigTypeInfo& entry : Registry()) {
        if (entry.CppType == type) {
            return &entry;
        }
    }
    return nullptr;
}

const ConfigTypeInfo& ConfigInfo::Add(ConfigTypeInfo entry) {
    return Registry().emplace_back(std::move(entry));
}

const Foundation::TypeInfo* ConfigInfo::TypeOf(std::string_view fullName,
                                               const std::vector<std::string>& formerNames) {
    return Foundation::ReflectionUtility::RegisterType(std::string(fullName), formerNames);
}

} // namespace Tarvik::Sdk::Configuration
