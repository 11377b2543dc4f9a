#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/MainThreadQueue.h"
#include "engine/async/TaskCompletionSource.h"
#include "kit/ads/appharbr/AppHarbrSdkConfig.h"
#include "kit/configuration/IConfigHandle.h"
#include "kit/core/ILogger.h"
#include "kit/sim/AdQualitySdk.h"

namespace Tarvik::Sdk::AppHarbrMax {

/// What the three ad-quality monitors share: the record, the pending verdict per ad unit, and the SDK's
/// analysed and blocked reports, which are handled on the main thread.
class AppHarbrAdMonitor {
public:
    /// A monitor of one format; the switch picks the record's flag for it.
    AppHarbrAdMonitor(std::string fullName, std::string formatText, bool AppHarbrSdkConfig::*monitorSwitch,
                      std::string watchErrorText);
    virtual ~AppHarbrAdMonitor();

protected:
    /// Takes the record, starts the SDK when no attempt has finished, and listens to it when allowed.
    engine::Task<> InitializeMonitor();
    /// Watches a unit not yet watched and opens a new pending verdict for its load.
    void PrepareLoad(const std::string& adUnitId, const std::function<void()>& watch);
    /// The unit's verdict: waits for the SDK when a verdict is pending, else true.
    engine::Task<bool> Verdict(std::string adUnitId);
    /// False, reported, when the SDK marks the unit's current ad blocked.
    bool AllowShow(const std::string& adUnitId);
    /// Forgets the unit's verdict, so its next load starts a new watch.
    void Forget(const std::string& adUnitId);
    /// The ad-quality SDK runs and this format is switched on.
    bool CanMonitor() const;

private:
    void OnAdAnalyzed(const sim::AdIncident& incident);
    void OnAdBlocked(const sim::AdIncident& incident);
    void TrackBlocked(const std::string& adUnitId) const;

    bool AppHarbrSdkConfig::*monitorSwitch_;
    std::string formatText_;
    std::string watchErrorText_;
    std::shared_ptr<Configuration::IConfigHandle<AppHarbrSdkConfig>> _configHandle;
    std::shared_ptr<Logging::ILogger> _logger;
    std::map<std::string, engine::TaskCompletionSource<bool>> _analyzedAds;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::vector<std::function<void()>> disconnect_;
};

} // namespace Tarvik::Sdk::AppHarbrMax
