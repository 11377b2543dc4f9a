/*
 * Keeps a process-long list of types and finds them by name with linear scans, current names first
 * and former names second. Entries are only ever added, so the pointers handed out stay valid.
 * Nothing here locks.
 */
#include "kit/core/ReflectionUtility.h"

#include <deque>

namespace Tarvik::Sdk::Foundation {

namespace {

// A deque keeps every entry at its address while the registry grows.
std::deque<TypeInfo>& Types() {
    static std::deque<TypeInfo> types;
    return types;
}

const TypeInfo* FindByFullName(std::string_view fullName) {
    for (const TypeInfo& type : Types()) {
        if (type.FullName == fullName) {
            return &type;
        }
    }
    return nullptr;
}

} // namespace

const TypeInfo* ReflectionUtility::RegisterType(std::string fullName, std::vector<std::string> formerNames) {
    // For a name already present, the formerNames passed with the repeat are dropped.
    if (const TypeInfo* existing = FindByFullName(fullName)) {
        return existing;
    }
    return &Types().emplace_back(TypeInfo{std::move(fullName), std::move(formerNames)});
}

const TypeInfo* ReflectionUtility::GetType(std::string_view fullName) {
    if (const TypeInfo* type = FindByFullName(fullName)) {
        return type;
    }
    // Runs only when no current name matched: if A lists "X" as a former name and another class is
    // registered as "X", "X" finds that class, not A.
    for (const TypeInfo& type : Types()) {
        for (const std::string& former : type.FormerNames) {
            if (former == fullName) {
                return &type;
            }
        }
    }
    return nullptr;
}

} // namespace Tarvik::Sdk::Foundation
