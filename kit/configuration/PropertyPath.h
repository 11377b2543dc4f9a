#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/configuration/Json.h"

namespace Tarvik::Sdk::Configuration {

/// One step of a property path.
struct PropertyPathPart {
    /// What the step selects.
    enum class Kind { Member, Index, Key };

    Kind PartKind = Kind::Member;
    /// The member name (Member).
    std::string Name;
    /// The array index (Index).
    int Index = 0;
    /// The key, text or another value (Key).
    Json KeyValue;

    /// A member-name step.
    static PropertyPathPart Member(std::string name);
    /// An array-index step.
    static PropertyPathPart ArrayIndex(int index);
    /// A key step.
    static PropertyPathPart Key(Json key);
};

/// Where a value goes inside a configuration record; empty means the record itself.
class PropertyPath {
public:
    /// The empty path.
    PropertyPath() = default;
    /// A path of the given steps.
    explicit PropertyPath(std::vector<PropertyPathPart> parts);

    /// Parses dotted member names with optional indices: "Ads", "a.b", "Ads[0].AdUnitId". Empty text is
    /// the empty path; an empty name or a malformed index gives nothing.
    static std::optional<PropertyPath> TryParse(std::string_view text);

    /// The steps in order.
    const std::vector<PropertyPathPart>& Parts() const { return parts_; }
    /// True when there are no steps.
    bool IsEmpty() const { return parts_.empty(); }
    /// Text form for messages: names joined by ".", indices as "[n]", keys as "[json]".
    std::string ToString() const;

private:
    std::vector<PropertyPathPart> parts_;
};

} // namespace Tarvik::Sdk::Configuration
