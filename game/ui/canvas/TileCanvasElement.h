#pragma once

#include "engine/serialization/Declaration.h"
#include "game/ui/AnimatedCanvasElement.h"

namespace game {

/// A screen of the selected construction tile: opens and closes through its animator, and its exit button
/// deselects the tile.
class TileCanvasElement : public AnimatedCanvasElement {
public:
    /// Deselects the tile (with a soft interstitial request).
    void OnExitButtonPressed();

    static void Declare(engine::Declaration<TileCanvasElement>& d) {
        d.Inherit<AnimatedCanvasElement>();
        d.Operation("OnExitButtonPressed", &TileCanvasElement::OnExitButtonPressed);
    }
};

} // namespace game
