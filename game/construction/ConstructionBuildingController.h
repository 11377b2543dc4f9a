#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldBendBounds.h"
#include "engine/serialization/Declaration.h"

namespace game {

class ConstructionTileLocation;

/// The finished building of a blueprint: whether it stands on its tile and which tile, its paint chosen
/// by the tile's number, and its particle effects. The same object rises on the site first.
class ConstructionBuildingController : public engine::Behaviour {
public:
    /// A renderer and its material slots that take the paint.
    struct RandomColorPaintRenderDetail {
        engine::Ref<engine::Renderer> Renderer;
        std::vector<int> PaintIndices;

        static void Declare(engine::Declaration<RandomColorPaintRenderDetail>& d) {
            d.Field("Renderer", &RandomColorPaintRenderDetail::Renderer);
            d.Field("PaintIndices", &RandomColorPaintRenderDetail::PaintIndices);
        }
    };

    /// The new built status.
    engine::Event<bool> OnBuiltStatusChanged;
    /// The new tile.
    engine::Event<ConstructionTileLocation*> OnTileLocationChanged;

    /// Editor-set: the building's particle systems (smoke and the like).
    std::vector<engine::Ref<engine::ParticleSystem>> allSystems;
    /// Editor-set: the colour options, chosen by the tile's number.
    std::vector<std::shared_ptr<engine::Material>> randomMaterialOptions;
    /// Editor-set: where the colour goes.
    std::vector<RandomColorPaintRenderDetail> paintDetails;
    /// Editor-set: the broken and the upgraded look.
    engine::Ref<engine::GameObject> brokenBuildingParent;
    engine::Ref<engine::GameObject> buildingUpgradeParent;

    /// Stands finished on its tile.
    bool IsBuilt() const { return isBuilt; }
    /// Sets the built status and raises OnBuiltStatusChanged.
    void SetIsBuilt(bool built);
    /// The tile it stands on, or null.
    ConstructionTileLocation* CurrentTile() const { return currentTile.Get(); }
    /// Sets the tile and raises OnTileLocationChanged.
    void SetCurrentTile(ConstructionTileLocation* tile);

    /// Paints the building in the colour option of the index (wrapping).
    void SetPaintColor(int index);
    /// Plays or stops every particle system, their children included.
    void SetOnOffParticleSystemStatus(bool status);
    /// The upgraded look (true) or the broken one (false).
    void SetOnOffMaterialActivationStatus(bool status);

    void Start() override;
    void Update() override;

    static void Declare(engine::Declaration<ConstructionBuildingController>& d);

private:
    engine::Ref<engine::WorldBendBounds> bendBounds;
    engine::Ref<ConstructionTileLocation> currentTile;
    engine::Vector3 lastWorldPosition;
    bool isBuilt = false;
};

} // namespace game
