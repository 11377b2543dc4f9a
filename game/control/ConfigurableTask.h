#pragma once

#include <memory>
#include <string>

#include "engine/assets/ScriptableObject.h"
#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteAsset.h"
#include "engine/serialization/Declaration.h"

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace game {

/// A bonus task the player may choose for a level: choosing it places its world object in the level.
class ConfigurableTask : public engine::ScriptableObject {
public:
    /// Rewarded-video placement when the task is offered behind a video.
    std::string RVADString;
    /// Stored under "CurrentTask" when the player chooses this task.
    std::string SelectionID;
    /// The task's picture.
    std::shared_ptr<const engine::Sprite> DisplaySprite;
    /// What the task places in the level.
    engine::Ref<engine::Template> WorldObject;

    /// Places a copy of WorldObject at the root of the scene and gives DisplaySprite's picture to the
    /// day panel's golden effects; null (logged) without one.
    engine::GameObject* Activate(engine::Scene& scene);
    /// Deletes the stored list of claimed items of WorldObject's item-save controller, so that a task
    /// chosen again starts with nothing claimed; nothing without one. The store is not flushed.
    void ClearSaveKey() const;

    static void Declare(engine::Declaration<ConfigurableTask>& d) {
        d.Field("RVADString", &ConfigurableTask::RVADString);
        d.Field("SelectionID", &ConfigurableTask::SelectionID);
        d.Field("DisplaySprite", &ConfigurableTask::DisplaySprite);
        d.Field("WorldObject", &ConfigurableTask::WorldObject);
    }
};

} // namespace game
