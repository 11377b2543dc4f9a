#include "game/gameplay/GrinderDropoff.h"

#include "engine/core/GameObject.h"

namespace game {

void GrinderDropoff::AddItemsToPile(CollectablePiece* piece) {
    if (piece != nullptr) {
        piece->GetTransform().SetParent(&GetTransform(), true);
        received.emplace_back(piece);
    }
}

} // namespace game
