/*
 * Places a bonus task's world object in a scene and can erase the progress saved for it. Both
 * operations start from the WorldObject template and do nothing to the scene or the store when it
 * is unset.
 */
#include "game/control/ConfigurableTask.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Instantiate.h"
#include "engine/serialization/Types.h"
#include "game/control/WorldGameSaveController.h"
#include "game/ui/UICanvasManager.h"
#include "game/ui/WorldTaskCanvas.h"

namespace game {

engine::GameObject* ConfigurableTask::Activate(engine::Scene& scene) {
    const engine::Template* world = WorldObject.Get();
    if (world == nullptr) {
        engine::Log::Error("Bonus task '" + SelectionID + "' has no world object to place");
        return nullptr;
    }
    engine::GameObject* placed = engine::Instantiate(*world, scene);
    // The picture is optional: without a sprite, a canvas manager or the panel, the object is
    // still placed and returned.
    if (DisplaySprite) {
        if (UICanvasManager* screens = UICanvasManager::Instance()) {
            if (WorldTaskCanvas* panel = screens->GetCanvasOfType<WorldTaskCanvas>()) {
                panel->SetGoldSprite(DisplaySprite);
            }
        }
    }
    return placed;
}

void ConfigurableTask::ClearSaveKey() const {
    const engine::Template* world = WorldObject.Get();
    if (world == nullptr) {
        return;
    }
    // The key is fixed by the controller's class: a copy of the component on an object that stays off
    // tells it without waking up.
    engine::GameObject* probe = engine::GameObject::Create("SaveKeyProbe");
    probe->SetActive(false);
    // A template without a "components" list yields an empty array, so no key is deleted.
    for (const engine::Json& component : world->Root().value("components", engine::Json::array())) {
        const engine::TypeInfo* info = engine::Types::Find(component.value("type", ""));
        // Types that are unregistered or cannot be added are passed over, as they cannot supply
        // the save key.
        if (info == nullptr || info->addComponent == nullptr) {
            continue;
        }
        if (auto* save = dynamic_cast<WorldGameSaveController*>(info->addComponent(*probe))) {
            engine::Prefs::DeleteKey(save->SaveString());
            // Only the first matching controller counts; later components are not even created.
            break;
        }
    }
    // Removes the probe, along with the components added to it, before returning.
    engine::Object::DestroyImmediate(probe);
}

} // namespace game
