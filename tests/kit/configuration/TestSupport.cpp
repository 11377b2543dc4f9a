/*
 * Gives configuration tests their records and a patch source they control. Set collects merge
 * operations, and ReadPatchAsync answers with a patch built from them, with an error, or, when
 * deferred, only once Complete is called.
 */
#include "tests/kit/configuration/TestSupport.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "kit/core/ReflectionUtility.h"

namespace config_test {

void RegisterTestRecords() {
    cfg::ConfigInfo::Register<SampleRecord>();
    cfg::ConfigInfo::Register<OtherRecord>();
    cfg::ConfigInfo::Register<SharedIdRecord>();
}

void TestPatchSource::ReadPatchAsync(PatchCallback done) {
    ++reads;
    // Deferral is tested before fail, so a deferred read ends in a patch even when fail is set.
    // The patch is built now, so later Set calls do not reach it.
    if (deferred) {
        pending = std::move(done);
        pendingPatch = std::make_shared<cfg::Patch>(cfg::Patch{guid, operations});
        return;
    }
    if (fail) {
        done(nullptr, std::make_exception_ptr(std::runtime_error("source down")));
        return;
    }
    done(std::make_shared<cfg::Patch>(cfg::Patch{guid, operations}), nullptr);
}

void TestPatchSource::Complete() {
    // The slot is emptied before the call, so a callback that starts another deferred read can
    // fill it again.
    PatchCallback done = std::move(pending);
    pending = nullptr;
    done(pendingPatch, nullptr);
}

void TestPatchSource::Set(const std::string& id, const std::string& path, cfg::Json value) {
    // The path must parse, because the optional is dereferenced unchecked.
    operations.push_back(
        std::make_shared<cfg::MergePatchOperation>(id, *cfg::PropertyPath::TryParse(path), std::move(value)));
}

cfg::PatchSourceEntry Entry(const std::shared_ptr<TestPatchSource>& source, const std::string& fullName) {
    return {Tarvik::Sdk::Foundation::ReflectionUtility::RegisterType(fullName), source};
}

} // namespace config_test
