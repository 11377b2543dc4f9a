/*
 * Scatters points over a zone's tiles and pulls them toward places of high noise. The constructor
 * does the fixed work, merging the tiles' bounds and sampling noise on a grid, and Step then makes
 * points in batches until the wanted number exists. Both rely on TestPosition, which casts rays
 * down to tell whether a spot may hold trash.
 */
#include "game/construction/TrashScatter.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Bounds.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "game/construction/ConstructionTileGroupManager.h"

namespace game {

namespace {

using engine::Vector3;

/// How far above the tiles the rays start.
constexpr float kRayHeight = 500.0f;
/// Random draws for one point before it takes whatever the last draw met.
constexpr int kPointAttempts = 1500;

} // namespace

TrashScatter::TrashScatter(std::vector<engine::GameObject*> tilesToCover, int count,
                           float perlinNoisePowerValue, float gridDensity, float falloff)
    : tiles(std::move(tilesToCover)), number(count), falloffPower(falloff) {
    engine::Bounds bounds;
    for (engine::GameObject* tile : tiles) {
        engine::Renderer* renderer = tile->GetComponent<engine::Renderer>();
        if (renderer == nullptr) {
            continue;
        }
        // The first renderer's bounds replace the default ones, which would otherwise be merged
        // into the area.
        if (hasGround) {
            bounds.Encapsulate(renderer->WorldBounds());
        } else {
            bounds = renderer->WorldBounds();
            hasGround = true;
        }
    }
    // A step of zero or less would keep the grid loops below from ever ending.
    if (!hasGround || gridDensity <= 0.0f) {
        engine::Log::Error("The trash scatter has no tile with a renderer to lie on");
        hasGround = false;
        return;
    }
    min = bounds.Min();
    max = bounds.Max();
    rayHeight = bounds.center.y + kRayHeight;
    Vector3 surface;
    // gridDensity is the distance between samples, so a smaller value means more rays: an area of
    // 20 by 10 with step 2 tests 50 spots.
    for (float x = min.x; x < max.x; x += gridDensity) {
        for (float z = min.z; z < max.z; z += gridDensity) {
            if (TestPosition(x, z, surface)) {
                samples.push_back({engine::Mathf::PerlinNoise(x, z) * perlinNoisePowerValue, surface});
            }
        }
    }
    // A negative number would turn into a huge size in the cast, hence the floor of 0.
    points.reserve(static_cast<std::size_t>(std::max(number, 0)));
}

// Surface is written even when the result is false: the ground point if ground was hit off the
// tiles or in a no-trash area, zero if no ground was hit.
bool TrashScatter::TestPosition(float x, float z, Vector3& surface) const {
    const Vector3 origin{x, rayHeight, z};
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(origin, Vector3::Down(), hit, engine::Physics::kInfinity,
                                  1 << ConstructionTileGroupManager::kGroundLayer)) {
        surface = Vector3::Zero();
        return false;
    }
    surface = hit.point;
    bool onTile = false;
    for (const engine::GameObject* tile : tiles) {
        onTile = onTile || &hit.collider->GetGameObject() == tile;
    }
    // The second ray has no length limit, so a no-trash collider rules the spot out whether it
    // lies above or below the ground point.
    return onTile && !engine::Physics::Raycast(origin, Vector3::Down(), engine::Physics::kInfinity,
                                               1 << ConstructionTileGroupManager::kNoTrashLayer);
}

bool TrashScatter::Step(int count) {
    // Reports done with no points, so a caller looping until true still ends.
    if (!hasGround) {
        return true;
    }
    for (int made = 0; made < count && static_cast<int>(points.size()) < number; ++made) {
        Vector3 point;
        for (int attempt = 0; attempt < kPointAttempts; ++attempt) {
            if (TestPosition(engine::Random::Range(min.x, max.x), engine::Random::Range(min.z, max.z),
                             point)) {
                break;
            }
        }
        // Distances and directions are taken from this fixed start, while the moves add up in
        // point.
        const Vector3 start = point;
        Vector3 surface;
        for (const DensityMapping& sample : samples) {
            const Vector3 d = sample.Position - start;
            const float distance = d.Magnitude();
            // A sample under the point itself pulls it nowhere.
            if (distance <= 0.0f) {
                continue;
            }
            // The clamp limits a pull to the full offset. With density 0.5 and falloff 1, a sample
            // 2 away gives 0.25 and moves the point 0.5; one 0.25 away gives 2, clamped to 1.
            const float t = engine::Mathf::Clamp01(sample.DensityValue / std::pow(distance, falloffPower));
            const Vector3 candidate = point + d * t;
            // A move that would leave the tiles or enter a no-trash area is dropped, and the next
            // sample pulls from the last accepted place.
            if (TestPosition(candidate.x, candidate.z, surface)) {
                point = candidate;
            }
        }
        points.push_back(point);
    }
    return static_cast<int>(points.size()) >= number;
}

} // namespace game
