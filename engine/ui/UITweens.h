#pragma once

#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;

/// Fades a canvas group's alpha; the tween ends quietly when the group is destroyed.
Tween DOFade(CanvasGroup& group, float endAlpha, float duration);
/// Fades an image's or label's colour alpha.
Tween DOFade(Graphic& graphic, float endAlpha, float duration);
/// Moves an image's fill amount.
Tween DOFillAmount(Image& image, float endAmount, float duration);

} // namespace engine
