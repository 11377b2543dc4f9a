#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace Tarvik::Sdk::Foundation {

/// The deepest nesting of arrays and objects the kit takes in. Configuration never nests more than a few
/// levels; the JSON library copies and writes values recursively, and a phone's worker threads have
/// 1 MB stacks.
constexpr int kMaxJsonDepth = 64;

/// The most members one object may have. Configuration objects hold a few dozen; the JSON library looks
/// up every new member among the ones before it, so an object of a few hundred thousand members would
/// keep a thread busy for minutes.
constexpr int kMaxJsonObjectMembers = 1024;

/// Parses JSON text that comes from outside the kit (answers, caches, packaged files). Throws
/// std::invalid_argument when arrays and objects nest deeper than kMaxJsonDepth or an object has more
/// than kMaxJsonObjectMembers members, found before anything is built, and the library's parse error
/// for text that is not JSON.
nlohmann::ordered_json ParseBoundedJson(std::string_view text);

/// How deeply the value's arrays and objects nest (0 for a plain value), found without recursion.
int JsonDepth(const nlohmann::ordered_json& value);

} // namespace Tarvik::Sdk::Foundation
