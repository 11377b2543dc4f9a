#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "engine/ui/Image.h"

namespace game {

/// One announced building picture; its animation's end removes it.
class UnlockBuildingDisplay : public engine::Behaviour {
public:
    /// Scene data: the picture.
    engine::Ref<engine::Image> displayImage;

    /// The animation has ended.
    void OnExitAnimationCompleted();

    static void Declare(engine::Declaration<UnlockBuildingDisplay>& d) {
        d.Field("displayImage", &UnlockBuildingDisplay::displayImage);
        d.Operation("OnExitAnimationCompleted", &UnlockBuildingDisplay::OnExitAnimationCompleted);
    }
};

} // namespace game
