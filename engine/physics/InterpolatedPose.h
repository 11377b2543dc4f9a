#pragma once

#include "engine/math/Matrix4x4.h"

namespace engine {

class Transform;

/// The drawn pose of a transform whose body interpolates: the body's pose between its two latest
/// physics steps, carried down to the transform; false for anything else.
bool InterpolatedPose(const Transform& transform, Matrix4x4& drawn);

} // namespace engine
