/*
 * Builds a strip of three road sections around the current world and drives the vehicle along it
 * when the stored world differs from the current one. Build places the sections, joins their roads
 * into the first one's spline, lets Decorate and ShowWorld fill the slots, and projects the
 * markers onto the finished road. Its result reaches Play through endingSample: set means a drive
 * to that point, empty means a standing vehicle. Initialize therefore has to run before DoMapTask,
 * which does nothing without a built map.
 */
#include "game/control/MapController.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/async/Delay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Instantiate.h"
#include "game/control/GameManager.h"

namespace game {

namespace {

/// A road always has three sections.
constexpr int kSectionCount = 3;
/// Two levels (two days) per world.
constexpr int kLevelsPerWorld = 2;
/// Each section shows two worlds.
constexpr int kWorldsPerSection = 2;
/// Units per second the toy vehicle drives, also its animator's speed.
constexpr float kTravelSpeed = 6.0f;
/// The celebration and the closing zoom each hold for this long.
constexpr float kHoldSeconds = 1.5f;

// Rounded down, so that a damaged negative level stays in order.
int FloorDiv(int value, int divisor) {
    // Level 5 with divisor 2 gives 2, and -1 gives -1, where integer division would give 0.
    return engine::Mathf::FloorToInt(static_cast<float>(value) / static_cast<float>(divisor));
}

int CurrentWorld() {
    return FloorDiv(GameManager::LevelOnCurrent(), kLevelsPerWorld);
}

} // namespace

void MapController::Declare(engine::Declaration<MapController>& d) {
    d.Field("Camera", &MapController::camera);
    d.Field("vehicleFollower", &MapController::vehicleFollower);
    d.Field("beginningSpawnTransform", &MapController::beginningSpawnTransform);
    d.Field("confettiSystem", &MapController::confettiSystem);
    d.Field("confettiAudio", &MapController::confettiAudio);
    d.Field("mapSectionPrefab", &MapController::mapSectionPrefab);
    d.Field("anim", &MapController::anim);
    d.Field("vehicleAnimator", &MapController::vehicleAnimator);
    d.Field("indicatorPrefab", &MapController::indicatorPrefab);
}

void MapController::Initialize(ScriptableLevelLayout* layoutUsed) {
    Clear();
    try {
        if (layoutUsed == nullptr || layoutUsed->AllGameWorlds.empty()) {
            throw std::runtime_error("no layout with worlds");
        }
        Build(*layoutUsed);
        built = true;
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("The world map could not be built: ") + error.what());
        // Sections added before the fault are already in allSections, so a half-built map is
        // removed too.
        Clear();
    }
}

void MapController::Clear() {
    built = false;
    for (engine::Ref<MapSection>& section : allSections) {
        if (section) {
            engine::Object::Destroy(&section->GetGameObject());
        }
    }
    allSections.clear();
    indicatorOn = nullptr;
    indicatorNext = nullptr;
    sectionOn = nullptr;
    sectionNext = nullptr;
    endingSample.reset();
}

void MapController::Build(const ScriptableLevelLayout& layout) {
    if (!mapSectionPrefab || !indicatorPrefab || !vehicleFollower || !beginningSpawnTransform) {
        throw std::runtime_error("the map's section, marker, vehicle or start is not set");
    }
    const int world = CurrentWorld();
    const int stored = engine::Prefs::GetInt(kLastWorldKey, 0);
    // After a world change the map starts one world back, so there is a stretch to drive: with
    // world 3 current and 2 stored, mapWorld is 2. The clamp keeps world 0 from giving -1.
    const int mapWorld = stored == world ? world : std::max(world - 1, 0);

    for (int i = 0; i < kSectionCount; ++i) {
        engine::GameObject* object = engine::Instantiate(*mapSectionPrefab, &GetTransform());
        MapSection* section = object->GetComponent<MapSection>();
        if (section == nullptr || !section->EndTransform || !section->RoadSpline) {
            // This object is not in allSections yet, so the Clear that follows the exception would
            // not find it.
            engine::Object::Destroy(object);
            throw std::runtime_error("the section template lacks its end or road");
        }
        engine::Transform& transform = object->GetTransform();
        if (i == 0) {
            // Shifts the section by the gap between its end and the start point: with its origin
            // at 0, its end at 10 and the start at 3, it moves to -7 and ends at 3.
            transform.SetPosition(transform.Position() + beginningSpawnTransform->Position() -
                                  section->EndTransform->Position());
            vehicleFollower->SetSpline(section->RoadSpline.Get());
        } else {
            transform.SetPosition(allSections.back()->EndTransform->Position());
        }
        allSections.emplace_back(section);
        if (i > 0) {
            // The join reads world positions, so it comes after the section has been placed. The
            // first road is the one that grows, and the follower already holds it.
            allSections.front()->JoinSectionSplines(section);
        }
    }
    Decorate(layout, mapWorld);
    if (!indicatorOn) {
        throw std::runtime_error("the current world has no marker");
    }
    engine::Spline& road = *allSections.front()->RoadSpline;
    // A percent refers to the whole road's length, so it is taken after all joins; a later join
    // would shift it.
    const float start = road.Project(indicatorOn->GetTransform().Position()).percent;
    if (stored != world) {
        if (!indicatorNext) {
            throw std::runtime_error("the next world has no marker");
        }
        endingSample = road.Project(indicatorNext->GetTransform().Position());
    }
    // The vehicle stands on the current marker.
    indicatorOn->GetGameObject().SetActive(false);
    vehicleFollower->SetFollow(false);
    // The road has gained points since SetSpline, so the follower is rebuilt before a percent of
    // the longer road is set.
    vehicleFollower->Rebuild();
    vehicleFollower->SetPercent(start);
}

