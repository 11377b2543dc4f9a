#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// Shows a page of a screen while its tab toggle is on; the toggle's change binding calls it.
class PageToggle : public engine::Behaviour {
public:
    /// Editor-set: the page.
    engine::Ref<engine::GameObject> page;

    /// Shows or hides the page.
    void SetPageShown(bool shown) {
        if (page) {
            page->SetActive(shown);
        }
    }

    static void Declare(engine::Declaration<PageToggle>& d) {
        d.Field("page", &PageToggle::page);
        d.Operation("SetPageShown", &PageToggle::SetPageShown);
    }
};

} // namespace game
