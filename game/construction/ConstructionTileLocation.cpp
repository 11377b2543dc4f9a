/*
 * Takes one tile from ruin to finished, rent-paying building and keeps its progress in the
 * preferences as a JSON record. A build enters through StartBuilding, in play or when LoadThis
 * restores a record, runs on in BuildRoutine and ends in OnTimerCompleted;
 * SpawnConstructedBuilding then places the building and starts the rent. Timers and records are
 * keyed by TileIndex, so two tiles with one index would share both. hasInitialized separates
 * restoring from playing and changes what several steps do. The pad drives a second path, where
 * Update locks a stopped vehicle in and DoDeactivate lets it go.
 */
#include "game/construction/ConstructionTileLocation.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Instantiate.h"
#include "game/construction/BuildingFader.h"
#include "game/construction/ConstructionKeys.h"
#include "game/construction/ConstructionTileGroupManager.h"
#include "game/construction/ConstructionWorldManager.h"
#include "game/construction/PopulationCounter.h"
#include "game/control/PlayerTutorialController.h"
#include "game/control/SceneLoadManager.h"
#include "game/control/WorldMetaConstructionManager.h"
#include "game/control/WorldMetaController.h"
#include "game/ui/UICanvasManager.h"
#include "game/ui/canvas/ConstructionModeTutorialDisplayCanvas.h"
#include "game/ui/canvas/ConstructionTimerCanvas.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerVehicleMovementController.h"

