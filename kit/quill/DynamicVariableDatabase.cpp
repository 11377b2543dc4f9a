/*
 * Sorts experiment parameters into one map per value kind and answers lookups from them. Update
 * compares each parameter with its raw copy, refiles those that changed and then sweeps out absent
 * keys; the getters share one lookup, which normalises the key just as Update does. A key
 * therefore sits in at most one typed map.
 */
#include "kit/quill/DynamicVariableDatabase.h"

#include <cctype>
#include <limits>
#include <set>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "kit/configuration/JsonMerger.h"

namespace TarvikGames::Mirrox {

using Tarvik::Sdk::Configuration::Json;

namespace {

// Returns a copy, so the answer stays valid after a later Update. Pass the key as the caller gave
// it, not already normalised, since a second pass could strip another prefix.
template <typename Map>
auto Find(const Map& map, std::string_view key) -> std::optional<typename Map::mapped_type> {
    const auto found = map.find(DynamicVariableDatabase::NormalizeKey(key));
    return found == map.end() ? std::nullopt : std::optional<typename Map::mapped_type>(found->second);
}

// Names only the kinds that Update has no branch for; the last case is a fallback.
const char* KindName(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return "Null";
    case Json::value_t::binary:
        return "Bytes";
    case Json::value_t::discarded:
        return "Undefined";
    default:
        return "Unknown";
    }
}

} // namespace

std::string DynamicVariableDatabase::NormalizeKey(std::string_view key) {
    // One prefix at most is removed: "I_LEVEL_ORDER" becomes "level_order", "I_S_NAME" becomes
    // "s_name", and "X_LEVEL" keeps its start as "x_level".
    if (key.size() >= 2 && key[1] == '_' &&
        std::string_view("BbIiFfSs").find(key[0]) != std::string_view::npos) {
        key.remove_prefix(2);
    }
    std::string normalized(key);
    for (char& c : normalized) {
        // The cast to unsigned char is needed because tolower is undefined for negative char
        // values.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return normalized;
}

void DynamicVariableDatabase::Update(const Json& parameters) {
    std::set<std::string> present;
    for (const auto& [name, value] : parameters.items()) {
        const std::string key = NormalizeKey(name);
        // Names that normalise alike, such as "I_SPEED" and "F_SPEED", share one entry, and the
        // later one wins.
        present.insert(key);
        const auto stored = raw_.find(key);
        if (stored != raw_.end() &&
            Tarvik::Sdk::Configuration::JsonMerger::DeepEquals(stored->second, value)) {
            continue;
        }
        // Cleared from every map because the kind may have changed: when the text "5" becomes the
        // number 5, the old text must not stay readable.
        integers_.erase(key);
        doubles_.erase(key);
        bools_.erase(key);
        texts_.erase(key);
        raw_.erase(key);
        if (value.is_number_integer()) {
            // Only unsigned values can exceed the signed range. 9223372036854775808 is kept in the
            // raw map alone, so GetInteger finds nothing.
            if (!value.is_number_unsigned() ||
                value.get<uint64_t>() <= uint64_t(std::numeric_limits<int64_t>::max())) {
                integers_[key] = value.get<int64_t>();
            }
        } else if (value.is_number_float()) {
            doubles_[key] = value.get<double>();
        } else if (value.is_string()) {
            texts_[key] = value.get<std::string>();
        } else if (value.is_boolean()) {
            bools_[key] = value.get<bool>();
        } else if (!value.is_object() && !value.is_array()) {
            engine::Log::Warning(fmt::format(
                "Cannot recognize standard type {} : please get in touch with your publishing manager.",
                KindName(value)));
            // Skips the raw copy, so an unsupported value is looked at and warned about again on
            // the next Update.
            continue;
        }
        raw_[key] = value;
    }
    std::erase_if(raw_, [&](const auto& entry) { return !present.contains(entry.first); });
    std::erase_if(integers_, [&](const auto& entry) { return !present.contains(entry.first); });
    std::erase_if(doubles_, [&](const auto& entry) { return !present.contains(entry.first); });
    std::erase_if(bools_, [&](const auto& entry) { return !present.contains(entry.first); });
    std::erase_if(texts_, [&](const auto& entry) { return !present.contains(entry.first); });
}

void DynamicVariableDatabase::Clear() {
    raw_.clear();
    integers_.clear();
    doubles_.clear();
    bools_.clear();
    texts_.clear();
}

std::optional<int64_t> DynamicVariableDatabase::GetInteger(std::string_view key) const {
    return Find(integers_, key);
}

std::optional<double> DynamicVariableDatabase::GetDouble(std::string_view key) const {
    return Find(doubles_, key);
}

std::optional<bool> DynamicVariableDatabase::GetBool(std::string_view key) const {
    return Find(bools_, key);
}

std::optional<std::string> DynamicVariableDatabase::GetText(std::string_view key) const {
    return Find(texts_, key);
}

} // namespace TarvikGames::Mirrox
