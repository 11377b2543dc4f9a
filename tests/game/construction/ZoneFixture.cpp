/*
 * Builds a small zone for tests of trash and cleaning: two square tiles side by side, a block at
 * the far end where no trash may lie, and one tile location. The trash template and its manager
 * are created before the zone is switched on, and some frames then run so that the zone can do its
 * work. OnTrashGround() repeats the same geometry as plain arithmetic, so both must change
 * together.
 */
#include "tests/game/construction/ZoneFixture.h"

#include "engine/assets/Assets.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "game/RegisterGameTypes.h"
#include "game/construction/CleanableGroundPiece.h"
#include "game/control/resources/GameObjectReferenceManager.h"

namespace zone_test {

namespace {

/// Side of a tile stand-in, and where the block without trash lies (x from, x to).
constexpr float kTileSide = 6.0f;
// Equal to the side, so the tiles touch: the first covers x from -3 to 3, the second from 3 to 9.
constexpr float kSecondTileX = 6.0f;
constexpr float kBlockedFromX = 7.5f;

// The size is in local units and grows with the object's scale: a unit box scaled by 6 in Build()
// covers a whole tile.
engine::GameObject* Box(const char* name, engine::Transform* parent, engine::Vector3 position,
                        engine::Vector3 size, int layer) {
    engine::GameObject* made = engine::GameObject::Create(name);
    made->GetTransform().SetParent(parent, false);
    made->GetTransform().SetLocalPosition(position);
    made->SetLayer(layer);
    made->AddComponent<engine::BoxCollider>()->SetSize(size);
    return made;
}

} // namespace

ZoneFixture::ZoneFixture() {
    game::RegisterGameTypes();
    engine::Assets::UnloadAll();
    engine::PhysicsSettings::Apply();
    condition = std::make_unique<game::ScriptableLockCondition>();
    condition->ID = "Zone1";
}

void ZoneFixture::Build(bool isTrashTile) {
    player = CityVehicle::Create();
    engine::GameObject* holder = engine::GameObject::Create("Trash Templates");
    engine::GameObject* trash = engine::GameObject::Create("Trash");
    trash->GetTransform().SetParent(&holder->GetTransform(), false);
    trash->GetTransform().SetLocalPosition({0, 0.3f, 0});
    trash->AddComponent<game::CleanableGroundPiece>();
    // The template itself stays inactive, so it does not act as a piece of trash in the scene.
    trash->SetActive(false);
    engine::GameObject::Create("References")
        ->AddComponent<game::GameObjectReferenceManager>()
        ->MiscTrashParent = holder;

    engine::GameObject* zoneObject = engine::GameObject::Create("Zone");
    // Switched on at the end of Build(), after index, condition and tiles are set.
    zoneObject->SetActive(false);
    for (float x : {0.0f, kSecondTileX}) {
        engine::GameObject* hex = Box("Hex", &zoneObject->GetTransform(), {x, 0, 0}, {1, 1, 1},
                                      game::ConstructionTileGroupManager::kGroundLayer);
        hex->GetTransform().SetLocalScale({kTileSide, 1, kTileSide});
        hex->SetTag("HexTile");
        hex->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::CreatePrimitiveMesh("Cube"));
        hex->AddComponent<engine::MeshRenderer>();
    }
    // 6 + 3 - 7.5 = 1.5 units, centred at x = 8.25, which fills the second tile up to its edge at
    // 9.
    const float blockedWidth = kSecondTileX + kTileSide / 2 - kBlockedFromX;
    Box("No Trash", &zoneObject->GetTransform(), {kBlockedFromX + blockedWidth / 2, 2, 0},
        {blockedWidth, 1, kTileSide}, game::ConstructionTileGroupManager::kNoTrashLayer);
    engine::GameObject* tileObject = engine::GameObject::Create("Tile");
    tileObject->GetTransform().SetParent(&zoneObject->GetTransform(), false);
    tile = tileObject->AddComponent<game::ConstructionTileLocation>();
    zone = zoneObject->AddComponent<game::ConstructionTileGroupManager>();
    zone->TileGroupIndex = 1;
    zone->isTrashTile = isTrashTile;
    zone->lockCondition = condition.get();
    zone->AllTiles.emplace_back(tile);
    zoneObject->SetActive(true);
    RunFrames(kScatterFrames);
}

// True for x between -3 and 7.5 and z between -3 and 3, edges excluded. The point (5, 0) counts;
// (8, 0) is on the second tile but under the block.
bool ZoneFixture::OnTrashGround(float x, float z) {
    const bool onTiles =
        x > -kTileSide / 2 && x < kSecondTileX + kTileSide / 2 && z > -kTileSide / 2 && z < kTileSide / 2;
    return onTiles && x < kBlockedFromX;
}

} // namespace zone_test
