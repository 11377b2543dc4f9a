#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "engine/tween/Tween.h"

namespace engine {

/// Fades a material's main colour ("_Color") to an alpha; a released material is left alone.
Tween DOFade(const std::shared_ptr<Material>& material, float endAlpha, float duration);

} // namespace engine
