#pragma once

// Reading configuration JSON into typed objects. A class takes part by specialising ConfigTraits with its
// full name and a Describe function that lists its members once (key, member) and its former names; the
// member's C++ type picks its reader. Reading is lenient: a key is matched exactly, then ignoring case;
// keys that name no member are ignored; a value of the wrong kind is skipped and the member keeps what it
// held; lists keep their items and gain the JSON's; maps and sets are replaced; nested objects are filled
// in place. A "$type" entry must name the declared class (the only class a member can hold).

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "kit/configuration/ConfigReadError.h"
#include "kit/configuration/CustomConverters.h"
#include "kit/configuration/Json.h"
#include "kit/configuration/TypeJsonConverter.h"

namespace Tarvik::Sdk::Configuration {

/// Specialise for each class read from configuration JSON: `FullName`, `Describe(ObjectDescription<T>&)`,
/// and for a configuration record also its configuration id `Id`.
template <typename T>
struct ConfigTraits {};

template <typename T>
class ObjectDescription;

/// A class that configuration JSON can be read into.
template <typename T>
concept ConfigObject = std::is_class_v<T> && !std::is_abstract_v<T> && std::is_default_constructible_v<T> &&
                       requires(ObjectDescription<T> & description) {
    { ConfigTraits<T>::FullName } -> std::convertible_to<std::string_view>;
    ConfigTraits<T>::Describe(description);
};

/// A configuration record: a described class with a configuration id.
template <typename T>
concept ConfigRecord = ConfigObject<T> && requires {
    { ConfigTraits<T>::Id } -> std::convertible_to<std::string_view>;
};

/// Turns the run-time type errors of a record class into compile-time ones.
template <typename T>
constexpr void CheckConfigType() {
    static_assert(!std::is_abstract_v<T>, "Config Type must not be abstract.");
    static_assert(
        requires { ConfigTraits<T>::Id; }, "Config Type must have ConfigTraits with an Id.");
    static_assert(
        ConfigObject<T>,
        "Config Type needs a constructor without arguments and ConfigTraits with FullName and Describe.");
}

/// Reads a JSON boolean.
void ReadJson(const Json& json, bool& value);
/// Reads a JSON integer within 32 bits.
void ReadJson(const Json& json, int32_t& value);
/// Reads any JSON number within the range of a float.
void ReadJson(const Json& json, float& value);
/// Reads any finite JSON number.
void ReadJson(const Json& json, double& value);
/// Reads a JSON string.
void ReadJson(const Json& json, std::string& value);

template <typename E>
void ReadJson(const Json& json, std::vector<E>& list);
template <typename V>
void ReadJson(const Json& json, std::map<std::string, V>& map);
template <typename E>
void ReadJson(const Json& json, std::set<E>& set);
template <ConfigObject T>
void ReadJson(const Json& json, T& object);

/// Index of the member key that matches exactly, else ignoring case; -1 when none does.
int FindMemberKey(const std::vector<std::string>& keys, std::string_view key);
/// Throws ConfigReadError when the object's "$type" entry names a class other than the declared one.
void CheckTypeName(const Json& object, std::string_view fullName,
                   const std::vector<std::string>& formerNames);

/// The members of a described class and how each is read.
template <typename T>
class ObjectDescription {
public:
    /// Adds a member under its JSON key.
    template <typename M>
    void Member(std::string key, M T::*member) {
        keys_.push_back(std::move(key));
        readers_.push_back([member](const Json& json, T& object) { ReadJson(json, object.*member); });
    }
    /// Adds a name the class had before; a "$type" entry may use it.
    void FormerName(std::string name) { formerNames_.push_back(std::move(name)); }

    /// Every former name, in order added.
    const std::vector<std::string>& FormerNames() const { return formerNames_; }

    /// Fills the object from a JSON object, member by member.
    void ReadInto(const Json& json, T& object) const {
        if (!json.is_object()) {
            throw ConfigReadError("Expected an object, got " + json.dump());
        }
        CheckTypeName(json, ConfigTraits<T>::FullName, formerNames_);
        for (const auto& [key, value] : json.items()) {
            const int index = FindMemberKey(keys_, key);
            if (index < 0) {
                continue;
            }
            try {
                readers_[index](value, object);
            } catch (const ConfigReadError&) {
                // The member keeps its value.
            }
        }
    }

private:
    std::vector<std::string> keys_;
    std::vector<std::function<void(const Json&, T&)>> readers_;
    std::vector<std::string> formerNames_;
};

/// The description of a class, made on first use from its traits.
template <ConfigObject T>
const ObjectDescription<T>& DescriptionOf() {
    static const ObjectDescription<T> description = [] {
        ObjectDescription<T> made;
        ConfigTraits<T>::Describe(made);
        return made;
    }();
    return description;
}

template <typename E>
void ReadJson(const Json& json, std::vector<E>& list) {
    if (!json.is_array()) {
        throw ConfigReadError("Expected an array, got " + json.dump());
    }
    for (const Json& item : json) {
        E element{};
        try {
            ReadJson(item, element);
            list.push_back(std::move(element));
        } catch (const ConfigReadError&) {
            // The item is left out.
        }
    }
}

template <typename V>
void ReadJson(const Json& json, std::map<std::string, V>& map) {
    if (!json.is_object()) {
        throw ConfigReadError("Expected an object, got " + json.dump());
    }
    std::map<std::string, V> entries;
    for (const auto& [key, item] : json.items()) {
        V value{};
        try {
            ReadJson(item, value);
            entries.insert_or_assign(key, std::move(value));
        } catch (const ConfigReadError&) {
            // The entry is left out.
        }
    }
    map = std::move(entries);
}

template <typename E>
void ReadJson(const Json& json, std::set<E>& set) {
    if (!json.is_array()) {
        throw ConfigReadError("Expected an array, got " + json.dump());
    }
    std::set<E> items;
    for (const Json& item : json) {
        E element{};
        try {
            ReadJson(item, element);
            items.insert(std::move(element));
        } catch (const ConfigReadError&) {
            // The item is left out.
        }
    }
    set = std::move(items);
}

template <ConfigObject T>
void ReadJson(const Json& json, T& object) {
    DescriptionOf<T>().ReadInto(json, object);
}

/// A new object at its defaults, filled from the JSON when it is an object. A JSON object that cannot be
/// read as T at all (a foreign "$type") gives the defaults.
template <ConfigObject T>
std::shared_ptr<T> ReadRecord(const Json* json) {
    auto record = std::make_shared<T>();
    if (json != nullptr && json->is_object()) {
        try {
            ReadJson(*json, *record);
        } catch (const ConfigReadError&) {
            return std::make_shared<T>();
        }
    }
    return record;
}

} // namespace Tarvik::Sdk::Configuration
