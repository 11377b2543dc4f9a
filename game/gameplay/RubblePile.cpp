#include "game/gameplay/RubblePile.h"

#include "engine/core/GameObject.h"

namespace game {

namespace {

/// Height each piece adds to the stand-in stack.
constexpr float kPieceHeight = 0.5f;

} // namespace

bool RubblePile::CollectPiece(CollectablePiece* piece, bool forceCollect, bool /*collectNeatly*/) {
    if (piece == nullptr || (!forceCollect && !HasRoom())) {
        return false;
    }
    if (holder.Get() == nullptr) {
        engine::Transform* base = collectionBaseTransform.Get();
        engine::GameObject* made = engine::GameObject::Create("Holder");
        made->GetTransform().SetParent(base != nullptr ? base : &GetTransform(), false);
        holder = &made->GetTransform();
    }
    const float height = kPieceHeight * static_cast<float>(allPieces.size());
    allPieces.emplace_back(piece);
    piece->GetTransform().SetParent(holder.Get(), false);
    piece->GetTransform().SetLocalPosition({0.0f, height, 0.0f});
    return true;
}

} // namespace game
