#pragma once

namespace game {

class PlayerController;

/// Something the player's collection sphere tells when the player comes near or leaves.
class IPlayerInteractable {
public:
    virtual ~IPlayerInteractable() = default;
    virtual void OnPlayerEnteredZone(PlayerController* player) = 0;
    virtual void OnPlayerExitZone(PlayerController* player) = 0;
};

} // namespace game
