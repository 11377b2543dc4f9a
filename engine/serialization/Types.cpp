/*
 * Holds the registry of types and applies their declared fields to objects. Registration builds a
 * description and hands it to Add, which stores it once and indexes it by name and by C++ type for
 * the two lookups. Reading goes from the JSON members to the matching fields, while copying goes
 * through the declared fields in order. Nothing here locks, so registration must not overlap with
 * lookups on another thread.
 */
#include "engine/serialization/Types.h"

#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The vector owns the descriptions and the maps only point at them. Each has its own heap
// allocation, so pointers given out by Find stay valid as the vector grows.
struct Registry {
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::unordered_map<std::string, TypeInfo*> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};

Registry& TheRegistry() {
    // Built on first use, so it exists whichever registration comes first.
    static Registry registry;
    return registry;
}

} // namespace

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const FieldInfo& field : fields) {
        if (field.name == fieldName) {
            return &field;
        }
    }
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operationName) const {
    for (const OperationInfo& operation : operations) {
        if (operation.name == operationName) {
            return &operation;
        }
    }
    return nullptr;
}

void Types::Add(TypeInfo info) {
    Registry& registry = TheRegistry();
    auto named = registry.byName.find(info.name);
    if (named != registry.byName.end()) {
        // The same pair again is silently ignored and the first declaration stays in force.
        if (named->second->type != info.type) {
            Log::Error("Type name '" + info.name + "' is already registered for another type");
        }
        return;
    }
    // A type keeps a single name; a second one would leave the lookup by type ambiguous.
    if (registry.byType.contains(info.type)) {
        Log::Error("Type '" + info.name + "' is already registered under another name");
        return;
    }
    registry.types.push_back(std::make_unique<TypeInfo>(std::move(info)));
    TypeInfo* stored = registry.types.back().get();
    // The keys are taken from the stored object because info has been moved from.
    registry.byName.emplace(stored->name, stored);
    registry.byType.emplace(stored->type, stored);
}

const TypeInfo* Types::Find(std::string_view name) {
    Registry& registry = TheRegistry();
    auto found = registry.byName.find(std::string(name));
    return found != registry.byName.end() ? found->second : nullptr;
}

const TypeInfo* Types::Find(std::type_index type) {
    Registry& registry = TheRegistry();
    auto found = registry.byType.find(type);
    return found != registry.byType.end() ? found->second : nullptr;
}

// Members drive the loop, so a declared field that the JSON leaves out keeps the owner's current
// value.
bool ReadFieldList(const std::vector<FieldInfo>& fields, void* owner, const Json& value,
                   const std::string& typeName, ReadContext& context) {
    if (!value.is_object()) {
        FieldScope scope(context, typeName);
        context.Error("expected an object of fields, got " + value.dump());
        return false;
    }
    for (const auto& [key, item] : value.items()) {
        // With typeName "Mover", key "speed" adds "Mover.speed". Without a type name, "count" adds
        // ".count" after "Mover.items[2]", or plain "count" when the path is empty.
        std::string part =
            typeName.empty() ? (context.fieldPath.empty() ? key : "." + key) : typeName + "." + key;
        FieldScope scope(context, part);
        const FieldInfo* field = nullptr;
        for (const FieldInfo& candidate : fields) {
            if (candidate.name == key) {
                field = &candidate;
                break;
            }
        }
        if (field == nullptr) {
            // An unknown name is logged and skipped; the other members are still read and the
            // result stays true.
            context.Error("no such field");
            continue;
        }
        field->read(owner, item, context);
    }
    return true;
}

bool ReadDeclaredFields(const TypeInfo& info, Object& object, const Json& fields, ReadContext& context) {
    return ReadFieldList(info.fields, info.cast(&object), fields, info.name, context);
}

void CopyDeclaredFields(const TypeInfo& info, Object& original, Object& copy, CopyContext& context) {
    // The cast is unchecked, so both objects must really be of the type that info describes.
    void* from = info.cast(&original);
    void* to = info.cast(&copy);
    for (const FieldInfo& field : info.fields) {
        field.copy(from, to, context);
    }
}

} // namespace engine
