#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kit/configuration/IConfigHandle.h"
#include "kit/configuration/IPatchSource.h"
#include "kit/configuration/PropertyPath.h"
#include "kit/quill/VariantryBindingsConfig.h"
#include "kit/quill/VariantryCoreConfig.h"
#include "kit/variantry/IVariantryService.h"

namespace TarvikGames {

/// Turns the experiment parameters named by the bindings of "sdk-variantry" and "sdk-variantry-bindings"
/// into one patch, and asks for a catalogue update whenever the experiment configuration changes.
/// Main thread.
class VariantryPatchSource : public Tarvik::Sdk::Configuration::IPatchSource {
public:
    /// The class's name in the kit's type registry.
    static constexpr std::string_view FullName = "TarvikGames.TarvikQuill.VariantryPatchSource";

    /// A source over the experiment service's configuration.
    explicit VariantryPatchSource(std::shared_ptr<Tarvik::Sdk::Variantry::IVariantryService> service);
    /// Stops following the experiment configuration if Deinitialize did not.
    ~VariantryPatchSource() override;
    VariantryPatchSource(const VariantryPatchSource&) = delete;
    VariantryPatchSource& operator=(const VariantryPatchSource&) = delete;

    /// 10.
    int DefaultPatchPriority() const override { return 10; }
    /// Renewed on every change of the experiment configuration's hash.
    std::string PatchGuid() const override { return patchGuid_; }
    /// Takes handles on the binding records and follows the experiment configuration.
    void Initialize() override;
    /// One merge operation per usable binding whose parameter is present, at once.
    void ReadPatchAsync(PatchCallback done) override;
    /// Stops following the experiment configuration.
    void Deinitialize() override;

    /// Registers the binding record classes and this source with the configuration store; once per
    /// process, before the store initialises.
    static void Register();

private:
    struct Binding {
        std::string variable;
        std::string configId;
        Tarvik::Sdk::Configuration::PropertyPath path;
    };

    void OnConfigUpdated();
    std::vector<Binding> ReadBindings();

    std::shared_ptr<Tarvik::Sdk::Variantry::IVariantryService> service_;
    std::shared_ptr<Tarvik::Sdk::Configuration::IConfigHandle<VariantryCoreConfig>> coreConfig_;
    std::shared_ptr<Tarvik::Sdk::Configuration::IConfigHandle<VariantryBindingsConfig>> bindingsConfig_;
    std::vector<Binding> bindings_;
    bool bindingsStale_ = true;
    engine::EventHandle configUpdated_ = 0;
    std::string configHash_;
    std::string patchGuid_;
};

} // namespace TarvikGames
