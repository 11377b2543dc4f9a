#pragma once

#include <deque>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteAsset.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticleSystem.h"
#include "game/control/GameManager.h"
#include "game/control/GameplayTask.h"
#include "game/control/TaskManager.h"
#include "game/ui/TaskDisplay.h"
#include "game/ui/UICanvasElement.h"

namespace game {

class RVZoneSaveController;

/// The day panel: the day's tasks with their rewards, the level's progress bar, a banner for each task
/// done, and the next-day button that ends the day (through the leave-behind choice while loose chunks
/// of value are lying around). In the construction scene it also leads back to the main game.
class WorldTaskCanvas : public UICanvasElement {
public:
    enum class TaskBarStatus { Regular = 0, RVLevel = 1, CleanUp = 2 };

    /// Level progress from which the first and the second progress task count as done.
    static constexpr float kFirstProgressTask = 0.8f;
    static constexpr float kSecondProgressTask = 1.0f;
    /// How fast a bar closes in on its target: this share of the gap per second.
    static constexpr float kBarCatchUp = 8.0f;

    /// Scene data: the panel's animator (bools "Active", "Buttons Active", "Exit Active", "Blueprint
    /// Active", "Blueprint Warning Active", "NextDayActive", "Completed", "Task 1 Active", "Task 2 Active",
    /// "Task RV Active", "Task Clean Up Active", "RVStatus", "CleanUpStatus", "RegularStatus"; trigger
    /// "TaskCompleted", whose clip ends in OnTaskCompletedDisplayGone).
    engine::Ref<engine::Animator> anim;
    /// Scene data: parents of the task rows and of the completion banner.
    engine::Ref<engine::Transform> taskSpawnTransform;
    engine::Ref<engine::Transform> taskCompletedTransform;
    /// Scene data: the bars of the level, of the golden bonus zone and of a zone clean-up.
    engine::Ref<engine::Slider> progressSlider;
    engine::Ref<engine::Slider> progressSliderRV;
    engine::Ref<engine::Slider> progressSliderCleanUp;
    /// Scene data: the title, the blueprint warning count and the first-time blueprint hint.
    engine::Ref<engine::Text> dayText;
    engine::Ref<engine::Text> blueprintNumber;
    engine::Ref<engine::GameObject> tutorialNewBlueprintText;
    /// Scene data: the golden item's effects and the panel's transparency.
    std::vector<engine::Ref<engine::UIParticleSystem>> goldItemImages;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    /// Scene data: the find-items row and the item-found display.
    engine::Ref<engine::GameObject> freeFindItemTaskParent;
    engine::Ref<engine::Image> freeFindItemDisplayImage;
    engine::Ref<engine::Text> freeFindItemDisplayText;
    engine::Ref<engine::GameObject> itemFoundGameObjectParent;
    /// Scene data: the new-blueprint badge and its text.
    engine::Ref<engine::GameObject> newBlueprintParent;
    engine::Ref<engine::Text> blueprintDisplay;
    /// Scene data, optional: hidden while the clean-up bar shows.
    engine::Ref<engine::GameObject> constructionZoneDisplayParent;

    /// Cash value of the chunks still loose in the level: released, not collected, not ground, not
    /// removed. Parked chunks stay listed, so they are skipped here.
    static float LeaveBehindValue(const GameManager& gameManager);

    /// The rows shown, in the order added.
    const std::vector<engine::Ref<TaskDisplay>>& AllTaskDisplays() const { return allTaskDisplays; }
    /// The banner on screen, or null.
    TaskDisplay* TaskCompletedObject() const { return taskCompletedObject.Get(); }
    /// The bar status shown.
    TaskBarStatus BarStatus() const { return taskBarStatus; }
    /// True while the next-day press is completing the day.
    bool IsCompletingDay() const { return completingDay; }
    /// The target of the level bar.
    float ProgressTarget() const { return progressTarget; }

