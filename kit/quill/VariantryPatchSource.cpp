/*
 * Routes values of the experiment configuration into other configuration records by way of a merge
 * patch. Initialize takes the two binding records and subscribes to the experiment service;
 * ReadPatchAsync then combines the accepted bindings with the current parameters. Two kinds of
 * change are tracked apart: a changed binding record only marks the cached bindings stale, while a
 * changed experiment hash renews the patch id and requests a catalogue update. Initialize has to
 * run before ReadPatchAsync, because reading stale bindings goes through the handles it takes.
 */
#include "kit/quill/VariantryPatchSource.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "kit/configuration/Config.h"
#include "kit/configuration/ConfigInfo.h"
#include "kit/configuration/MergePatchOperation.h"
#include "kit/core/Guid.h"
#include "kit/core/ReflectionUtility.h"
#include "kit/variantry/VariantryService.h"

namespace TarvikGames {

namespace cfg = Tarvik::Sdk::Configuration;

namespace {

// Only the field that belongs to the shared kind is compared; the other two are ignored.
bool SamePart(const cfg::PropertyPathPart& a, const cfg::PropertyPathPart& b) {
    if (a.PartKind != b.PartKind) {
        return false;
    }
    switch (a.PartKind) {
    case cfg::PropertyPathPart::Kind::Member:
        return a.Name == b.Name;
    case cfg::PropertyPathPart::Kind::Index:
        return a.Index == b.Index;
    case cfg::PropertyPathPart::Kind::Key:
        return a.KeyValue == b.KeyValue;
    }
    return false;
}

// True when one path lies inside the other (or they are the same).
bool Overlaps(const cfg::PropertyPath& a, const cfg::PropertyPath& b) {
    // Comparing just the shorter length makes a prefix count as overlap: parts A, B and A, B, C
    // share two equal parts and overlap, while A, B and A, C differ at the second. A path without
    // parts would overlap every other.
    const size_t common = std::min(a.Parts().size(), b.Parts().size());
    return std::equal(a.Parts().begin(), a.Parts().begin() + common, b.Parts().begin(), SamePart);
}

std::string Describe(const ConfigBinding& binding) {
    return "'" + binding.VariantryVariableName + "' -> '" + binding.ConfigId + "' '" +
           binding.ConfigPropertyPath + "'";
}

} // namespace

VariantryPatchSource::VariantryPatchSource(std::shared_ptr<Tarvik::Sdk::Variantry::IVariantryService> service)
    : service_(std::move(service)), patchGuid_(Tarvik::Sdk::Foundation::NewGuid()) {}

void VariantryPatchSource::Initialize() {
    coreConfig_ = cfg::Config::GetHandle<VariantryCoreConfig>();
    bindingsConfig_ = cfg::Config::GetHandle<VariantryBindingsConfig>();
    // The handlers only raise a flag; the record itself is read at the next ReadPatchAsync.
    coreConfig_->UpdateAvailable().Add([this] { bindingsStale_ = true; });
    bindingsConfig_->UpdateAvailable().Add([this] { bindingsStale_ = true; });
    bindingsStale_ = true;
    // The current hash is the baseline, so an update event that brings the same configuration
    // causes no catalogue update.
    configHash_ = service_->Config().Hash;
    configUpdated_ = service_->ConfigUpdated().Add([this] { OnConfigUpdated(); });
}

VariantryPatchSource::~VariantryPatchSource() {
    service_->ConfigUpdated().Remove(configUpdated_);
}

void VariantryPatchSource::Deinitialize() {
    service_->ConfigUpdated().Remove(configUpdated_);
    configUpdated_ = 0;
    coreConfig_ = nullptr;
    bindingsConfig_ = nullptr;
}

void VariantryPatchSource::OnConfigUpdated() {
    // The event may fire without a change of content; an equal hash keeps the patch id as it is.
    if (service_->Config().Hash == configHash_) {
        return;
    }
    configHash_ = service_->Config().Hash;
    // The id is renewed before the request, so an update that starts at once already sees the new
    // one.
    patchGuid_ = Tarvik::Sdk::Foundation::NewGuid();
    cfg::Config::RequestCatalogUpdate();
}

// Builds the accepted list in order, the core's bindings first. On a clash the earlier binding
// stays, so a game binding cannot displace one of the core's. A candidate that was left out is not
// in the list and so blocks no later one.
std::vector<VariantryPatchSource::Binding> VariantryPatchSource::ReadBindings() {
    coreConfig_->UpdateConfig();
    bindingsConfig_->UpdateConfig();
    std::vector<ConfigBinding> candidates = coreConfig_->Config()->ConfigBindings;
    const std::vector<ConfigBinding>& more = bindingsConfig_->Config()->Bindings;
    candidates.insert(candidates.end(), more.begin(), more.end());

    std::vector<Binding> taken;
    for (const ConfigBinding& candidate : candidates) {
        const std::optional<cfg::PropertyPath> path =
            cfg::PropertyPath::TryParse(candidate.ConfigPropertyPath);
        if (candidate.VariantryVariableName.empty() || candidate.ConfigId.empty() || !path) {
            engine::Log::Warning(
                "Variantry binding " + Describe(candidate) +
                " is left out: it needs a variable name, a config id and a readable property path.");
            continue;
        }
        // Paths clash only within the same config id. Writing to both a value and something inside
        // it would make the result depend on the order of the operations.
        const auto clash = std::find_if(taken.begin(), taken.end(), [&](const Binding& other) {
            return other.configId == candidate.ConfigId && Overlaps(other.path, *path);
        });
        if (clash != taken.end()) {
            engine::Log::Warning("Variantry binding " + Describe(candidate) + " is left out: '" +
                                 clash->variable + "' already binds '" + clash->configId + "' '" +
                                 clash->path.ToString() + "'.");
            continue;
        }
        taken.push_back({candidate.VariantryVariableName, candidate.ConfigId, *path});
    }
    return taken;
}

void VariantryPatchSource::ReadPatchAsync(PatchCallback done) {
    std::shared_ptr<cfg::Patch> patch;
    try {
        patch = std::make_shared<cfg::Patch>();
        patch->Guid = patchGuid_;
        const cfg::Json& parameters = service_->Config().Parameters;
        // Read again only when a binding record changed, so each left-out binding is reported once.
        if (bindingsStale_) {
            bindings_ = ReadBindings();
            // Cleared only after ReadBindings has returned, so an exception there leaves the flag
            // up and the next read tries again.
            bindingsStale_ = false;
        }
        for (const Binding& binding : bindings_) {
            // A binding without a matching parameter is skipped silently, so the patch may hold no
            // operations and is still delivered as a success.
            if (!parameters.is_object() || !parameters.contains(binding.variable)) {
                continue;
            }
            patch->Operations.push_back(std::make_shared<cfg::MergePatchOperation>(
                binding.configId, binding.path, parameters.at(binding.variable)));
        }
    } catch (...) {
        done(nullptr, std::current_exception());
        return;
    }
    // Called outside the try block: an exception thrown by the callback itself must not lead to a
    // second call with an error.
    done(std::move(patch), nullptr);
}

void VariantryPatchSource::Register() {
    // The initialiser of a local static runs once, which makes repeated calls of Register
    // harmless.
    static const bool registered = [] {
        cfg::ConfigInfo::Register<VariantryCoreConfig>();
        cfg::ConfigInfo::Register<VariantryBindingsConfig>();
        cfg::Config::RegisterPatchSource(
            Tarvik::Sdk::Foundation::ReflectionUtility::RegisterType(std::string(FullName)), [] {
                // The service instance is asked for when the store creates the source, not at
                // registration.
                return std::make_shared<VariantryPatchSource>(
                    Tarvik::Sdk::Variantry::VariantryService::Instance());
            });
        return true;
    }();
    (void)registered;
}

} // namespace TarvikGames
