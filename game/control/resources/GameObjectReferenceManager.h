#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/render/MaterialAsset.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// The scene's shared materials and templates, and the process-wide cache of faded material copies.
class GameObjectReferenceManager : public engine::Singleton<GameObjectReferenceManager> {
public:
    /// Source material to its faded copy, and back; kept for the whole process.
    using MaterialMap = std::map<std::shared_ptr<engine::Material>, std::shared_ptr<engine::Material>>;

    /// The locked look of structures and objects.
    std::shared_ptr<engine::Material> OffMaterial;
    /// Fading of uncollected vehicle parts in the garage.
    std::shared_ptr<engine::Material> FadeMaterial;
    /// The golden structures of the bonus zone.
    std::shared_ptr<engine::Material> GoldMaterial;
    /// Parent of the construction mode's loose trash.
    engine::Ref<engine::GameObject> MiscTrashParent;
    /// The gem pickup structures drop.
    engine::Ref<engine::Template> CollectableGemPrefab;
    /// The effect of a destroyed golden building.
    engine::Ref<engine::Template> GoldExplode;
    /// The waiting dots on offer buttons.
    engine::Ref<engine::Template> LoadingDotsUIPrefab;
    /// Copied under structures to combine their fragment meshes.
    engine::Ref<engine::GameObject> BakerForSettings;
    /// The shader of faded material copies.
    std::string fadeShader = "Fade";

    /// Faded copies by source material.
    static MaterialMap& MaterialDictionary();
    /// Source materials by faded copy.
    static MaterialMap& MaterialDictionaryFlipped();
    /// Registers a faded copy of a material once: the fade shader, "_Alpha" 0.8 (0 without a "_BaseMap"
    /// texture).
    void CreateFadedMaterial(const std::shared_ptr<engine::Material>& material);

    void Awake() override;

    static void Declare(engine::Declaration<GameObjectReferenceManager>& d);
};

} // namespace game
