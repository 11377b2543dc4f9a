#include "game/vehicle/PlayerResourceController.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace game {

void PlayerResourceController::AddPile(RubblePile* pile) {
    if (pile != nullptr) {
        piles.emplace_back(pile);
    }
}

std::vector<CollectablePiece*>
PlayerResourceController::ClearPiles(const std::vector<engine::Ref<RubblePile>>& pilesToRemove) {
    std::vector<CollectablePiece*> pieces;
    for (const engine::Ref<RubblePile>& removed : pilesToRemove) {
        RubblePile* pile = removed.Get();
        if (pile == nullptr) {
            continue;
        }
        for (const engine::Ref<CollectablePiece>& piece : pile->AllPieces()) {
            if (CollectablePiece* held = piece.Get()) {
                pieces.push_back(held);
            }
        }
        piles.erase(
            std::remove_if(piles.begin(), piles.end(),
                           [pile](const engine::Ref<RubblePile>& kept) { return kept.Get() == pile; }),
            piles.end());
    }
    return pieces;
}

void PlayerResourceController::CollectPiece(CollectablePiece* piece, bool forceCollect,
                                            bool isNeatCollection) {
    for (const engine::Ref<RubblePile>& held : piles) {
        RubblePile* pile = held.Get();
        if (pile != nullptr && pile->GetGameObject().ActiveInHierarchy() &&
            (forceCollect || pile->HasRoom())) {
            pile->CollectPiece(piece, forceCollect, isNeatCollection);
            return;
        }
    }
}

bool PlayerResourceController::CanCollectAnotherPiece() const {
    return std::any_of(piles.begin(), piles.end(), [](const engine::Ref<RubblePile>& held) {
        const RubblePile* pile = held.Get();
        return pile != nullptr && pile->GetGameObject().ActiveInHierarchy() && pile->HasRoom();
    });
}

} // namespace game
