#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "kit/variantry/LiveOpsClientConfig.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LiveOpsServer.h"

namespace variantry_test {

/// A fresh engine, a persistent folder of its own, and a local live-operations server.
class VariantryTest : public testing_support::EngineTest {
protected:
    VariantryTest();
    ~VariantryTest() override;

    /// A client setting for the local server: short time-outs, and waits between attempts recorded in
    /// `waits` instead of slept.
    Tarvik::Sdk::Variantry::LiveOpsClientConfig ClientConfig(const std::string& host);
    /// Packages a catalogue of the test's own, with the packaged default response and the packaged
    /// manifest (or the given one), until the test ends.
    void UseOwnCatalog(const std::string& catalogJson, const std::string& manifestJson = "");
    /// The cache file's path.
    std::filesystem::path CacheFile() const { return folder / "variantry" / "remote-config-cache.json"; }

    std::filesystem::path folder;
    testing_support::LiveOpsServer server;
    std::shared_ptr<std::vector<double>> waits = std::make_shared<std::vector<double>>();

private:
    std::filesystem::path packaged_;
};

/// A good answer with the hash, one parameter per kind and a segmentation.
std::string GoodAnswer(const std::string& hash = "hash-2");
/// Arrays nested this many levels deep: "[[[...]]]".
std::string NestedArrays(int depth);
/// An object of this many members "m0", "m1", ... each holding 1.
std::string ManyMembers(int count);
/// Hostile nesting as a server or a damaged disk may leave it: far past any stack of a walk that recurses.
constexpr int kHostileDepth = 100000;

} // namespace variantry_test
