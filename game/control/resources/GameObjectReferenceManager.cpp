/*
 * Pairs each registered material with one faded copy and keeps both directions in two static maps.
 * Awake registers OffMaterial if this instance becomes the singleton; other materials go through
 * CreateFadedMaterial, which adds to both maps together so that they stay mirror images.
 */
#include "game/control/resources/GameObjectReferenceManager.h"

namespace game {

namespace {

/// How see-through a faded copy with a texture is drawn.
constexpr float kFadedAlpha = 0.8f;

} // namespace

void GameObjectReferenceManager::Declare(engine::Declaration<GameObjectReferenceManager>& d) {
    d.Field("OffMaterial", &GameObjectReferenceManager::OffMaterial);
    d.Field("FadeMaterial", &GameObjectReferenceManager::FadeMaterial);
    d.Field("GoldMaterial", &GameObjectReferenceManager::GoldMaterial);
    d.Field("MiscTrashParent", &GameObjectReferenceManager::MiscTrashParent);
    d.Field("CollectableGemPrefab", &GameObjectReferenceManager::CollectableGemPrefab);
    d.Field("GoldExplode", &GameObjectReferenceManager::GoldExplode);
    d.Field("LoadingDotsUIPrefab", &GameObjectReferenceManager::LoadingDotsUIPrefab);
    d.Field("BakerForSettings", &GameObjectReferenceManager::BakerForSettings);
    d.Field("fadeShader", &GameObjectReferenceManager::fadeShader);
}

// Created on first use and shared by all instances, so entries outlast the manager that added
// them. The map's shared pointers keep the materials alive.
GameObjectReferenceManager::MaterialMap& GameObjectReferenceManager::MaterialDictionary() {
    static MaterialMap map;
    return map;
}

GameObjectReferenceManager::MaterialMap& GameObjectReferenceManager::MaterialDictionaryFlipped() {
    static MaterialMap map;
    return map;
}

void GameObjectReferenceManager::Awake() {
    if (CreateSingleton() && OffMaterial != nullptr) {
        CreateFadedMaterial(OffMaterial);
    }
}

void GameObjectReferenceManager::CreateFadedMaterial(const std::shared_ptr<engine::Material>& material) {
    // Keys compare by pointer, so two equal but separate materials each get a copy.
    if (material == nullptr || MaterialDictionary().contains(material)) {
        return;
    }
    // The copy takes the fade shader; the source material keeps its own.
    auto faded = std::make_shared<engine::Material>(*material, fadeShader);
    faded->SetFloat("_Alpha", faded->GetTexture("_BaseMap") != nullptr ? kFadedAlpha : 0.0f);
    MaterialDictionaryFlipped()[faded] = material;
    MaterialDictionary()[material] = faded;
}

} // namespace game
