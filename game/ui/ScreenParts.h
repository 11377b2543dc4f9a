#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// Lets a screen's animation clips show and hide parts of the screen: the clips' events name a child by
/// its path below this object.
class ScreenParts : public engine::Behaviour {
public:
    /// Switches the child at the path on.
    void ShowPart(const std::string& path) { SetPart(path, true); }
    /// Switches the child at the path off.
    void HidePart(const std::string& path) { SetPart(path, false); }

    static void Declare(engine::Declaration<ScreenParts>& d) {
        d.Operation("ShowPart", &ScreenParts::ShowPart);
        d.Operation("HidePart", &ScreenParts::HidePart);
    }

private:
    void SetPart(const std::string& path, bool active);
};

} // namespace game
