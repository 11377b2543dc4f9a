#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/canvas/TileCanvasElement.h"

namespace game {

class ConstructionAnimationZone;
class ConstructionTileLocation;
class ScriptableCurrency;

/// The progress screen of a selected tile under construction: the time still to run, the workers as
/// "{0}/{1}", and the gem prices of one more worker and of finishing now, with their buttons. It follows
/// the selection from its first start, also while it is switched off.
class ConstructionActiveCanvas : public TileCanvasElement {
public:
    /// Editor-set: grey covers over the two buttons.
    engine::Ref<engine::GameObject> grayOutWorkerButtonParent;
    engine::Ref<engine::GameObject> grayOutFinishNowButtonParent;
    /// Editor-set: the worker counter group and the mark of a full site.
    engine::Ref<engine::GameObject> numberWorkerParent;
    engine::Ref<engine::GameObject> maxWorkersParent;
    /// Editor-set: the worker button's image, enabled while a worker can be bought.
    engine::Ref<engine::Image> workerButtonImage;
    /// Editor-set: the labels.
    engine::Ref<engine::Text> costPerWorkerText;
    engine::Ref<engine::Text> costFinishNowText;
    engine::Ref<engine::Text> numberWorkerText;
    engine::Ref<engine::Text> timerText;
    /// Editor-set: the tutorial hand and the exit button.
    engine::Ref<engine::GameObject> tutorialHandAnimator;
    engine::Ref<engine::GameObject> exitButton;

    /// Tutorial mode: only finishing now is offered.
    void SetTutorialStatus(bool status);
    /// Buys one more worker on the tile's site.
    void OnBuyWorkerButtonPressed();
    /// Finishes the build at once.
    void OnFinishNowButtonPressed();

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<ConstructionActiveCanvas>& d);

private:
    void SelectionChanged(ConstructionTileLocation* tile);
    void Connect();
    void Disconnect();
    void AdoptSite(ConstructionAnimationZone* site);
    void GemRefresh();
    void WorkerPriceRefresh(int price);
    void FinishNowPriceRefresh(int price);
    void WorkerCountRefresh(int count);
    void TimeRefresh();
    void SetWorkerButton(bool usable);
    bool IsTutorialShown() const;
    float GemValue() const;
    /// The site can still be sped up; taps after the build's end are ignored.
    bool CanSpeedUp() const;
    void ShowNoGems(const engine::Ref<engine::Text>& near);

    engine::Ref<ConstructionTileLocation> tileLocation;
    engine::Ref<ConstructionAnimationZone> currentZone;
    engine::Ref<ScriptableCurrency> gems;
    std::string lastDisplayString;
    engine::EventHandle gemsHandle = 0;
    engine::EventHandle selectionHandle = 0;
    engine::EventHandle zoneChangedHandle = 0;
    engine::EventHandle workersHandle = 0;
    int lastWorkerCost = -1;
    int lastFinishNowCost = -1;
    bool started = false;
};

} // namespace game