    /// Opens the panel with its bar status.
    void Activate() override;
    /// Switches the panel off.
    void Deactivate() override;
    /// Shows a task of the day and follows its completion.
    void AddTask(GameplayTask& task);
    /// Shows the bonus zone's bar and follows the zone's progress.
    void AttachRVSaveZone(RVZoneSaveController& zone);
    /// Shows one of the three bars.
    void SetBarStatus(TaskBarStatus status);
    /// Level progress 0..1: moves the level bar and the two progress tasks.
    void UpdateLevelProgress(float progress);
    /// Golden zone progress 0..1.
    void UpdateRVProgress(float progress);
    /// Zone clean-up progress 0..1.
    void UpdateCleanUpProgress(float progress);
    /// Shows the clean-up bar and follows a zone's clean-up progress (the zone and its progress event).
    void AttachToCleanUpTask(engine::Object& zone, engine::Event<float>& cleanUpProgress);
    /// Shows the exit button back to the main game.
    void ActivateExitButton();
    /// Shows the find-items row with the number to find and the item's picture.
    void ActivateFindItem(int number, std::shared_ptr<const engine::Sprite> displaySprite);
    /// Shows the item-found display, with the golden effects when asked.
    void PlayGoldExplode(bool withParticles);
    /// Puts the picture on every golden effect, sized so that its longer side is kGoldSpriteSide; a
    /// picture cut from a shared texture shows only its own rectangle of it.
    void SetGoldSprite(std::shared_ptr<const engine::Sprite> picture);
    /// Canvas units of the longer side of a golden effect's picture.
    static constexpr float kGoldSpriteSide = 128.0f;
    /// Shows the new-blueprint badge; with onlyIfWarningOn only while the warning count is above 0.
    void ActivateNewBlueprint(const std::string& display, bool onlyIfWarningOn);
    /// Counts what waits in the construction scene and shows the count.
    void UpdateBlueprintWarning();
    /// While any owner is registered the panel is faded out.
    void AddHider(const void* owner);
    void RemoveHider(const void* owner);
    /// Sets the animator's "Completed".
    void SetCompletedStatus(bool status);

    /// Buttons.
    void OnOpenButtonPressed();
    void OnNextDayButtonPressed();
    void OnBlueprintButtonPressed();
    void OnExitButtonPressed();
    /// The banner's animation has ended: the next banner, if any.
    void OnTaskCompletedDisplayGone();

    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<WorldTaskCanvas>& d);

private:
    engine::Routine StartUp();
    void SetBool(const char* name, bool value);
    void DayCompleted();
    void CompleteDay();
    void GameStateChanged(GameManager::GameState state);
    void TaskCompletedForBanner(GameplayTask& task);
    void ShowBanner(GameplayTask& task);
    void RefreshCompleted();
    void RefreshTaskProgress();
    void UnfollowDay();
    void UnfollowGameState();
    void UnfollowCleanUp();

    std::vector<engine::Ref<TaskDisplay>> allTaskDisplays;
    std::vector<std::pair<GameplayTask*, engine::EventHandle>> followedTasks;
    std::deque<GameplayTask*> taskCompletedQueue;
    engine::Ref<TaskDisplay> taskCompletedObject;
    std::vector<const void*> allHiders;
    engine::Ref<TaskManager> daySource;
    engine::EventHandle dayHandle = 0;
    engine::Ref<GameManager> stateSource;
    engine::EventHandle stateHandle = 0;
    engine::Ref<RVZoneSaveController> rvZone;
    engine::EventHandle rvZoneHandle = 0;
    engine::Ref<engine::Object> cleanUpSource;
    engine::Event<float>* cleanUpEvent = nullptr;
    engine::EventHandle cleanUpHandle = 0;
    TaskBarStatus taskBarStatus = TaskBarStatus::Regular;
    float progressTarget = 0.0f;
    float progressTargetRV = 0.0f;
    float progressTargetCleanUp = 0.0f;
    bool exitActive = false;
    bool taskOneCompleted = false;
    bool taskTwoCompleted = false;
    bool taskRVCompleted = false;
    bool taskCleanUpCompleted = false;
    bool active = false;
    bool hasInitialized = false;
    bool startUpDone = false;
    bool worldBPActive = false;
    bool warningActive = false;
    bool completingDay = false;
};

} // namespace game
