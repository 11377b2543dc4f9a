#pragma once

#include <memory>
#include <string>

#include "engine/animation/AnimatorController.h"
#include "engine/serialization/ReadContext.h"

namespace engine {

/// The shared controller at an asset path ("animators/Player" reads animators/Player.json, in the form
/// docs/animation.md gives); null (logged) when missing or unreadable.
std::shared_ptr<const AnimatorController> LoadAnimatorController(const std::string& path);

/// A controller field is {"asset": "animators/Player"} or null.
bool ReadValue(const Json& value, std::shared_ptr<const AnimatorController>& out, ReadContext& context);

} // namespace engine
