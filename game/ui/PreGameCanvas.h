#pragma once

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteAsset.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UICanvasElement.h"

namespace game {

/// The screen before the first touch of a level: the city number and the markers of its two days.
class PreGameCanvas : public UICanvasElement {
public:
    /// Scene data: the screen's animator (bool "Active", whose closing clip ends in
    /// OnExitAnimationCompleted) and the day markers' (bools "Active", "Past").
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Animator> day1Animator;
    engine::Ref<engine::Animator> day2Animator;
    /// Scene data: the pictures of the current and the next world, the city label, the progression part.
    engine::Ref<engine::Image> dayOnImage;
    engine::Ref<engine::Image> dayNextImage;
    engine::Ref<engine::Text> cityDisplayText;
    engine::Ref<engine::GameObject> progressionDisplayParent;

    /// Shows the city and its days with the pictures of the current and the next world.
    void Initialize(std::shared_ptr<const engine::Sprite> dayOnSprite,
                    std::shared_ptr<const engine::Sprite> dayNextSprite);
    /// Opens the screen with the day markers; level 0 and the construction scene hide the progression part.
    void Activate() override;
    /// Starts the closing animation.
    void Deactivate() override;
    /// The closing animation has ended: the day panel may announce a building.
    void OnExitAnimationCompleted();

    static void Declare(engine::Declaration<PreGameCanvas>& d);

private:
    void ShowDays();
};

} // namespace game
