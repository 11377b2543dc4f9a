#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Behaviour.h"
#include "engine/culture/TimeSpan.h"
#include "engine/document/TextElement.h"
#include "engine/serialization/Declaration.h"

namespace Tarvik::Sdk::Ads::Dummy {

/// One load prompt: names the format and unit, fills a bar over the load time on real time, and offers
/// cancel (the load fails), skip (it succeeds now) and one more second.
class AdLoadPrompt : public engine::document::VisualElement {
public:
    /// Builds its children from the packaged "TarvikDummyAds/AdLoadPrompt".
    AdLoadPrompt();
    /// Starts the prompt: true when it ran out or was skipped, false when cancelled.
    engine::Task<bool> Run(const std::string& adUnitId, const std::string& adName, engine::TimeSpan loadTime);
    /// Ends the prompt once; later calls are ignored.
    void CompletePrompt(bool success);

private:
    void Tick();

    engine::TimeSpan _loadTime;
    engine::TimeSpan _elapsedTime;
    std::optional<engine::TaskCompletionSource<bool>> _tcs;
    bool _completed = false;
    engine::document::Label* header_ = nullptr;
    engine::document::Label* adUnitLabel_ = nullptr;
    engine::document::VisualElement* progressBar_ = nullptr;
};

/// The shared on-screen list of load prompts, kept clear of the unsafe edges and of a shown banner. One
/// container serves every prompt running at once and goes when the last one ends.
class LoadAdPromptContainer : public engine::Behaviour {
public:
    static void Declare(engine::Declaration<LoadAdPromptContainer>&) {}

    /// Runs a prompt in the shared container (made on first use in the current scene).
    static engine::Task<bool> Show(std::string adUnitId, std::string adName, engine::TimeSpan adLoadDuration);
    /// Runs one prompt in this container.
    engine::Task<bool> PromptAdLoad(std::string adUnitId, std::string adName, engine::TimeSpan loadTime);

    /// Makes the panel and the list, and starts the safe-area updater.
    void OnEnable() override;
    /// Stops the safe-area updater.
    void OnDisable() override;
    /// Prompts still running in a container that goes (with its scene) end as failed loads.
    void OnDestroy() override;

private:
    void UpdateSafeArea();

    std::shared_ptr<engine::document::VisualElement> _panel;
    std::shared_ptr<engine::document::VisualElement> _promptContainer;
    std::optional<engine::CancellationSource> _safeAreaUpdaterTcs;
    std::vector<std::weak_ptr<AdLoadPrompt>> running_;
};

} // namespace Tarvik::Sdk::Ads::Dummy