namespace game {

namespace {

// The wrecking ball swings before the site appears; the site settles before the building starts to rise.
constexpr float kWreckingSeconds = 1.75f;
// An instant build skips the wrecking wait but not this one; a normal build waits 1.75 + 0.75 =
// 2.5 s in all before its timer's end can be handled.
constexpr float kSiteSettleSeconds = 0.75f;
// The reveal: the camera settles on the tile before the building appears, and stays on it after.
constexpr float kBeforeSpawnSeconds = 0.5f;
// Together with the wait before it, DisplayThis lasts 2 s, and the player's movement is blocked
// for that time.
constexpr float kAfterSpawnSeconds = 1.5f;
// A rent takes one second per 25,000 of income per hour, never under 4 s.
constexpr float kIncomePerRentSecond = 25000.0f;
// This floor decides up to an income of 100,000, where 100,000 / 25,000 gives exactly 4 s.
constexpr float kMinRentSeconds = 4.0f;
// Below this the vehicle counts as stopped on the pad.
constexpr float kStoppedSpeed = 0.01f;
// The gold tile's arrow outranks the ordinary hints.
constexpr int kGoldArrowPriority = 5;
// A finished building sends out at most this many citizens at a time; new ones wait off the map until
// their walk places them.
constexpr std::size_t kMaxPeoplePerTile = 5;
constexpr float kCitizenRollSeconds = 1.0f;
const engine::Vector3 kCitizenWaitingPosition{-999.0f, -999.0f, -999.0f};

} // namespace

// Takes the values as given; the lower bound of one worker is applied in TryLoadTile and
// StartBuilding, not here.
ConstructionTileLocation::ConstructionTileSave::ConstructionTileSave(std::string blueprintID,
                                                                     TileStatus tileStatus, int numberWorkers)
    : blueprintID(std::move(blueprintID)), numberWorkers(numberWorkers), tileStatus(tileStatus) {}

// The three key names are the stored format and must match those TryLoadTile looks up; a renamed
// key makes existing records unreadable. The status is written as its enum number, so the numbers
// of TileStatus must stay put as well.
std::string ConstructionTileLocation::ConstructionTileSave::ToJSON() const {
    nlohmann::ordered_json record;
    record["blueprintID"] = blueprintID;
    record["numberWorkers"] = numberWorkers;
    record["tileStatus"] = static_cast<int>(tileStatus);
    return record.dump();
}

// Overwrites whatever record the index had, so a tile has at most one.
void ConstructionTileLocation::ConstructionTileSave::SaveTile(int index) const {
    engine::Prefs::SetString(fmt::format(ConstructionKeys::TileRecord, index), ToJSON());
}

// Returns false and leaves the caller's save untouched when the key is missing, the text is not a
// JSON object, a field is absent or of the wrong type, or the status is neither Building nor
// Completed. A missing key is the normal case of an empty tile and logs nothing; the others log an
// error.
bool ConstructionTileLocation::ConstructionTileSave::TryLoadTile(int index, ConstructionTileSave& save) {
    std::string key = fmt::format(ConstructionKeys::TileRecord, index);
    if (!engine::Prefs::HasKey(key)) {
        return false;
    }
    std::string text = engine::Prefs::GetString(key);
    // With exceptions turned off, malformed text yields a discarded value instead of a throw; that
    // value is not an object, so the check below rejects it.
    nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
    auto id = record.is_object() ? record.find("blueprintID") : record.end();
    auto workers = record.is_object() ? record.find("numberWorkers") : record.end();
    auto status = record.is_object() ? record.find("tileStatus") : record.end();
    // The object test has to come first: the iterators are only meaningful, and only dereferenced,
    // once the earlier terms have ruled out a missing field.
    if (!record.is_object() || id == record.end() || !id->is_string() || workers == record.end() ||
        !workers->is_number_integer() || status == record.end() || !status->is_number_integer()) {
        engine::Log::Format(engine::LogLevel::Error,
                            "ConstructionTileLocation: the record of tile {} cannot be read; the tile stays "
                            "empty: {}",
                            index, text);
        return false;
    }
    int value = status->get<int>();
    // Only these two states are ever worth restoring: an empty tile needs no record, and SaveThis
    // stores a tile still being wrecked as Building.
    if (value != static_cast<int>(TileStatus::Building) && value != static_cast<int>(TileStatus::Completed)) {
        engine::Log::Format(
            engine::LogLevel::Error,
            "ConstructionTileLocation: the record of tile {} has status {}; the tile stays empty", index,
            value);
        return false;
    }
    // A stored count of 0 or less is raised to 1, so a restored site has at least one worker.
    save = ConstructionTileSave(id->get<std::string>(), static_cast<TileStatus>(value),
                                std::max(workers->get<int>(), 1));
    return true;
}

// The strings are the names the data is bound by, separate from the C++ names: yOffsetUsed, for
// one, is declared as "YOffsetUsed". Renaming a member should leave its string alone.
void ConstructionTileLocation::Declare(engine::Declaration<ConstructionTileLocation>& d) {
    d.Field("ThisBlueprintType", &ConstructionTileLocation::ThisBlueprintType);
    d.Field("TileIndex", &ConstructionTileLocation::TileIndex);
    d.Field("YOffsetUsed", &ConstructionTileLocation::yOffsetUsed);
    d.Field("postConstructionCanvasOverride", &ConstructionTileLocation::postConstructionCanvasOverride);
    d.Field("forcedBlueprint", &ConstructionTileLocation::forcedBlueprint);
    d.Field("cam", &ConstructionTileLocation::cam);
    d.Field("camFar", &ConstructionTileLocation::camFar);
    d.Field("wreckingBallAnim", &ConstructionTileLocation::wreckingBallAnim);
    d.Field("rootAnimator", &ConstructionTileLocation::rootAnimator);
    d.Field("constructionBounceAnimator", &ConstructionTileLocation::constructionBounceAnimator);
    d.Field("constructedBuildingSpawnTransform",
            &ConstructionTileLocation::constructedBuildingSpawnTransform);
    d.Field("groundPlayerTrigger", &ConstructionTileLocation::groundPlayerTrigger);
    d.Field("slideWrapper", &ConstructionTileLocation::slideWrapper);
    d.Field("timerAttachmentTransform", &ConstructionTileLocation::timerAttachmentTransform);
    d.Field("brokenBuildingObject", &ConstructionTileLocation::brokenBuildingObject);
    d.Field("confettiSystem", &ConstructionTileLocation::confettiSystem);
    d.Field("allPaths", &ConstructionTileLocation::allPaths);
    d.Field("generationRate", &ConstructionTileLocation::generationRate);
    d.Field("delaySpawn", &ConstructionTileLocation::delaySpawn);
    d.Operation("PlaySlideSound", &ConstructionTileLocation::PlaySlideSound);
}

// The format is chosen by the caller at run time, so fmt cannot check it while compiling; it must
// hold at most one placeholder, for the tile index, or fmt throws.
std::string ConstructionTileLocation::Tag(const char* format) const {
    return fmt::format(fmt::runtime(format), TileIndex);
}

// Changes the status and tells the listeners, with the field already updated when they run. Each
// call with a status other than PreBuild also raises onTutorialCompleted, so one build raises it
// for Wrecking, Building and Completed; its listeners must cope with repeats.
void ConstructionTileLocation::SetCurrentTileStatus(TileStatus status) {
    currentTileStatus = status;
    if (status != TileStatus::PreBuild) {
        isTutorialCompleted = true;
        onTutorialCompleted.Invoke(this);
    }
    OnTileStatusChanged.Invoke(status, this);
}

// The tile shares ownership of the timer, while listeners get a bare pointer that they do not own
// and that may be null.
void ConstructionTileLocation::SetBuildTimer(std::shared_ptr<IndividualTimer> timer) {
    buildTimer = std::move(timer);
    OnBuildTimerChanged.Invoke(buildTimer.get());
}

void ConstructionTileLocation::SetRentingTimer(std::shared_ptr<IndividualTimer> timer) {
    rentingTimer = std::move(timer);
    OnRentingTimerChanged.Invoke(rentingTimer.get());
}

void ConstructionTileLocation::SetConstructionBuildingController(ConstructionBuildingController* building) {
    constructionBuildingController = building;
    OnConstructionBuildingChanged.Invoke(building);
}

// The site is attached before the change is announced. It is handed buildTimer, so SetBuildTimer
// must have run first, as StartBuilding sees to. A null site is announced too and means the tile
// has none.
void ConstructionTileLocation::SetCurrentConstructionZone(ConstructionAnimationZone* site) {
    currentConstructionZone = site;
    if (site != nullptr) {
        site->AttachToTile(this, buildTimer);
    }
    OnConstructionZoneChanged.Invoke(site);
}

void ConstructionTileLocation::Start() {
    if (constructionBounceAnimator) {
        constructionBounceAnimator->SetEnabled(false);
    }
    // The handle is kept because the handler captures this tile; OnDestroy uses it to unsubscribe.
    if (groundPlayerTrigger) {
        padHandle = groundPlayerTrigger->OnActivationStatusChanged.Add(
            this, [this](bool status) { ActivationStatusChanged(status); });
    }
}

void ConstructionTileLocation::OnEnable() {
    // The world is enabled once while the loading scene still runs and again once it is gone; the
    // second time loads, so a record is restored once.
    if (SceneLoadManager::Instance() != nullptr || hasInitialized) {
        return;
    }
    // Set before loading, so a forced tile has its blueprint even without a record and
    // TryStartBuildingForcedBuilding can work on it.
    if (forcedBlueprint) {
        blueprint = forcedBlueprint;
    }
    // hasInitialized must still be false while this runs. It makes StartBuilding keep the stored
    // timers instead of deleting them, and a rent that is already over add its population without
    // the burst. Setting it earlier would restart a restored build from its full time.
    LoadThis();
    hasInitialized = true;
    // Only an empty gold tile in a cleaned zone gets the arrow, which is why the record is loaded
    // first. BuildRoutine takes the arrow away again.
    if (currentTileStatus == TileStatus::PreBuild && ThisGroupManager &&
        ThisGroupManager->CurrentState() ==
            ConstructionTileGroupManager::TileGroupState::CleanedConstruction &&
        ThisBlueprintType == ScriptableBlueprint::BlueprintType::Gold) {
        if (PlayerTutorialController* player = PlayerController::CurrentTutorial()) {
            player->EnqueueArrowTarget(this, GameplayArrow::ArrowType::Yellow, kGoldArrowPriority);
        }
    }
}

// A forced blueprint wins whatever the id says, so a record with another id still loads as the
// forced building. Otherwise the id must match exactly and the first match is taken; null means no
// match or no manager.
ScriptableBlueprint* ConstructionTileLocation::FindBlueprint(const std::string& id) const {
    if (forcedBlueprint) {
        return forcedBlueprint.Get();
    }
    WorldMetaConstructionManager* meta = WorldMetaConstructionManager::Instance();
    if (meta == nullptr) {
        return nullptr;
    }
    for (const engine::Ref<ScriptableBlueprint>& candidate : meta->AllBlueprints) {
        if (candidate && candidate->BuildingID == id) {
            return candidate.Get();
        }
    }
    return nullptr;
}

// Restores the tile from its record. A finished building is placed at once, while an unfinished
// one goes back through StartBuilding as an instant build, which skips the wrecking and picks up
// the stored timer.
void ConstructionTileLocation::LoadThis() {
    ConstructionTileSave save("", TileStatus::PreBuild, 1);
    if (!ConstructionTileSave::TryLoadTile(TileIndex, save)) {
        return;
    }
    ScriptableBlueprint* found = FindBlueprint(save.BlueprintID());
    if (found == nullptr) {
        // Without its blueprint the tile can show neither a site nor a building; empty, it can be built
        // on again, and the old record stays until that build overwrites it.
        engine::Log::Format(engine::LogLevel::Error,
                            "ConstructionTileLocation: tile {} names the unknown blueprint '{}'; the tile is "
                            "empty again",
                            TileIndex, save.BlueprintID());
        currentTileStatus = TileStatus::PreBuild;
        OnTileStatusChanged.Invoke(TileStatus::PreBuild, this);
        return;
    }
    if (save.GetTileStatus() == TileStatus::Completed) {
        // Placed before the status is announced, so listeners of Completed already find the
        // building and its rent timer.
        SpawnConstructedBuilding(found);
        SetCurrentTileStatus(TileStatus::Completed);
    } else {
        StartBuilding(found, true, save.NumberWorkers());
    }
}

void ConstructionTileLocation::StartBuilding(ScriptableBlueprint* newBlueprint, bool instant,
                                             int overrideWorkers) {
    // Only an empty tile accepts a build, so a second request during or after a build does nothing
    // and cannot replace the running timer.
    if (currentTileStatus != TileStatus::PreBuild || newBlueprint == nullptr) {
        return;
    }
    blueprint = newBlueprint;
    WorldMetaController* timers = WorldMetaController::Instance();
    std::string buildTag = Tag(ConstructionKeys::BuildTimerTag);
    if (hasInitialized && timers != nullptr) {
        // A build started in play is a new building: an earlier build's timers on this tile, left by a
        // record that no longer loads, would finish or rent it at once.
        timers->DeleteTimer(buildTag);
        timers->DeleteTimer(Tag(ConstructionKeys::RentingTimerTag));
    }
    std::shared_ptr<IndividualTimer> timer;
    // Found when a record is restored: the build then carries on with the time it has left, or
    // ends at once if the timer ran out meanwhile.
    if (timers != nullptr && timers->TryGetTimer(buildTag, timer)) {
        SetBuildTimer(timer);
    } else {
        timer = std::make_shared<IndividualTimer>(buildTag, IndividualTimer::TimerType::Construction);
        SetBuildTimer(timer);
        // The power plant's level shortens the build by a fixed step per level, and the result is
        // rounded down to whole seconds. With a share of 0.9, a build time of 125 s gives 112.5
        // and so 112 s.
        float share = 1.0f - ConstructionWorldManager::kPowerplantStep *
                                 static_cast<float>(ConstructionWorldManager::PowerplantLevel(
                                     &ConstructionWorldManager::PowerplantBuildSpeed));
        timer->StartTimer(static_cast<int>(std::floor(share * static_cast<float>(newBlueprint->BuildTimer))));
        if (timers != nullptr) {
            timers->AddTimer(timer);
        }
    }
    // Started last, since the routine reads blueprint and buildTimer. The worker count is raised
    // to at least 1.
    buildingRoutine = StartRoutine(BuildRoutine(newBlueprint, instant, std::max(overrideWorkers, 1)));
}

// Builds whatever blueprint the tile already holds, with one worker; a tile without one ignores
// the call.
void ConstructionTileLocation::TryStartBuildingForcedBuilding(bool instant) {
    if (blueprint) {
        StartBuilding(blueprint.Get(), instant, 1);
    }
}

// Wrecks the ruin, places the site and waits for the build timer. An instant build leaves out the
// swing and shows the site's construction animation at its end.
engine::Routine ConstructionTileLocation::BuildRoutine(ScriptableBlueprint* building, bool instant,
                                                       int workers) {
    // The tile or the blueprint may be destroyed during a wait, so both are held as references
    // that can be tested afterwards; members may be touched only after self has been checked.
    engine::Ref<ConstructionTileLocation> self(this);
    engine::Ref<ScriptableBlueprint> target(building);
    SetCurrentTileStatus(TileStatus::Wrecking);
    // Saved at the start, so quitting during the wrecking does not lose the build. While a record
    // is being restored there is nothing new to write.
    if (hasInitialized) {
        SaveThis();
    }
    if (!instant) {
        SmashBuilding();
        if (BuildingFader* fader =
                brokenBuildingObject ? brokenBuildingObject->GetComponent<BuildingFader>() : nullptr) {
            fader->DeactivateAndLockThis();
        }
        if (camFar) {
            camFar->SetActive(true);
        }
        co_await engine::WaitForSeconds(kWreckingSeconds);
        if (!self) {
            co_return;
        }
        // The spin resumes only if the tile's camera is still on, since the player may have left
        // the pad during the swing.
        if (cam && cam->ActiveSelf() && rootAnimator) {
            rootAnimator->SetBool("Spinning", true);
        }
        if (camFar) {
            camFar->SetActive(false);
        }
    }
    ConstructionAnimationZone* site = nullptr;
    if (target && target->ConstructionObject) {
        engine::GameObject* placed =
            engine::Instantiate(*target->ConstructionObject, constructedBuildingSpawnTransform.Get());
        // The last argument is the normalized start time: 0 plays the animation from its
        // beginning, 1 jumps to its end.
        if (auto* animator = placed->GetComponentInChildren<engine::Animator>(true)) {
            animator->Play("Construct", 0, instant ? 1.0f : 0.0f);
        }
        site = placed->GetComponent<ConstructionAnimationZone>();
        if (site == nullptr) {
            engine::Log::Format(engine::LogLevel::Error,
                                "ConstructionTileLocation: the site of blueprint '{}' has no "
                                "ConstructionAnimationZone; tile {} builds without one",
                                target->BuildingID, TileIndex);
            // Without the component the placed object cannot serve as a site, so it is removed and
            // site stays null. The build still goes on, and SpawnConstructedBuilding later creates
            // the building from its prefab.
            engine::Object::Destroy(placed);
        }
    }
    SetCurrentConstructionZone(site);
    if (PlayerTutorialController* player = PlayerController::CurrentTutorial()) {
        player->DequeueArrowTarget(this);
    }
    if (site != nullptr) {
        site->GetGameObject().GetTransform().SetLocalPosition({});
        site->GetGameObject().GetTransform().SetLocalRotation(engine::Quaternion::Identity());
        site->SetWorkerCount(workers, false);
    }
    if (UICanvasManager* screens = UICanvasManager::Instance()) {
        if (auto* labels = screens->GetCanvasOfType<ConstructionTimerCanvas>()) {
            labels->SpawnTimer(buildTimer, timerAttachmentTransform.Get());
        }
    }
    SetCurrentTileStatus(TileStatus::Building);
    // The ruin goes only once the site stands in its place.
    DestroyRuin();
    co_await engine::WaitForSeconds(kSiteSettleSeconds);
    if (!self || buildTimer == nullptr) {
        co_return;
    }
    if (currentConstructionZone) {
        currentConstructionZone->SpawnConstructionObject(target.Get());
    }
    // Subscribed first and checked second: a timer that ran out earlier, during the waits or
    // between sessions, is completed by hand here, and OnTimerCompleted then has a handle to
    // remove in either case.
    buildTimerHandle =
        buildTimer->OnTimerElapsed.Add(this, [this](IndividualTimer* timer) { OnTimerCompleted(timer); });
    if (buildTimer->HasTimeElapsed()) {
        OnTimerCompleted(buildTimer.get());
    }
}

// Ends the build, from the timer's event or straight from BuildRoutine. The handler is removed
// first, so one build completes once.
void ConstructionTileLocation::OnTimerCompleted(IndividualTimer* timer) {
    if (timer != nullptr) {
        timer->OnTimerElapsed.Remove(buildTimerHandle);
    }
    buildTimerHandle = 0;
    StopRoutine(buildingRoutine);
    WorldMetaConstructionManager* meta = WorldMetaConstructionManager::Instance();
    // An unannounced building is queued for its reveal, and clearing the notification keeps it
    // from being queued again. If it was already cleared, or no manager exists, the building
    // appears at once.
    if (timer != nullptr && !timer->HasTimerNotificationCleared && meta != nullptr) {
        meta->EnqueueBuildingDisplay(this);
        timer->ClearNotification();
    } else if (blueprint) {
        SpawnConstructedBuilding(blueprint.Get());
    }
    // The status comes before the save because SaveThis reads it. In the queued case the record
    // says Completed before the building stands; should the game end first, LoadThis places it
    // directly.
    SetCurrentTileStatus(TileStatus::Completed);
    SaveThis();
}

// Puts up the finished building, taken from the site if it has one ready and otherwise created
// from the prefab. It works once per tile: with a building in place it returns, so rent and
// population are not started twice.
void ConstructionTileLocation::SpawnConstructedBuilding(ScriptableBlueprint* building) {
    if (building == nullptr || constructionBuilding) {
        return;
    }
    // Assigned before TryStartRenting below, which reads the income from it.
    blueprint = building;
    engine::GameObject* spawned = nullptr;
    bool fromSite = false;
    if (currentConstructionZone) {
        // The site hands its building over and leaves through its exit animation.
        spawned = currentConstructionZone->ReleaseBuildingAndCompleteConstruction(
            constructedBuildingSpawnTransform.Get());
        fromSite = spawned != nullptr;
        if (confettiSystem) {
            confettiSystem->Play();
        }
    }
    // A site finished before its building rose has none to hand over.
    if (spawned == nullptr && building->BuildingPrefab) {
        spawned = engine::Instantiate(*building->BuildingPrefab, constructedBuildingSpawnTransform.Get());
        spawned->GetTransform().SetLocalPosition({});
        spawned->GetTransform().SetLocalRotation(engine::Quaternion::Identity());
    }
    constructionBuilding = spawned;
    auto* controller = spawned != nullptr ? spawned->GetComponent<ConstructionBuildingController>() : nullptr;
    if (controller != nullptr && !fromSite) {
        // Placed at once it lights its effects now; from the site, when its jump ends.
        controller->SetOnOffParticleSystemStatus(true);
    }
    SetConstructionBuildingController(controller);
    // Rent starts only for a building with a controller; one without it stands on the tile but has
    // no rent timer.
    if (controller != nullptr) {
        controller->SetCurrentTile(this);
        controller->SetIsBuilt(true);
        controller->SetPaintColor(TileIndex);
        TryStartRenting();
    }
    // Needed here as well, since a tile restored as Completed never passes through BuildRoutine.
    DestroyRuin();
    if (constructionBounceAnimator) {
        constructionBounceAnimator->SetEnabled(true);
    }
}

// Shows the new building: blocks the player, turns the tile's camera on, places the building and
// puts the camera back as it was.
engine::Routine ConstructionTileLocation::DisplayThis() {
    engine::Ref<ConstructionTileLocation> self(this);
    PlayerVehicleMovementController* player = PlayerController::CurrentMovement();
    engine::Ref<PlayerVehicleMovementController> blockedPlayer(player);
    engine::Ref<engine::GameObject> camera = cam;
    if (player != nullptr && camera) {
        // The camera object is the blocker's owner, not the tile, so removing this one leaves a
        // blocker that Update set for the tile in force.
        player->AddMovementBlocker(camera.Get(), false);
    }
    // Remembered so that a camera already on, because the player stands on this tile, is not
    // switched off at the end.
    bool cameraWasOn = camera && camera->ActiveSelf();
    if (camera) {
        camera->SetActive(true);
    }
    co_await engine::WaitForSeconds(kBeforeSpawnSeconds);
    if (!self) {
        co_return;
    }
    SpawnConstructedBuilding(blueprint.Get());
    co_await engine::WaitForSeconds(kAfterSpawnSeconds);
    // From here on only the routine's own locals are used, so the tile needs no second check; the
    // camera and the player are tested through their references.
    if (camera && !cameraWasOn) {
        camera->SetActive(false);
    }
    if (blockedPlayer && camera) {
        blockedPlayer->RemoveMovementBlocker(camera.Get());
    }
}

// Picks up the tile's stored rent timer or starts a new one. Income and multiplier are set only on
// a new timer, so a later power plant level does not change one already running.
void ConstructionTileLocation::TryStartRenting() {
    WorldMetaController* timers = WorldMetaController::Instance();
    std::string rentTag = Tag(ConstructionKeys::RentingTimerTag);
    std::shared_ptr<IndividualTimer> timer;
    if (timers != nullptr && timers->TryGetTimer(rentTag, timer)) {
        SetRentingTimer(timer);
    } else {
        timer = std::make_shared<IndividualTimer>(rentTag,
                                                  IndividualTimer::TimerType::ConstructionCompletedPayout);
        SetRentingTimer(timer);
        float income = blueprint ? blueprint->IdleIncomeValue : 0.0f;
        // Rounded up to whole seconds after the floor is applied: an income of 60,000 gives 2.4,
        // raised to 4 s, and 110,000 gives 4.4, so 5 s.
        timer->StartTimer(
            static_cast<int>(std::ceil(std::max(income / kIncomePerRentSecond, kMinRentSeconds))));
        timer->SetIdleIncomeValue(income);
        timer->IdleIncomeMultiplier = 1.0f + ConstructionWorldManager::kPowerplantStep *
                                                 static_cast<float>(ConstructionWorldManager::PowerplantLevel(
                                                     &ConstructionWorldManager::PowerplantTotalIncome));
        if (timers != nullptr) {
            timers->AddTimer(timer);
        }
    }
    // A rent already over is handled directly without subscribing; the handle stays 0, and
    // RentTimerElapsed then has nothing to remove.
    if (timer->HasTimeElapsed()) {
        RentTimerElapsed(timer.get());
    } else {
        rentingTimerHandle =
            timer->OnTimerElapsed.Add(this, [this](IndividualTimer* elapsed) { RentTimerElapsed(elapsed); });
    }
    // Raised again because a new timer was first announced before it was started and given its
    // income.
    OnRentingTimerChanged.Invoke(rentingTimer.get());
}

void ConstructionTileLocation::RentTimerElapsed(IndividualTimer* timer) {
    if (timer != nullptr && rentingTimerHandle != 0) {
        timer->OnTimerElapsed.Remove(rentingTimerHandle);
    }
    rentingTimerHandle = 0;
    // During a load the population shows its total at once, without the burst.
    if (PopulationCounter* population = PopulationCounter::Instance(); population != nullptr && blueprint) {
        population->IncrementPopulation(blueprint->PopulationAddition, hasInitialized);
    }
}

// Citizens come only from a finished building whose rent time is over or which has no rent timer.
// The countdown and the roll fall in different frames, so rolls are slightly more than a second
// apart; each succeeds if the random value lies below generationRate.
void ConstructionTileLocation::UpdateCitizens() {
    if (currentTileStatus != TileStatus::Completed || (rentingTimer && !rentingTimer->HasTimeElapsed())) {
        return;
    }
    if (delaySpawn > 0.0f) {
        delaySpawn -= engine::Time::DeltaTime();
        return;
    }
    delaySpawn = kCitizenRollSeconds;
    if (engine::Random::Value() < generationRate) {
        TrySpawnPerson();
    }
}

// Sends one citizen out on a random path that can take one. Nothing happens if the tile has no
// paths, no path is open, five are already out or there are no templates.
void ConstructionTileLocation::TrySpawnPerson() {
    // Citizens destroyed elsewhere are dropped first, or they would count toward the limit and
    // block new ones.
    std::erase_if(allPeople, [](const engine::Ref<RoamingCitizen>& person) { return !person; });
    ConstructionWorldManager* manager = ConstructionWorldManager::Instance();
    if (allPaths.empty() || allPeople.size() >= kMaxPeoplePerTile || manager == nullptr ||
        manager->AllPeople.empty()) {
        return;
    }
    std::vector<RoamingPath*> open;
    for (const engine::Ref<RoamingPath>& path : allPaths) {
        if (path && path->CanActivate()) {
            open.push_back(path.Get());
        }
    }
    if (open.empty()) {
        return;
    }
    // The size is passed as the upper bound, which relies on Range leaving that bound out; the
    // emptiness checks above keep the range from being empty.
    RoamingPath* path = open[engine::Random::Range(0, static_cast<int>(open.size()))];
    const engine::Ref<engine::Template>& person =
        manager->AllPeople[engine::Random::Range(0, static_cast<int>(manager->AllPeople.size()))];
    if (!person) {
        return;
    }
    engine::GameObject* spawned =
        engine::Instantiate(*person, kCitizenWaitingPosition, engine::Quaternion::Identity());
    RoamingCitizen* citizen = spawned->GetComponent<RoamingCitizen>();
    if (citizen == nullptr) {
        engine::Log::Error("ConstructionTileLocation: the citizen template " + person->Name() +
                           " has no RoamingCitizen");
        engine::Object::Destroy(spawned);
        return;
    }
    citizen->StartPath(path);
    allPeople.emplace_back(citizen);
    citizen->OnEndReached.Add(this, [this](RoamingCitizen* ended) { Person_OnEndReached(ended); });
}

// Frees the citizen's place under the limit, and drops any that are already gone.
void ConstructionTileLocation::Person_OnEndReached(RoamingCitizen* person) {
    std::erase_if(allPeople, [person](const engine::Ref<RoamingCitizen>& walking) {
        return !walking || walking.Get() == person;
    });
}

void ConstructionTileLocation::SaveThis() {
    if (!blueprint) {
        return;
    }
    // Wrecking is not a status TryLoadTile accepts, so it is stored as Building; after a restart
    // the tile shows its site without a second swing.
    TileStatus stored = currentTileStatus == TileStatus::Wrecking ? TileStatus::Building : currentTileStatus;
    ConstructionTileSave(blueprint->BuildingID, stored, NumberWorkers()).SaveTile(TileIndex);
}

// True for an empty tile in a cleaned zone when the player owns at least one blueprint of the
// tile's type that is unlocked and not cooling down. Owning none gives false.
bool ConstructionTileLocation::CanBeConstructed() const {
    if (currentTileStatus != TileStatus::PreBuild || !ThisGroupManager ||
        ThisGroupManager->CurrentState() !=
            ConstructionTileGroupManager::TileGroupState::CleanedConstruction) {
        return false;
    }
    WorldMetaConstructionManager* meta = WorldMetaConstructionManager::Instance();
    if (meta == nullptr) {
        return false;
    }
    return std::any_of(meta->AllOwnedBlueprints.begin(), meta->AllOwnedBlueprints.end(),
                       [this](const engine::Ref<ScriptableBlueprint>& owned) {
                           std::shared_ptr<IndividualTimer> cooldown;
                           return owned && owned->ThisBlueprintType == ThisBlueprintType &&
                                  owned->IsBlueprintUnlocked() && !owned->TryGetCooldownTimer(cooldown);
                       });
}

// Entering the pad only selects the tile; locking the vehicle in waits for Update to see it
// stopped. Leaving undoes both.
void ConstructionTileLocation::ActivationStatusChanged(bool status) {
    ConstructionWorldManager* manager = ConstructionWorldManager::Instance();
    if (rootAnimator) {
        rootAnimator->SetBool("Selected", status);
    }
    isSelected = status;
    if (status) {
        if (manager != nullptr) {
            manager->SetSelectedTileLocation(this);
        }
        return;
    }
    if (manager != nullptr) {
        manager->TryDeselectTile(this);
    }
    DoDeactivate();
}

void ConstructionTileLocation::Update() {
    UpdateCitizens();
    if (!isSelected) {
        return;
    }
    ConstructionWorldManager* manager = ConstructionWorldManager::Instance();
    PlayerVehicleMovementController* player = PlayerController::CurrentMovement();
    // The pad's own lock is part of this test, so the steps below run once per stop and not every
    // frame.
    if (manager == nullptr || !manager->IsActiveTile(this) || player == nullptr ||
        player->CurrentMovementSpeed >= kStoppedSpeed ||
        (groundPlayerTrigger && groundPlayerTrigger->IsLocked)) {
        return;
    }
    // Tested before anything is locked: while the tutorial prompts are up the tile waits, and it
    // locks the vehicle in on the first frame after they close.
    if (auto* prompts = manager->TutorialDisplayCanvas.Get(); prompts != nullptr && prompts->IsActive()) {
        return;
    }
    player->AddMovementBlocker(this, false);
    if (groundPlayerTrigger) {
        groundPlayerTrigger->IsLocked = true;
    }
    SetCameraActivationStatus(true);
    manager->SetSelectedTileLocation(this);
}

// The far camera is only ever switched off here, as BuildRoutine alone turns it on. Listeners are
// told on every call, even if the status is the same as before.
void ConstructionTileLocation::SetCameraActivationStatus(bool status) {
    if (cam) {
        cam->SetActive(status);
    }
    if (!status && camFar) {
        camFar->SetActive(false);
    }
    cameraStatus = status;
    if (rootAnimator) {
        rootAnimator->SetBool("Spinning", status);
    }
    OnSelectionStatusChanged.Invoke(this, status);
}

// Undoes what Update set up. It also runs when the vehicle crossed the pad without stopping, so
// the blocker it removes may never have been added.
void ConstructionTileLocation::DoDeactivate() {
    if (PlayerVehicleMovementController* player = PlayerController::CurrentMovement()) {
        player->RemoveMovementBlocker(this);
    }
    if (groundPlayerTrigger) {
        groundPlayerTrigger->IsLocked = false;
    }
    SetCameraActivationStatus(false);
    if (rootAnimator) {
        rootAnimator->SetBool("Selected", false);
    }
    // With this cleared, Update stays idle until the pad reports a new activation, even if the
    // vehicle has not moved.
    isSelected = false;
}

// Any blocker in the list keeps the pad from being activated. Without the duplicate check an owner
// can be listed twice and must then be removed twice.
void ConstructionTileLocation::AddSelectableBlocker(const void* owner, bool doCheckDuplicates) {
    if (doCheckDuplicates &&
        std::find(selectableBlockers.begin(), selectableBlockers.end(), owner) != selectableBlockers.end()) {
        return;
    }
    selectableBlockers.push_back(owner);
    if (groundPlayerTrigger) {
        groundPlayerTrigger->CanBeActivated = false;
    }
}

void ConstructionTileLocation::RemoveSelectableBlocker(const void* owner) {
    auto it = std::find(selectableBlockers.begin(), selectableBlockers.end(), owner);
    if (it != selectableBlockers.end()) {
        selectableBlockers.erase(it);
    }
    // The pad opens only when the last blocker is gone: with owners A and B listed, removing A
    // leaves it closed and removing B opens it.
    if (selectableBlockers.empty() && groundPlayerTrigger) {
        groundPlayerTrigger->CanBeActivated = true;
    }
}

void ConstructionTileLocation::OnUpgradeTile() {
    if (constructionBounceAnimator) {
        constructionBounceAnimator->SetTrigger("Upgrade");
    }
}

// The spin is stopped for the swing; BuildRoutine starts it again afterwards.
void ConstructionTileLocation::SmashBuilding() {
    if (wreckingBallAnim) {
        wreckingBallAnim->SetEnabled(true);
    }
    if (rootAnimator) {
        rootAnimator->SetBool("Spinning", false);
    }
}

void ConstructionTileLocation::PlaySlideSound() {
    if (slideWrapper) {
        slideWrapper->Play();
    }
}

// Clearing the reference makes a second call harmless, which matters because a normal build comes
// here from both BuildRoutine and SpawnConstructedBuilding.
void ConstructionTileLocation::DestroyRuin() {
    if (brokenBuildingObject) {
        engine::Object::Destroy(brokenBuildingObject.Get());
        brokenBuildingObject = nullptr;
    }
}

// The handlers capture this tile, while the timers are shared with WorldMetaController and can
// outlive it; one left subscribed would call into a destroyed tile. A handle of 0 means nothing is
// subscribed.
void ConstructionTileLocation::OnDestroy() {
    if (buildTimer != nullptr && buildTimerHandle != 0) {
        buildTimer->OnTimerElapsed.Remove(buildTimerHandle);
    }
    if (rentingTimer != nullptr && rentingTimerHandle != 0) {
        rentingTimer->OnTimerElapsed.Remove(rentingTimerHandle);
    }
    if (groundPlayerTrigger && padHandle != 0) {
        groundPlayerTrigger->OnActivationStatusChanged.Remove(padHandle);
    }
}

} // namespace game