// Puts the current pair of worlds in the middle section. Level 9 is in world 4, so first is 2 * 2
// - 2 = 2 and the sections begin at worlds 2, 4 and 6. For levels 0 to 3 first is -2, and the
// first section stays an empty road.
void MapController::Decorate(const ScriptableLevelLayout& layout, int mapWorld) {
    // The even world two below the current pair of worlds.
    int first = kWorldsPerSection * FloorDiv(GameManager::LevelOnCurrent(), 2 * kLevelsPerWorld) - 2;
    for (std::size_t i = 0; i < allSections.size(); ++i, first += kWorldsPerSection) {
        if (first < 0) {
            continue;
        }
        ShowWorld(*allSections[i], true, layout, first, mapWorld);
        if (i + 1 < allSections.size()) {
            // The last section's second slot stays empty, so at most five worlds are shown.
            ShowWorld(*allSections[i], false, layout, first + 1, mapWorld);
        }
    }
}

void MapController::ShowWorld(MapSection& section, bool isSection1, const ScriptableLevelLayout& layout,
                              int world, int mapWorld) {
    const int count = static_cast<int>(layout.AllGameWorlds.size());
    // The layout repeats when the worlds run out: with five entries, world 6 uses entry 1, though
    // its marker still reads 7. Decorate skips negative starts, so the index is not negative.
    const ScriptableGameWorld* data = layout.AllGameWorlds[world % count].Get();
    MapZoneSection* piece = nullptr;
    if (data != nullptr && data->MapPrefab) {
        piece = section.SpawnSection(*data->MapPrefab, isSection1)->GetComponent<MapZoneSection>();
    } else {
        engine::Log::Warning("World " + std::to_string(world + 1) + " has no map piece");
    }
    GroundLevelNumberIndicator* marker =
        section.SpawnSection(*indicatorPrefab, isSection1)->GetComponent<GroundLevelNumberIndicator>();
    if (marker == nullptr) {
        throw std::runtime_error("the marker template lacks its indicator");
    }
    marker->Initialize(world + 1);
    if (world > mapWorld) {
        // Worlds arrive in ascending order, so the first one beyond mapWorld is its direct
        // successor; later ones must not replace it.
        if (!indicatorNext) {
            indicatorNext = marker;
            sectionNext = piece;
        }
    } else if (world == mapWorld) {
        indicatorOn = marker;
        sectionOn = piece;
    } else {
        marker->TriggerNumberActive(true);
    }
}

engine::Task<> MapController::DoMapTask() {
    if (!built) {
        co_return;
    }
    try {
        co_await Play();
    } catch (const std::exception& error) {
        // Swallowed here so that the awaiting caller carries on. The last world is stored near the
        // end of Play, so a fault before that leaves the old value.
        engine::Log::Error(std::string("The world map stopped: ") + error.what());
    }
}

engine::Task<> MapController::Play() {
    // The map can be destroyed while the coroutine is suspended, so members are touched after a
    // wait only once this reference has been tested.
    engine::Ref<MapController> self(this);
    if (endingSample) {
        if (anim) {
            anim->SetTrigger("Zoom Out");
        }
        if (confettiSystem) {
            confettiSystem->Play();
        }
        if (confettiAudio) {
            confettiAudio->Play();
        }
        if (sectionOn) {
            sectionOn->PlayTruck("Lit");
        }
        co_await engine::Delay(kHoldSeconds);
        if (!self) {
            co_return;
        }
        if (indicatorOn) {
            indicatorOn->GetGameObject().SetActive(true);
            indicatorOn->TriggerNumberActive(false);
        }
        if (sectionNext) {
            sectionNext->PlayTruck("Help Me");
        }
        if (vehicleAnimator) {
            vehicleAnimator->SetFloat("Movment Speed UPS", kTravelSpeed);
        }
        const float end = endingSample->percent;
        // Real time, so a paused game cannot stall the loading; ends at or past the marker.
        while (vehicleFollower && vehicleFollower->GetSpline() != nullptr &&
               vehicleFollower->Percent() < end) {
            co_await engine::NextFrame();
            if (!self || !vehicleFollower || vehicleFollower->GetSpline() == nullptr) {
                co_return;
            }
            const float from = vehicleFollower->Percent();
            // Travel turns a distance into a new percent: a frame of 0.02 seconds covers 0.12
            // units. The minimum stops the vehicle from overshooting the marker.
            float to = std::min(
                vehicleFollower->GetSpline()->Travel(from, engine::Time::UnscaledDeltaTime() * kTravelSpeed),
                end);
            // A road that cannot be travelled further ends the drive at the marker.
            if (to <= from && engine::Time::UnscaledDeltaTime() > 0.0f) {
                // A frame of zero length also leaves to equal to from, but the delta test lets it
                // simply wait for the next frame.
                to = end;
            }
            vehicleFollower->SetPercent(to);
        }
        if (vehicleAnimator) {
            vehicleAnimator->SetFloat("Movment Speed UPS", 0.0f);
        }
        if (indicatorNext) {
            indicatorNext->TriggerCircle();
        }
        // With the destination used up, a second run on the same map takes the branch without a
        // drive.
        endingSample.reset();
    } else if (sectionOn) {
        sectionOn->PlayTruck("Help Me");
    }
    if (anim) {
        anim->SetTrigger("Zoom");
    }
    // Stored after the drive, so leaving midway keeps the old value. From here on a map built for
    // the same world has no destination.
    engine::Prefs::SetInt(kLastWorldKey, CurrentWorld());
    // No member is used after this wait, so self needs no further test.
    co_await engine::Delay(kHoldSeconds);
}

} // namespace game
