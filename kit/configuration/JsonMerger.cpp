/*
 * Compares JSON trees and merges new content into a target, either as a whole or at a property
 * path. A path merge first looks up the present value and stops if it is equal; otherwise it wraps
 * the content in nested objects along the path and runs the ordinary merge. Objects are merged key
 * by key, and other values are replaced whole.
 */
#include "kit/configuration/JsonMerger.h"

#include <stdexcept>

namespace Tarvik::Sdk::Configuration {

namespace {

// The library may store the same number as signed or unsigned, depending on whether it was parsed
// or set from code, so the kinds are compared by value.
bool IntegersEqual(const Json& a, const Json& b) {
    if (a.is_number_unsigned() && b.is_number_unsigned()) {
        return a.get<uint64_t>() == b.get<uint64_t>();
    }
    if (a.is_number_unsigned() || b.is_number_unsigned()) {
        // One side is a signed integer: equal only when it is not negative and the values agree.
        const Json& unsignedSide = a.is_number_unsigned() ? a : b;
        const Json& signedSide = a.is_number_unsigned() ? b : a;
        // The sign test must come first: -1 cast to uint64_t is 18446744073709551615 and would
        // equal that unsigned number.
        return signedSide.get<int64_t>() >= 0 &&
               uint64_t(signedSide.get<int64_t>()) == unsignedSide.get<uint64_t>();
    }
    return a.get<int64_t>() == b.get<int64_t>();
}

// Merging {"a": {"b": 3}} into {"a": {"b": 1, "c": 2}} gives {"a": {"b": 3, "c": 2}}. Arrays are
// not joined, and a null is stored as a value and does not remove the key.
void MergeInto(Json& target, const Json& content) {
    for (const auto& [key, value] : content.items()) {
        const auto existing = target.find(key);
        if (existing == target.end()) {
            target[key] = value;
        } else if (existing->is_object() && value.is_object()) {
            MergeInto(*existing, value);
        } else {
            *existing = value;
        }
    }
}

// Must run before CreateWithProperty, which reads each key as a string and can build only objects,
// not array positions.
void ThrowIfPathIsInvalid(const PropertyPath& path) {
    for (const PropertyPathPart& part : path.Parts()) {
        if (part.PartKind == PropertyPathPart::Kind::Index) {
            throw std::invalid_argument("Path contains index which is not supported.");
        }
        if (part.PartKind == PropertyPathPart::Kind::Key && !part.KeyValue.is_string()) {
            throw std::invalid_argument("Path contains non-string key which is not supported.");
        }
    }
}

// An object that holds the content at the path: {"a": {"b": content}} for a.b.
Json CreateWithProperty(const PropertyPath& path, const Json& content) {
    // Works from the last part to the first, so the innermost object is made first. An empty path
    // returns the content itself.
    Json current = content;
    const auto& parts = path.Parts();
    for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
        Json wrapper = Json::object();
        wrapper[part->PartKind == PropertyPathPart::Kind::Key ? part->KeyValue.get<std::string>()
                                                              : part->Name] = std::move(current);
        current = std::move(wrapper);
    }
    return current;
}

} // namespace

bool JsonMerger::DeepEquals(const Json& a, const Json& b) {
    if (a.is_number_integer() && b.is_number_integer()) {
        return IntegersEqual(a, b);
    }
    // An integer and a float differ by type here, so 1 and 1.0 are not equal.
    if (a.type() != b.type()) {
        return false;
    }
    switch (a.type()) {
    case Json::value_t::object: {
        if (a.size() != b.size()) {
            return false;
        }
        // Looks keys up by name because the ordered Json type's own comparison depends on key
        // order. With equal sizes, finding each key of a in b is enough.
        for (const auto& [key, value] : a.items()) {
            const auto other = b.find(key);
            if (other == b.end() || !DeepEquals(value, *other)) {
                return false;
            }
        }
        return true;
    }
    case Json::value_t::array: {
        if (a.size() != b.size()) {
            return false;
        }
        for (size_t i = 0; i < a.size(); ++i) {
            if (!DeepEquals(a[i], b[i])) {
                return false;
            }
        }
        return true;
    }
    default:
        return a == b;
    }
}

bool JsonMerger::Merge(Json& target, const Json& content) {
    if (DeepEquals(target, content)) {
        return false;
    }
    MergeInto(target, content);
    return true;
}

bool JsonMerger::Merge(Json& target, const Json& propertyContent, const PropertyPath& path) {
    // The lookup comes before the path check, so an index path whose value already matches returns
    // false without throwing.
    const Json* current = GetJTokenAtPath(path, &target);
    if (current != nullptr && DeepEquals(*current, propertyContent)) {
        return false;
    }
    ThrowIfPathIsInvalid(path);
    return Merge(target, CreateWithProperty(path, propertyContent));
}

// The pointer leads into the container and must not be used once that has been changed. An empty
// path gives the container itself.
const Json* JsonMerger::GetJTokenAtPath(const PropertyPath& path, const Json* container) {
    const Json* current = container;
    for (const PropertyPathPart& part : path.Parts()) {
        if (current == nullptr) {
            return nullptr;
        }
        if (current->is_object() && part.PartKind == PropertyPathPart::Kind::Member) {
            // A missing member gives a null pointer, while a member holding JSON null gives a
            // pointer to that value.
            const auto member = current->find(part.Name);
            current = member == current->end() ? nullptr : &*member;
        } else if (current->is_array() && part.PartKind == PropertyPathPart::Kind::Index && part.Index >= 0 &&
                   size_t(part.Index) < current->size()) {
            current = &(*current)[size_t(part.Index)];
        } else {
            return nullptr;
        }
    }
    return current;
}

} // namespace Tarvik::Sdk::Configuration
