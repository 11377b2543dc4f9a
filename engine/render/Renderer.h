#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

/// Whether a renderer casts shadows.
enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

/// Draws its object with a material per slot. Shared materials may be used by many renderers; asking
/// for Materials gives this renderer copies of its own (made once) that it may change freely.
class Renderer : public Behaviour {
public:
    /// The materials per slot, shared with other users.
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    /// The first slot's material (null without slots).
    std::shared_ptr<Material> SharedMaterial() const {
        return materials_.empty() ? nullptr : materials_.front();
    }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// This renderer's own copies of its materials.
    const std::vector<std::shared_ptr<Material>>& Materials();
    /// This renderer's own copy of the first slot's material.
    std::shared_ptr<Material> GetMaterial();

    /// Whether it casts shadows.
    ShadowCastingMode ShadowCasting() const { return shadowCasting_; }
    void SetShadowCasting(ShadowCastingMode mode) { shadowCasting_ = mode; }

    /// World-space box around what it draws.
    virtual Bounds WorldBounds() const = 0;
    /// True when it draws (enabled, object active) and an enabled camera may see its bounds.
    bool IsVisible() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<std::shared_ptr<Material>> materials_;
    bool ownCopies_ = false;
    ShadowCastingMode shadowCasting_ = ShadowCastingMode::On;
};

} // namespace engine
