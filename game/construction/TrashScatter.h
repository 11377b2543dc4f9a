#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
} // namespace engine

namespace game {

/// Random points on a zone's tiles that drift toward nearby samples of high noise value, worked out a
/// batch of points at a time so that a zone's scatter can be spread over frames.
class TrashScatter {
public:
    /// One density sample: noise value and ground point.
    struct DensityMapping {
        float DensityValue = 0.0f;
        engine::Vector3 Position;
    };

    /// Takes the tiles' bounds and the density samples (noise at each grid point on the ground, weighted).
    TrashScatter(std::vector<engine::GameObject*> tiles, int number, float perlinNoisePowerValue,
                 float gridDensity, float falloffPower);

    /// Places and clusters up to count more points; true once all are done.
    bool Step(int count);
    /// The points so far, in order.
    const std::vector<engine::Vector3>& Points() const { return points; }

private:
    bool TestPosition(float x, float z, engine::Vector3& surface) const;

    std::vector<engine::GameObject*> tiles;
    int number = 0;
    float falloffPower = 0.0f;
    bool hasGround = false;
    engine::Vector3 min;
    engine::Vector3 max;
    float rayHeight = 0.0f;
    std::vector<DensityMapping> samples;
    std::vector<engine::Vector3> points;
};

} // namespace game
