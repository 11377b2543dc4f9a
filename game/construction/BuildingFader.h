#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/render/MaterialAsset.h"
#include "engine/serialization/Declaration.h"

namespace engine {
class Camera;
class Collider;
class Material;
class Renderer;
class Transform;
} // namespace engine

namespace game {

/// Swaps a ruin's materials for see-through ones while the vehicle is hidden behind it from the camera.
class BuildingFader : public engine::Behaviour {
public:
    /// A renderer with its see-through materials and, from the start, its own.
    struct RendererDetails {
        engine::Ref<engine::Renderer> Renderer;
        std::vector<std::shared_ptr<engine::Material>> OffMaterials;
        std::vector<std::shared_ptr<engine::Material>> OnMaterials;

        static void Declare(engine::Declaration<RendererDetails>& d) {
            d.Field("Renderer", &RendererDetails::Renderer);
            d.Field("OffMaterials", &RendererDetails::OffMaterials);
        }
    };

    /// How much the renderers' box grows in each dimension to count the player as near.
    static constexpr float kBoundsMargin = 30.0f;

    /// Editor-set: the ruin's renderers.
    std::vector<RendererDetails> fadeDetails;
    /// Editor-set: the ruin's own collider.
    engine::Ref<engine::Collider> collider;

    /// The ruin is see-through now.
    bool CurrentStatus() const { return currentStatus; }
    /// The ruin's own materials come back and the fader stops for good.
    void DeactivateAndLockThis();

    void Start() override;
    void LateUpdate() override;

    static void Declare(engine::Declaration<BuildingFader>& d) {
        d.Field("fadeDetails", &BuildingFader::fadeDetails);
        d.Field("collider", &BuildingFader::collider);
    }

private:
    bool HidesPlayer() const;
    void Apply(bool hiding);

    engine::Ref<engine::Camera> cam;
    bool currentStatus = false;
    engine::Ref<engine::Transform> playerTransform;
    engine::Bounds scaledBounds;
    bool isLocked = false;
};

} // namespace game
