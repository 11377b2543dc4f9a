#pragma once

#include <any>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "kit/configuration/ConfigExceptions.h"
#include "kit/configuration/ConfigSerializer.h"
#include "kit/core/TypeInfo.h"

namespace Tarvik::Sdk::Configuration {

/// A registered configuration record class.
struct ConfigTypeInfo {
    /// The class in the kit's type registry.
    const Foundation::TypeInfo* Type = nullptr;
    /// Its configuration id: the catalogue member name.
    std::string Id;
    /// The C++ class.
    std::type_index CppType = typeid(void);
    /// Reads a record from its catalogue entry (null: absent); gives std::shared_ptr<const T>, at the
    /// class defaults where the entry gives nothing.
    std::any (*ReadRecord)(const Json* entry) = nullptr;
};

/// The registry of configuration record classes. Each class registers once, explicitly, in a fixed order;
/// the store's own patching record is always the first.
class ConfigInfo {
public:
    /// Registers a record class (its id, its members through its traits, its former names); registering it
    /// again returns the first entry.
    template <ConfigRecord T>
    static const ConfigTypeInfo& Register() {
        CheckConfigType<T>();
        if (const ConfigTypeInfo* existing = Find(typeid(T))) {
            return *existing;
        }
        return Add(MakeEntry<T>());
    }

    /// The entry of a registered class; throws InvalidConfigTypeException for a class never registered.
    template <ConfigRecord T>
    static const ConfigTypeInfo& Get() {
        CheckConfigType<T>();
        if (const ConfigTypeInfo* entry = Find(typeid(T))) {
            return *entry;
        }
        throw InvalidConfigTypeException(std::string(ConfigTraits<T>::FullName),
                                         "Config Type must be registered.");
    }

    /// Every registered class in registration order.
    static std::vector<const ConfigTypeInfo*> ConfigTypes();
    /// The first registered class with that id (exact), or null.
    static const ConfigTypeInfo* GetConfigType(std::string_view id);

private:
    template <ConfigRecord T>
    static ConfigTypeInfo MakeEntry() {
        return ConfigTypeInfo{TypeOf(ConfigTraits<T>::FullName, DescriptionOf<T>().FormerNames()),
                              std::string(ConfigTraits<T>::Id), typeid(T), [](const Json* entry) -> std::any {
                                  return std::shared_ptr<const T>(ReadRecord<T>(entry));
                              }};
    }
    static const Foundation::TypeInfo* TypeOf(std::string_view fullName,
                                              const std::vector<std::string>& formerNames);
    static std::deque<ConfigTypeInfo>& Registry();
    static const ConfigTypeInfo* Find(std::type_index type);
    static const ConfigTypeInfo& Add(ConfigTypeInfo entry);
};

} // namespace Tarvik::Sdk::Configuration
