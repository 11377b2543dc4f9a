/*
 * Builds the money side of a vehicle test: a currency, a pool of notes, recording screens, and
 * piles, grinders and chunks on request. The constructor sets up what the helpers and tests share,
 * and relies on the base class having made the player already. Objects whose components need data
 * are mostly built inactive, filled, and then switched on. Lying and Notes read a pile without
 * changing it.
 */
#include "tests/game/vehicle/CashFixture.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "game/control/CurrencyManager.h"
#include "game/control/resources/ResourceManager.h"
#include "game/gameplay/FallingBuildingPiece.h"
#include "game/gameplay/RubblePile.h"
#include "game/vehicle/PlayerController.h"

namespace vehicle_fixtures {

namespace {

/// Notes made up front; the pool grows past it.
constexpr int kPoolSize = 8;

} // namespace

// The currency is handed to its manager and the pool is described before the pools object is
// switched on, so the resource manager wakes with its list filled. The counter is taken from the
// player last.
CashTest::CashTest() {
    cash.SaveString = "TestCash";
    auto* currencies = engine::GameObject::Create("Currencies")->AddComponent<game::CurrencyManager>();
    currencies->Cash = &cash;
    engine::GameObject* pools = engine::GameObject::Create("Pools");
    pools->SetActive(false);
    auto* resources = pools->AddComponent<game::ResourceManager>();
    game::ResourceManager::Pool notes;
    notes.tag = game::CollectableCash::kPoolTag;
    notes.prefab = engine::Assets::Load<engine::Template>("templates/CashNote");
    notes.size = kPoolSize;
    resources->pools.push_back(notes);
    pools->SetActive(true);
    screens = engine::GameObject::Create("Screens")->AddComponent<game_fixtures::RecordingGameScreens>();
    // The current screens are global state, so each test's constructor puts its own recorder in
    // place.
    game::IGameScreens::SetCurrent(screens);
    addUp = player->GetCashAddUp();
}

game::CashPile* CashTest::Pile(int slots, engine::Vector3 position) {
    engine::GameObject* object = engine::GameObject::Create("CashPile");
    object->SetActive(false);
    object->GetTransform().SetPosition(position);
    auto* pile = object->AddComponent<game::CashPile>();
    for (int i = 0; i < slots; ++i) {
        engine::GameObject* slot = engine::GameObject::Create("Slot");
        // The slot keeps its local offset of zero under the new parent, so it lies on the pile's
        // origin wherever the pile stands.
        slot->GetTransform().SetParent(&object->GetTransform(), false);
        pile->allCashPositions.emplace_back(&slot->GetTransform());
    }
    object->SetActive(true);
    return pile;
}

// A null cash pile is allowed and means that the pay goes to the player's counter. The grinder
// stands at x -30, and its three piles are linked before it is switched on.
game::GrinderDropoff* CashTest::Grinder(game::CashPile* cashPile, int magnetCapacity) {
    engine::GameObject* object = engine::GameObject::Create("Grinder");
    object->SetActive(false);
    object->GetTransform().SetPosition({-30.0f, 0.0f, 0.0f});
    auto* grinder = object->AddComponent<game::GrinderDropoff>();
    auto* grinding = engine::GameObject::Create("Grinding")->AddComponent<game::RubblePile>();
    grinding->hasUnlimitedCapactiy = true;
    // The base has no parent, so it stays at the world origin and does not follow the grinder to x
    // -30.
    grinding->collectionBaseTransform = &engine::GameObject::Create("Base")->GetTransform();
    engine::GameObject* magnetObject = engine::GameObject::Create("Magnet");
    magnetObject->SetActive(false);
    auto* magnet = magnetObject->AddComponent<game::RubblePile>();
    // The capacity list gets a single entry, set while the magnet is still inactive.
    magnet->overrideCapacity = {magnetCapacity};
    magnet->collectionBaseTransform = &magnetObject->GetTransform();
    magnetObject->SetActive(true);
    grinder->attachedPile = grinding;
    grinder->magnetPile = magnet;
    grinder->pile = cashPile;
    object->SetActive(true);
    return grinder;
}

game::FallingBuildingPiece* CashTest::LooseChunk(float value, engine::Vector3 position) {
    engine::GameObject* object = engine::GameObject::Create("Chunk");
    object->GetTransform().SetPosition(position);
    auto* chunk = object->AddComponent<game::FallingBuildingPiece>();
    chunk->SetValue(value);
    // Marked as landed by hand, so a test need not wait for a fall before the chunk counts as
    // lying.
    chunk->IsGrounded = true;
    manager->AddFallingPiece(chunk);
    return chunk;
}

float CashTest::Lying(const game::CashPile& pile) {
    float sum = 0.0f;
    for (const auto& note : pile.AllCash()) {
        sum += note->Value;
    }
    return sum;
}

// Copies the pointers out, so a test can still ask about notes after the pile has let go of them.
// An empty pile gives an empty vector.
std::vector<game::CollectableCash*> CashTest::Notes(const game::CashPile& pile) {
    std::vector<game::CollectableCash*> notes;
    for (const auto& note : pile.AllCash()) {
        notes.push_back(note.Get());
    }
    return notes;
}

} // namespace vehicle_fixtures
