/*
 * Builds a fresh list of game objects from the stored root transforms, in order, on each call.
 */
#include "engine/core/Scene.h"

#include "engine/core/Transform.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(roots_.size());
    for (Transform* root : roots_) {
        roots.push_back(&root->GetGameObject());
    }
    return roots;
}

} // namespace engine
