/*
 * Runs the task panel shown over the world: task rows, progress bars, completion banners, the
 * blueprint counter and the way to the next day. OnEnable starts the StartUp routine, which waits
 * for the loading scene to go, then follows the day and game state events and sets the first look.
 * Most changes end as a named animator flag, with fields remembering those that must be sent again
 * after the panel was off. Progress arrives as targets, and Update eases the current bar toward
 * its target. Event sources are kept beside their handles, so each Unfollow method can detach from
 * the source it joined.
 */
#include "game/ui/WorldTaskCanvas.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/RectTransform.h"
#include "game/control/DVR.h"
#include "game/control/ObjectiveManager.h"
#include "game/control/SceneLoadManager.h"
#include "game/control/WorldMetaConstructionManager.h"
#include "game/control/WorldMetaController.h"
#include "game/gameplay/RVZoneSaveController.h"
#include "game/ui/LeaveBehindCanvas.h"
#include "game/ui/ScreenSupport.h"
#include "game/ui/UICanvasManager.h"
#include "game/utility/MiscUtility.h"

namespace game {

namespace {

// Stored by the construction tutorial (1: it has run) and the construction world (tiles waiting).
constexpr const char* kBuildModeTutorial = "BuildModeTutorial_New";
constexpr const char* kNumTilesPreBuild = "NumTilesPreBuild";

// True only in the frame a press starts, by first touch or primary mouse button. Further fingers
// are not looked at.
bool PressBegan() {
    if (engine::Input::TouchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began) {
        return true;
    }
    return engine::Input::GetMouseButtonDown(0);
}

// Covers a share of the remaining distance each frame, so the bar slows as it nears the target.
// With a step of 0.25, a bar at 0.2 heading for 0.6 moves to 0.3. The clamp makes a very long
// frame land on the target instead of passing it.
void MoveBar(engine::Slider* bar, float target) {
    if (bar != nullptr) {
        const float step = std::clamp(WorldTaskCanvas::kBarCatchUp * engine::Time::DeltaTime(), 0.0f, 1.0f);
        bar->SetValue(bar->Value() + (target - bar->Value()) * step);
    }
}

} // namespace

void WorldTaskCanvas::Declare(engine::Declaration<WorldTaskCanvas>& d) {
    d.Inherit<UICanvasElement>();
    d.Field("anim", &WorldTaskCanvas::anim);
    d.Field("taskSpawnTransform", &WorldTaskCanvas::taskSpawnTransform);
    d.Field("taskCompletedTransform", &WorldTaskCanvas::taskCompletedTransform);
    d.Field("progressSlider", &WorldTaskCanvas::progressSlider);
    d.Field("progressSliderRV", &WorldTaskCanvas::progressSliderRV);
    d.Field("progressSliderCleanUp", &WorldTaskCanvas::progressSliderCleanUp);
    d.Field("dayText", &WorldTaskCanvas::dayText);
    d.Field("blueprintNumber", &WorldTaskCanvas::blueprintNumber);
    d.Field("tutorialNewBlueprintText", &WorldTaskCanvas::tutorialNewBlueprintText);
    d.Field("goldItemImages", &WorldTaskCanvas::goldItemImages);
    d.Field("canvasGroup", &WorldTaskCanvas::canvasGroup);
    d.Field("freeFindItemTaskParent", &WorldTaskCanvas::freeFindItemTaskParent);
    d.Field("freeFindItemDisplayImage", &WorldTaskCanvas::freeFindItemDisplayImage);
    d.Field("freeFindItemDisplayText", &WorldTaskCanvas::freeFindItemDisplayText);
    d.Field("itemFoundGameObjectParent", &WorldTaskCanvas::itemFoundGameObjectParent);
    d.Field("newBlueprintParent", &WorldTaskCanvas::newBlueprintParent);
    d.Field("blueprintDisplay", &WorldTaskCanvas::blueprintDisplay);
    d.Field("constructionZoneDisplayParent", &WorldTaskCanvas::constructionZoneDisplayParent);
    // None of the operations below is called by this class's own code here; they are offered by
    // name, so a rename has to keep the string in step with its users.
    d.Operation("OnOpenButtonPressed", &WorldTaskCanvas::OnOpenButtonPressed);
    d.Operation("OnNextDayButtonPressed", &WorldTaskCanvas::OnNextDayButtonPressed);
    d.Operation("OnBlueprintButtonPressed", &WorldTaskCanvas::OnBlueprintButtonPressed);
    d.Operation("OnExitButtonPressed", &WorldTaskCanvas::OnExitButtonPressed);
    d.Operation("OnTaskCompletedDisplayGone", &WorldTaskCanvas::OnTaskCompletedDisplayGone);
    d.Operation("SetCompletedStatus", &WorldTaskCanvas::SetCompletedStatus);
}

// Adds up the pieces that still lie in the world uncollected. Since only positive values count, a
// total above zero means that at least one such piece exists, which is the test
// OnNextDayButtonPressed makes. Pieces worth 5 and -2 give 5, not 3.
float WorldTaskCanvas::LeaveBehindValue(const GameManager& gameManager) {
    float total = 0.0f;
    for (const engine::Ref<FallingBuildingPiece>& listed : gameManager.AllFallingBuildingPieces) {
        const FallingBuildingPiece* piece = listed.Get();
        if (piece != nullptr && !piece->Collected && !piece->IsBeingInstantDestroyed &&
            piece->GetGameObject().ActiveInHierarchy() && piece->Value() > 0.0f) {
            total += piece->Value();
        }
    }
    return total;
}

void WorldTaskCanvas::SetBool(const char* name, bool value) {
    ScreenSupport::SetBool(anim, name, value);
}

void WorldTaskCanvas::OnEnable() {
    // exitActive and worldBPActive remember what was asked of the animator, so a request made
    // while the panel was off is repeated now.
    if (exitActive) {
        SetBool("Exit Active", true);
    }
    SetBool("Blueprint Active", worldBPActive);
    // A banner that came while the panel was off asked an animator that did not listen.
    if (taskCompletedObject) {
        ScreenSupport::SetTrigger(anim, "TaskCompleted");
    }
    // Switching the world's roots off under the loading screen stops routines: start again until done.
    if (!startUpDone) {
        StartRoutine(StartUp());
    }
}

void WorldTaskCanvas::Activate() {
    // Switched on first, as the flags below are meant for an animator that is listening. Both come
    // from fields, so progress made while the panel was off shows correctly.
    SwitchOn();
    SetBarStatus(taskBarStatus);
    SetBool("Task Clean Up Active", !taskCleanUpCompleted);
}

void WorldTaskCanvas::Deactivate() {
    SwitchOff();
}

// May be stopped at a wait and started again from the top by OnEnable, so every step must bear
// repeating: the subscriptions are dropped before they are made anew. The panel can also be
// destroyed during a wait, so self is tested after each one before a member is touched.
engine::Routine WorldTaskCanvas::StartUp() {
    engine::Ref<WorldTaskCanvas> self(this);
    // The loading scene still covers the world.
    while (SceneLoadManager::HasInstance()) {
        co_await engine::WaitForEndOfFrame();
        if (!self) {
            co_return;
        }
    }
    // Runs before hasInitialized is set, so on the first run the bar jumps straight to its value
    // instead of sliding there.
    RefreshTaskProgress();
    const int level = GameManager::LevelOnCurrent();
    if (dayText) {
        // Levels count from zero: level 0 reads "Day 1 Tasks".
        dayText->SetText(fmt::format("Day {0} Tasks", level + 1));
    }
    UnfollowDay();
    if (TaskManager* tasks = TaskManager::Instance()) {
        // A day finished before the panel got here raises no further event, so its result is
        // applied directly.
        if (tasks->IsDayCompleted()) {
            DayCompleted();
        } else {
            daySource = tasks;
            dayHandle = tasks->OnDayCompleted.Add(this, [this] { DayCompleted(); });
        }
    }
    hasInitialized = true;
    co_await engine::WaitForEndOfFrame();
    if (!self) {
        co_return;
    }
    const bool tutorialRan = engine::Prefs::GetInt(kBuildModeTutorial, 0) == 1;
    GameManager* gameManager = GameManager::Instance();
    // In a construction zone neither the buttons nor the blueprint entry is switched on by this
    // routine.
    if (gameManager != nullptr && !gameManager->IsConstructionZone) {
        UnfollowGameState();
        stateSource = gameManager;
        stateHandle = gameManager->OnGameStateChanged.Add(
            this, [this](GameManager::GameState state) { GameStateChanged(state); });
        // The event tells only of later changes, so the present state is passed in by hand. The
        // subscription is made first, because a game already in play makes this call remove it
        // again.
        GameStateChanged(gameManager->CurrentGameState);
        engine::Engine* engine = engine::Engine::Current();
        const bool objectives =
            engine != nullptr && engine->FindObjectOfType<ObjectiveManager>(true) != nullptr;
        // Zone lock conditions are not in this game yet: no zone counts as unlockable.
        if (objectives && level >= DVR::META_INTRODUCTION() && tutorialRan) {
            // Counts before the entry is shown, so it appears with its number. worldBPActive then
            // lets OnEnable show the entry again.
            UpdateBlueprintWarning();
            SetBool("Blueprint Active", true);
            worldBPActive = true;
        }
    }
    // Set only after the last wait, so a routine cut short at either wait is started again by
    // OnEnable.
    startUpDone = true;
    if (UICanvasManager* screens = UICanvasManager::Instance()) {
        screens->CheckPackPopup();
    }
}

// Waits for the first InGame state, then stops listening. Later state changes do not reach the
// panel, and the buttons stay on.
void WorldTaskCanvas::GameStateChanged(GameManager::GameState state) {
    if (state != GameManager::GameState::InGame) {
        return;
    }
    UnfollowGameState();
    SetBool("Buttons Active", true);
}

void WorldTaskCanvas::Update() {
    // A press outside the interface closes the opened panel. Presses on interface elements are
    // left out, or the panel's own buttons would close it.
    if (active && PressBegan() && !MiscUtility::IsPointerOverUIObject()) {
        active = false;
        SetBool("Active", false);
    }
    // Only the bar of the current status moves. The other targets are still stored when their
    // progress changes, and their bars catch up once their status is chosen.
    switch (taskBarStatus) {
    case TaskBarStatus::Regular:
        MoveBar(progressSlider.Get(), progressTarget);
        break;
    case TaskBarStatus::RVLevel:
        MoveBar(progressSliderRV.Get(), progressTargetRV);
        break;
    case TaskBarStatus::CleanUp:
        MoveBar(progressSliderCleanUp.Get(), progressTargetCleanUp);
        break;
    }
}

void WorldTaskCanvas::OnOpenButtonPressed() {
    active = true;
    SetBool("Active", true);
}

// Follows one zone at a time: the earlier zone is left first, or its progress would keep moving
// the same bar. The task line is shown at once, without waiting for the first report.
void WorldTaskCanvas::AttachRVSaveZone(RVZoneSaveController& zone) {
    if (RVZoneSaveController* followed = rvZone.Get()) {
        followed->OnTotalProgressChanged.Remove(rvZoneHandle);
    }
    rvZone = &zone;
    rvZoneHandle =
        zone.OnTotalProgressChanged.Add(this, [this](float progress) { UpdateRVProgress(progress); });
    SetBool("Task RV Active", true);
}

void WorldTaskCanvas::SetBarStatus(TaskBarStatus status) {
    // All three flags are cleared before one is set, so the animator is never left with two bar
    // states on.
    SetBool("RVStatus", false);
    SetBool("CleanUpStatus", false);
    SetBool("RegularStatus", false);
    if (constructionZoneDisplayParent) {
        constructionZoneDisplayParent->SetActive(status != TaskBarStatus::CleanUp);
    }
    switch (status) {
    case TaskBarStatus::CleanUp:
        SetBool("CleanUpStatus", true);
        break;
    case TaskBarStatus::RVLevel:
        SetBool("RVStatus", true);
        break;
    case TaskBarStatus::Regular:
        SetBool("RegularStatus", true);
        break;
    }
    // Remembered for Update, which picks the bar to move by it, and for Activate, which sends the
    // same status again.
    taskBarStatus = status;
}

// The animator hears about a task only when progress crosses its threshold, in either direction:
// falling back below switches the task on again. Reaching the threshold exactly counts as
// completed. One large jump can complete both tasks in the same call.
void WorldTaskCanvas::UpdateLevelProgress(float progress) {
    if ((progress >= kFirstProgressTask) != taskOneCompleted) {
        taskOneCompleted = progress >= kFirstProgressTask;
        SetBool("Task 1 Active", !taskOneCompleted);
    }
    if ((progress >= kSecondProgressTask) != taskTwoCompleted) {
        taskTwoCompleted = progress >= kSecondProgressTask;
        SetBool("Task 2 Active", !taskTwoCompleted);
    }
    progressTarget = progress;
    // Until StartUp has set the first look, the bar takes the value at once; afterwards Update
    // slides it.
    if (!hasInitialized && progressSlider) {
        progressSlider->SetValue(progress);
    }
}

// The flag is sent on crossing 1.0 only: going from 0.9 to 1.0 switches the task off once, and a
// second 1.0 sends nothing. The value itself becomes the target that Update eases toward.
void WorldTaskCanvas::UpdateRVProgress(float progress) {
    if ((progress >= 1.0f) != taskRVCompleted) {
        taskRVCompleted = progress >= 1.0f;
        SetBool("Task RV Active", !taskRVCompleted);
    }
    progressTargetRV = progress;
}

// Works like UpdateRVProgress, but taskCleanUpCompleted is also read by Activate, which sends the
// flag again when the panel returns.
void WorldTaskCanvas::UpdateCleanUpProgress(float progress) {
    if ((progress >= 1.0f) != taskCleanUpCompleted) {
        taskCleanUpCompleted = progress >= 1.0f;
        SetBool("Task Clean Up Active", !taskCleanUpCompleted);
    }
    progressTargetCleanUp = progress;
}

void WorldTaskCanvas::AttachToCleanUpTask(engine::Object& zone, engine::Event<float>& cleanUpProgress) {
    // Must run before the fields below are overwritten, since they are needed to leave the
    // previous event.
    UnfollowCleanUp();
    SetBarStatus(TaskBarStatus::CleanUp);
    // The zone has to be the owner of the event: the event is held by plain pointer, and
    // UnfollowCleanUp uses this reference to tell whether it still exists.
    cleanUpSource = &zone;
    cleanUpEvent = &cleanUpProgress;
    cleanUpHandle = cleanUpProgress.Add(this, [this](float progress) { UpdateCleanUpProgress(progress); });
}

// Builds the row for a task and hooks its completion to the banner. A task that cannot be shown is
// logged and left out altogether, so it counts neither for progress nor for the completed flag.
void WorldTaskCanvas::AddTask(GameplayTask& task) {
    if (!task.DisplayPrefab || !taskSpawnTransform) {
        engine::Log::Error("WorldTaskCanvas '" + Name() + "': task '" + task.TaskID +
                           "' has no row to show it in");
        return;
    }
    engine::GameObject* row = engine::Instantiate(*task.DisplayPrefab, taskSpawnTransform.Get());
    TaskDisplay* display = row->GetComponent<TaskDisplay>();
    if (display == nullptr) {
        engine::Log::Error("WorldTaskCanvas '" + Name() + "': the row of task '" + task.TaskID +
                           "' has no TaskDisplay");
        engine::Object::Destroy(row);
        return;
    }
    // Required tasks lead the list, optional ones close it.
    if (task.IsOptional) {
        row->GetTransform().SetAsLastSibling();
    } else {
        // Each required row goes in front of the earlier ones: adding A, B and then an optional C
        // gives B, A, C.
        row->GetTransform().SetAsFirstSibling();
    }
    // The task is set before the row joins the list, because RefreshCompleted and
    // RefreshTaskProgress read it from the row and skip rows without one.
    display->SetTask(task);
    allTaskDisplays.emplace_back(display);
    RefreshCompleted();
    // A task that is already done gets its row but no banner.
    if (!task.IsCompleted) {
        followedTasks.emplace_back(&task, task.OnTaskCompleted.Add(this, [this](GameplayTask* done) {
            TaskCompletedForBanner(*done);
        }));
    }
    RefreshTaskProgress();
}

// Rows that are gone, have no task or are optional do not hold completion back. A list with only
// optional tasks therefore counts as completed.
void WorldTaskCanvas::RefreshCompleted() {
    const bool allDone = std::all_of(allTaskDisplays.begin(), allTaskDisplays.end(), [](const auto& row) {
        const TaskDisplay* display = row.Get();
        return display == nullptr || display->Task() == nullptr || display->Task()->IsOptional ||
               display->CompletedStatus();
    });
    SetBool("Completed", allDone);
}

void WorldTaskCanvas::RefreshTaskProgress() {
    // The level's objectives report no progress of their own yet: the bar shows the share of the day's
    // required tasks done.
    int required = 0;
    int done = 0;
    for (const engine::Ref<TaskDisplay>& row : allTaskDisplays) {
        if (row && row->Task() != nullptr && !row->Task()->IsOptional) {
            ++required;
            done += row->CompletedStatus() ? 1 : 0;
        }
    }
    // With no required task the progress is left as it was, which also avoids dividing by zero.
    // Two of three required tasks done gives 2 / 3, whatever the optional ones say.
    if (required > 0) {
        UpdateLevelProgress(static_cast<float>(done) / static_cast<float>(required));
    }
}

// Answers a task once: its subscription is removed first, so the same task cannot bring a second
// banner. The rows and the bar are brought up to date even when the banner itself has to wait.
void WorldTaskCanvas::TaskCompletedForBanner(GameplayTask& task) {
    auto followed = std::find_if(followedTasks.begin(), followedTasks.end(),
                                 [&task](const auto& entry) { return entry.first == &task; });
    if (followed != followedTasks.end()) {
        task.OnTaskCompleted.Remove(followed->second);
        followedTasks.erase(followed);
    }
    RefreshCompleted();
    RefreshTaskProgress();
    // One banner is shown at a time. If B completes while A's banner is up, B waits until
    // OnTaskCompletedDisplayGone.
    if (taskCompletedObject) {
        taskCompletedQueue.push_back(&task);
    } else {
        ShowBanner(task);
    }
}

void WorldTaskCanvas::ShowBanner(GameplayTask& task) {
    if (!task.DisplayPrefab || !taskCompletedTransform) {
        return;
    }
    engine::GameObject* banner = engine::Instantiate(*task.DisplayPrefab, taskCompletedTransform.Get());
    // The banner uses the same prefab as the list row, so it is placed at the origin of its own
    // parent.
    banner->GetTransform().SetLocalPosition(engine::Vector3::Zero());
    TaskDisplay* display = banner->GetComponent<TaskDisplay>();
    if (display == nullptr) {
        engine::Object::Destroy(banner);
        return;
    }
    // From here on a banner counts as showing, so further completions are queued. OnEnable also
    // reads this to repeat the trigger.
    taskCompletedObject = display;
    display->SetTask(task);
    display->ShowCompletedAnimation();
    ScreenSupport::SetTrigger(anim, "TaskCompleted");
}

// Ends the current banner and starts the next in order of completion. The reference is cleared
// before ShowBanner puts the new one in.
void WorldTaskCanvas::OnTaskCompletedDisplayGone() {
    if (TaskDisplay* banner = taskCompletedObject.Get()) {
        engine::Object::Destroy(&banner->GetGameObject());
    }
    taskCompletedObject = nullptr;
    if (!taskCompletedQueue.empty()) {
        GameplayTask* next = taskCompletedQueue.front();
        taskCompletedQueue.pop_front();
        ShowBanner(*next);
    }
}

// Reached either from the event or directly from StartUp when the day was already done; in the
// second case there is nothing left to unfollow.
void WorldTaskCanvas::DayCompleted() {
    UnfollowDay();
    SetBool("NextDayActive", true);
}

void WorldTaskCanvas::OnNextDayButtonPressed() {
    // One completion per day: a second press, or one while the leave-behind choice is open, would win
    // the level twice.
    if (completingDay) {
        return;
    }
    completingDay = true;
    GameManager* gameManager = GameManager::Instance();
    // Without a game manager the value is zero, and the day ends without the leave-behind choice.
    const float value = gameManager != nullptr ? LeaveBehindValue(*gameManager) : 0.0f;
    if (value > 0.0f) {
        UICanvasManager* screens = UICanvasManager::Instance();
        if (LeaveBehindCanvas* leaveBehind =
                screens != nullptr ? screens->ActivateCanvas<LeaveBehindCanvas>() : nullptr) {
            // The choice may be made after this panel is gone, so the callback holds a reference
            // it can test rather than a plain pointer.
            engine::Ref<WorldTaskCanvas> self(this);
            leaveBehind->Initialize(value, [self] {
                if (self) {
                    self->CompleteDay();
                }
            });
            return;
        }
        engine::Log::Error("WorldTaskCanvas '" + Name() + "': no leave-behind screen; the day ends at once");
    }
    // Reached when nothing of value is left, or when the leave-behind screen could not be opened,
    // so the player is not stuck on the finished day.
    CompleteDay();
}

void WorldTaskCanvas::CompleteDay() {
    if (TaskManager* tasks = TaskManager::Instance()) {
        tasks->CompleteDay();
    } else {
        engine::Log::Error("WorldTaskCanvas '" + Name() + "': no task manager to complete the day");
    }
}

// Adds elapsed construction timers whose notice is not cleared to owned blueprints that have no
// cooldown. Blueprints count only while tiles wait to be built. With 2 such timers and 3
// blueprints, one of them cooling down, the number is 2 + 2 = 4; with no tiles waiting it is 2.
// Without a WorldMetaController it is zero.
void WorldTaskCanvas::UpdateBlueprintWarning() {
    int count = 0;
    if (WorldMetaController* timers = WorldMetaController::Instance()) {
        for (const std::shared_ptr<IndividualTimer>& timer : timers->AllActiveTimers()) {
            if (timer && timer->ThisTimerType == IndividualTimer::TimerType::Construction &&
                !timer->HasTimerNotificationCleared && timer->HasTimeElapsed()) {
                ++count;
            }
        }
        WorldMetaConstructionManager* meta = WorldMetaConstructionManager::Instance();
        if (meta != nullptr && engine::Prefs::GetInt(kNumTilesPreBuild, 0) > 0) {
            for (const engine::Ref<ScriptableBlueprint>& blueprint : meta->AllOwnedBlueprints) {
                std::shared_ptr<IndividualTimer> cooldown;
                if (blueprint && !blueprint->TryGetCooldownTimer(cooldown)) {
                    ++count;
                }
            }
        }
    }
    if (blueprintNumber) {
        blueprintNumber->SetText(std::to_string(count));
    }
    // Kept for ActivateNewBlueprint, which can be asked to show only when this count was above
    // zero.
    warningActive = count > 0;
    SetBool("Blueprint Warning Active", warningActive);
}

// With onlyIfWarningOn the answer rests on the last UpdateBlueprintWarning, so that has to run
// first.
void WorldTaskCanvas::ActivateNewBlueprint(const std::string& display, bool onlyIfWarningOn) {
    if (onlyIfWarningOn && !warningActive) {
        return;
    }
    if (newBlueprintParent) {
        newBlueprintParent->SetActive(true);
    }
    if (blueprintDisplay) {
        blueprintDisplay->SetText(display);
    }
}

void WorldTaskCanvas::ActivateExitButton() {
    exitActive = true;
    SetBool("Exit Active", true);
}

void WorldTaskCanvas::ActivateFindItem(int number, std::shared_ptr<const engine::Sprite> displaySprite) {
    if (freeFindItemTaskParent) {
        freeFindItemTaskParent->SetActive(true);
    }
    if (freeFindItemDisplayText) {
        freeFindItemDisplayText->SetText(std::to_string(number));
    }
    if (freeFindItemDisplayImage) {
        freeFindItemDisplayImage->SetSprite(std::move(displaySprite));
    }
}

void WorldTaskCanvas::PlayGoldExplode(bool withParticles) {
    if (itemFoundGameObjectParent) {
        itemFoundGameObjectParent->SetActive(true);
    }
    // Without particles only the found-item object is shown; the golden effects stay still.
    if (withParticles) {
        for (const engine::Ref<engine::UIParticleSystem>& effect : goldItemImages) {
            if (effect) {
                effect->Play();
            }
        }
    }
}

void WorldTaskCanvas::SetGoldSprite(std::shared_ptr<const engine::Sprite> picture) {
    // Both sides must be above zero, because the longer one is the divisor below.
    if (!picture || !picture->texture || picture->rect.width <= 0.0f || picture->rect.height <= 0.0f) {
        engine::Log::Error("WorldTaskCanvas: the golden effects were given no picture");
        return;
    }
    // Fits the longer side to kGoldSpriteSide and keeps the proportions: a 200 by 100 picture
    // becomes kGoldSpriteSide wide and half as high.
    const float scale = kGoldSpriteSide / std::max(picture->rect.width, picture->rect.height);
    const engine::Vector2 size(picture->rect.width * scale, picture->rect.height * scale);
    for (const engine::Ref<engine::UIParticleSystem>& effect : goldItemImages) {
        if (!effect) {
            continue;
        }
        effect->SetSprite(picture);
        // Each particle is its element's size.
        if (auto* rect = effect->GetGameObject().GetComponent<engine::RectTransform>()) {
            rect->SetSizeDelta(size);
        }
    }
}

// Hides the panel while at least one owner asks for it. With A and B added, removing A keeps it
// hidden and removing B shows it. An owner is listed once however often it asks, so one
// RemoveHider is enough. The pointer only serves as an identity and is not dereferenced.
void WorldTaskCanvas::AddHider(const void* owner) {
    if (allHiders.empty() && canvasGroup) {
        canvasGroup->SetAlpha(0.0f);
    }
    if (std::find(allHiders.begin(), allHiders.end(), owner) == allHiders.end()) {
        allHiders.push_back(owner);
    }
}

// An owner that is not listed removes nothing, but an empty list still sets the panel visible.
void WorldTaskCanvas::RemoveHider(const void* owner) {
    std::erase(allHiders, owner);
    if (allHiders.empty() && canvasGroup) {
        canvasGroup->SetAlpha(1.0f);
    }
}

// Sets the flag directly; the next RefreshCompleted writes its own result over it.
void WorldTaskCanvas::SetCompletedStatus(bool status) {
    SetBool("Completed", status);
}

void WorldTaskCanvas::OnBlueprintButtonPressed() {
    if (GameManager* gameManager = GameManager::Instance()) {
        gameManager->TransitionToBuildingZone();
    }
}

void WorldTaskCanvas::OnExitButtonPressed() {
    if (GameManager* gameManager = GameManager::Instance()) {
        gameManager->ReloadGame();
    }
}

// Can be called with nothing followed, and so runs both before a new subscription and at the end.
// Clearing the source keeps a later call from removing an old handle.
void WorldTaskCanvas::UnfollowDay() {
    if (TaskManager* tasks = daySource.Get()) {
        tasks->OnDayCompleted.Remove(dayHandle);
    }
    daySource = nullptr;
    dayHandle = 0;
}

void WorldTaskCanvas::UnfollowCleanUp() {
    // The event lives in its zone: only a zone still there can be told.
    if (cleanUpSource && cleanUpEvent != nullptr) {
        cleanUpEvent->Remove(cleanUpHandle);
    }
    cleanUpSource = nullptr;
    cleanUpEvent = nullptr;
    cleanUpHandle = 0;
}

// Also called from GameStateChanged, while the event it leaves is being handled.
void WorldTaskCanvas::UnfollowGameState() {
    if (GameManager* gameManager = stateSource.Get()) {
        gameManager->OnGameStateChanged.Remove(stateHandle);
    }
    stateSource = nullptr;
    stateHandle = 0;
}

// The four handlers removed here capture this panel by plain pointer, so a source that outlives
// the panel would otherwise call into a destroyed object.
void WorldTaskCanvas::OnDestroy() {
    if (RVZoneSaveController* zone = rvZone.Get()) {
        zone->OnTotalProgressChanged.Remove(rvZoneHandle);
    }
    UnfollowDay();
    UnfollowGameState();
    UnfollowCleanUp();
}

} // namespace game
