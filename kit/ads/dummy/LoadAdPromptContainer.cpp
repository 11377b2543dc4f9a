/*
 * Shows prompts that stand in for ad loads, all in one list on a shared page. Show makes the page
 * when there is none, counts its users and destroys it after the last; PromptAdLoad adds a prompt
 * to the list and waits until a button, its timer or the end of the page completes it. Meanwhile a
 * loop that runs from OnEnable to OnDisable keeps the list inside the safe area. The page
 * reference and the count are shared by the loads of every ad format.
 */
#include "kit/ads/dummy/LoadAdPromptContainer.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/async/Delay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/document/Document.h"
#include "engine/document/ElementReader.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Instantiate.h"
#include "kit/quill/BannerSafeAreaHelper.h"

namespace Tarvik::Sdk::Ads::Dummy {

using engine::document::Button;
using engine::document::Label;
using engine::document::Length;
using engine::document::PickingMode;
using engine::document::VisualElement;

namespace {

// How often the list follows the safe area and the banner.
constexpr float kSafeAreaInterval = 0.3f;
// What one press of the add-time button puts on the load time.
constexpr double kAddedSeconds = 1;

struct Shared {
    engine::Ref<LoadAdPromptContainer> instance;
    // Show calls still waiting for their prompt; back at 0, the page goes.
    int usageCounter = 0;
};

// Built on the first call, so it does not depend on the order in which static objects are
// initialized.
Shared& State() {
    static Shared shared;
    return shared;
}

// Waits first, so the first update comes one interval after the start. Cancellation and the
// container are checked after each wait, because either may have changed meanwhile and the update
// uses the container through a bare pointer.
engine::Task<> UpdateSafeAreaLoop(engine::Ref<LoadAdPromptContainer> container,
                                  engine::CancellationToken token, std::function<void()> update) {
    while (!token.IsCancellationRequested()) {
        co_await engine::Delay(kSafeAreaInterval, token);
        if (token.IsCancellationRequested() || container.Get() == nullptr) {
            co_return;
        }
        update();
    }
}

} // namespace

// A missing tree or element leaves its pointer null, and each use checks for that; without buttons
// the prompt still ends by its timer.
AdLoadPrompt::AdLoadPrompt() : VisualElement("ad-load-prompt") {
    if (std::shared_ptr<VisualElement> tree =
            engine::document::LoadElementTree("TarvikDummyAds/AdLoadPrompt")) {
        Add(std::move(tree));
    }
    header_ = Q<Label>("ad-load-header");
    adUnitLabel_ = Q<Label>("ad-unit-id-label");
    progressBar_ = Q("progress-bar");
}

// Not a coroutine: it starts the prompt and returns the task that CompletePrompt fulfils, so the
// reference parameters are read only before it returns. It suits one run per prompt, as the
// elapsed time is not reset and the button handlers stay connected; PromptAdLoad makes a new
// prompt for each load.
engine::Task<bool> AdLoadPrompt::Run(const std::string& adUnitId, const std::string& adName,
                                     engine::TimeSpan loadTime) {
    _tcs.emplace();
    _loadTime = loadTime;
    _completed = false;
    if (header_ != nullptr) {
        header_->SetText(adName + " loading");
    }
    if (adUnitLabel_ != nullptr) {
        adUnitLabel_->SetText(adUnitId);
    }
    if (Button* cancel = Q<Button>("cancel-button")) {
        cancel->Clicked().Add([this] { CompletePrompt(false); });
    }
    if (Button* skip = Q<Button>("skip-button")) {
        skip->Clicked().Add([this] { CompletePrompt(true); });
    }
    if (Button* addTime = Q<Button>("add-time-button")) {
        // Only the total grows, so the bar falls back: 1 second of 2 is 50 percent, and after a
        // press 1 of 3 is about 33.
        addTime->Clicked().Add(
            [this] { _loadTime = _loadTime + engine::TimeSpan::FromSeconds(kAddedSeconds); });
    }
    if (progressBar_ != nullptr) {
        progressBar_->GetStyle().width = Length::Percent(0);
    }
    // Completion by any route sets the flag and so ends the ticking too.
    Execute([this] { Tick(); }).Until([this] { return _completed; });
    return _tcs->GetTask();
}

void AdLoadPrompt::Tick() {
    if (_completed || !_tcs) {
        return;
    }
    // Real time, so a paused game (time scale 0) still fills the bar.
    _elapsedTime = _elapsedTime + engine::TimeSpan::FromSeconds(engine::Time::UnscaledDeltaTime());
    const double total = _loadTime.TotalSeconds();
    // A load time of zero counts as full, which avoids dividing by zero, and completes on the
    // first tick. The clamp holds a late tick, such as 2.1 seconds of 2, at 100 percent.
    const double ratio = total > 0 ? std::clamp(_elapsedTime.TotalSeconds() / total, 0.0, 1.0) : 1.0;
    if (progressBar_ != nullptr) {
        progressBar_->GetStyle().width = Length::Percent(static_cast<float>(100 * ratio));
    }
    if (_elapsedTime >= _loadTime) {
        CompletePrompt(true);
    }
}

// The first outcome wins: a button, the timer and the page's OnDestroy all come here, and later
// calls change nothing.
void AdLoadPrompt::CompletePrompt(bool success) {
    if (_completed || !_tcs) {
        return;
    }
    _completed = true;
    if (progressBar_ != nullptr) {
        progressBar_->GetStyle().width = Length::Percent(0);
    }
    if (adUnitLabel_ != nullptr) {
        adUnitLabel_->SetText("");
    }
    // Comes last, since the waiting code may run on from inside this call and should find the
    // prompt already finished.
    _tcs->TrySetResult(success);
}

engine::Task<bool> LoadAdPromptContainer::Show(std::string adUnitId, std::string adName,
                                               engine::TimeSpan adLoadDuration) {
    Shared& shared = State();
    // Also null when an earlier page went away with its scene; a new one is then made.
    if (shared.instance.Get() == nullptr) {
        const engine::Template* page =
            engine::Resources::Load<engine::Template>("TarvikDummyAds/LoadAdPromptContainer");
        engine::GameObject* object = page != nullptr ? engine::Instantiate(*page) : nullptr;
        shared.instance = object != nullptr ? object->GetComponent<LoadAdPromptContainer>() : nullptr;
        if (shared.instance.Get() == nullptr) {
            co_return false; // logged by the loader; the load fails
        }
    }
    engine::Ref<LoadAdPromptContainer> container = shared.instance;
    // Counted before the wait and released after it. With two loads at once the count is 2; the
    // first to end leaves 1 and the page stays, the second brings 0 and destroys it.
    ++shared.usageCounter;
    const bool result = co_await container->PromptAdLoad(adUnitId, adName, adLoadDuration);
    if (--State().usageCounter == 0) {
        if (LoadAdPromptContainer* live = State().instance.Get()) {
            engine::Object::Destroy(&live->GetGameObject());
        }
        // Cleared at once, so the next Show makes a new page and does not join the one being
        // destroyed.
        State().instance = nullptr;
    }
    co_return result;
}

engine::Task<bool> LoadAdPromptContainer::PromptAdLoad(std::string adUnitId, std::string adName,
                                                       engine::TimeSpan loadTime) {
    // The container may be destroyed during the waits below; this reference tells, while the
    // coroutine's own pointer keeps the prompt alive.
    engine::Ref<LoadAdPromptContainer> self = this;
    auto prompt = std::make_shared<AdLoadPrompt>();
    prompt->SetPickingMode(PickingMode::Ignore);
    _promptContainer->Add(prompt);
    // Entries stay after their prompt ends: OnDestroy skips the expired ones, and CompletePrompt
    // ignores the finished ones.
    running_.push_back(prompt);
    const bool result = co_await prompt->Run(adUnitId, adName, loadTime);
    // The prompt may have ended inside its own button's click: it leaves the list a frame later.
    co_await engine::NextFrame();
    // Without the container its list must not be touched, but the load still gets its result.
    if (self.Get() == nullptr) {
        co_return result;
    }
    prompt->GetStyle().visibility = engine::document::Visibility::Hidden;
    // Finished prompts go once no running prompt follows them, so the running ones keep their place.
    while (_promptContainer->ChildCount() > 0) {
        // Works from the end of the list. With prompts A, B and C, the end of B only hides it;
        // when C ends, C and B are removed and the loop stops at the running A.
        VisualElement* last = _promptContainer->ElementAt(_promptContainer->ChildCount() - 1);
        if (last->GetStyle().visibility != engine::document::Visibility::Hidden) {
            break;
        }
        _promptContainer->Remove(*last);
    }
    co_return result;
}

void LoadAdPromptContainer::OnEnable() {
    engine::document::Document* document = GetComponent<engine::document::Document>();
    if (document == nullptr) {
        return;
    }
    // A page enabled again keeps its panel and list, and with them the prompts they hold.
    if (_panel == nullptr) {
        _panel = std::make_shared<VisualElement>("prompt-panel");
        _panel->GetStyle().backgroundColor = engine::Color(0, 0, 0, 0);
        _panel->GetStyle().flexGrow = 1;
        // Picking passes over the panel, so touches beside the prompts are not caught by it.
        _panel->SetPickingMode(PickingMode::Ignore);
        document->RootVisualElement().Add(_panel);
        _promptContainer = std::make_shared<VisualElement>("prompt-list");
        _promptContainer->SetPickingMode(PickingMode::Ignore);
        _panel->Add(_promptContainer);
    }
    // A cancelled source stays cancelled, so each enabling needs a new one for its loop.
    _safeAreaUpdaterTcs.emplace();
    // Named arguments of the exact parameter types: g++ 12 destroys converted temporaries passed to a
    // coroutine twice.
    engine::Ref<LoadAdPromptContainer> self = this;
    engine::CancellationToken token = _safeAreaUpdaterTcs->Token();
    std::function<void()> update = [this] {
        UpdateSafeArea();
    };
    UpdateSafeAreaLoop(std::move(self), std::move(token), std::move(update));
}

void LoadAdPromptContainer::OnDisable() {
    if (_safeAreaUpdaterTcs) {
        _safeAreaUpdaterTcs->Cancel();
    }
}

void LoadAdPromptContainer::OnDestroy() {
    // Otherwise their loads would wait for ever on prompts nobody can press.
    for (const std::weak_ptr<AdLoadPrompt>& weak : running_) {
        if (std::shared_ptr<AdLoadPrompt> prompt = weak.lock()) {
            prompt->CompletePrompt(false);
        }
    }
    // Clears the shared entry only if it is this page or already dead; a newer page stays
    // registered.
    if (State().instance.Get() == this || State().instance.Get() == nullptr) {
        State().instance = nullptr;
    }
}

void LoadAdPromptContainer::UpdateSafeArea() {
    const engine::ScreenRect area = TarvikGames::BannerSafeAreaHelper::GetBannerAdjustedSafeArea();
    const float screenHeight = static_cast<float>(engine::Screen::Height());
    if (screenHeight <= 0 || _panel == nullptr) {
        return;
    }
    // The area's y counts from the bottom, and the insets are scaled from pixels to panel units.
    // With a screen height of 2000, y 100 and an area height of 1800, both insets are 100 pixels;
    // a panel 1000 high gets 50 of padding at each end.
    const float top = screenHeight - (area.height + area.y);
    const float bottom = area.y;
    const float h = _panel->ResolvedHeight();
    _promptContainer->GetStyle().paddingTop = h * top / screenHeight;
    _promptContainer->GetStyle().paddingBottom = h * bottom / screenHeight;
}

} // namespace Tarvik::Sdk::Ads::Dummy
