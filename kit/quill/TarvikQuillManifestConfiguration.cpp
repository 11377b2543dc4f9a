/*
 * Serves text values from the packaged manifest to the rest of the kit. A lookup joins its parts
 * into one dotted key and searches the parsed object, which the first lookup loads into a
 * process-wide slot and later ones reuse. A file that is absent, malformed or not an object is
 * replaced by an empty object, so a caller sees an ordinary miss.
 */
#include "kit/quill/TarvikQuillManifestConfiguration.h"

#include <mutex>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/ProcessStateRegistry.h"
#include "kit/configuration/Json.h"
#include "kit/core/BoundedJson.h"
#include "kit/core/ExceptionText.h"
#include "kit/core/IFileSystem.h"

namespace TarvikGames {

using Tarvik::Sdk::Configuration::Json;

namespace {

Json ReadManifest() {
    const std::optional<std::string> text = Tarvik::Sdk::Foundation::IFileSystem::Default().TryReadTextFile(
        "Tarvik/manifest.json", Tarvik::Sdk::Foundation::TargetDirectory::StreamingAssets);
    // An absent file is not logged, unlike the two failures below.
    if (!text) {
        return Json::object();
    }
    Json json;
    try {
        json = Tarvik::Sdk::Foundation::ParseBoundedJson(*text);
    } catch (const std::exception& error) {
        engine::Log::Error("The kit manifest Tarvik/manifest.json does not read; it is ignored: " +
                           Tarvik::Sdk::Foundation::ExceptionText(error));
        return Json::object();
    }
    // Text such as [1, 2] parses without an exception, so the root's type needs its own test.
    if (!json.is_object()) {
        engine::Log::Error("The kit manifest Tarvik/manifest.json is not a JSON object; it is ignored.");
        return Json::object();
    }
    return json;
}

// Read once per process; a reset (tests) reads it again.
std::optional<Json>& LoadedManifest() {
    static std::optional<Json> manifest;
    return manifest;
}

// The constant exists so that the registration runs during static initialisation.
const bool tarvikQuillManifestConfigurationRegistered = engine::ProcessStateRegistry::Register(
    "TarvikQuillManifestConfiguration", [] { LoadedManifest().reset(); });

const Json& Manifest() {
    static std::mutex reading;
    // Held over both the test and the fill, so that two first callers on different threads cannot
    // both read the file. The returned reference is used after the lock ends, so a reset must not
    // run during a lookup.
    const std::lock_guard<std::mutex> lock(reading);
    std::optional<Json>& manifest = LoadedManifest();
    if (!manifest) {
        manifest = ReadManifest();
    }
    return *manifest;
}

} // namespace

bool TarvikQuillManifestConfiguration::TryGetString(std::string& data,
                                                    std::initializer_list<std::string_view> pathParts) {
    data.clear();
    std::string path;
    for (std::string_view part : pathParts) {
        // The parts "ads" and "key" give "ads.key", which is looked up as one flat key, not as
        // nested objects.
        path += (path.empty() ? "" : ".") + std::string(part);
    }
    const auto found = Manifest().find(path);
    // A number, a null or an object under the key also counts as missing.
    if (found == Manifest().end() || !found->is_string()) {
        return false;
    }
    data = found->get<std::string>();
    return true;
}

} // namespace TarvikGames
