#pragma once

#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/math/Vector3.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// The scene's object pools, by tag: each made at creation with its size of inactive instances. A
/// spawn hands out the oldest instance that has deactivated itself, or grows the pool by one.
class ResourceManager : public engine::Singleton<ResourceManager> {
public:
    /// One pool of the editor-made list.
    struct Pool {
        /// The pool's key.
        std::string tag;
        /// What the pool holds.
        engine::Ref<engine::Template> prefab;
        /// Instances made at start.
        int size = 0;

        static void Declare(engine::Declaration<Pool>& d) {
            d.Field("tag", &Pool::tag);
            d.Field("prefab", &Pool::prefab);
            d.Field("size", &Pool::size);
        }
    };

    /// The pools, in the order they are made.
    std::vector<Pool> pools;

    /// Hands out an object of the tag's pool: activated, at the world position, under the parent when
    /// one is given (keeping that position), told OnObjectSpawn. Null (logged) for an unknown tag.
    engine::GameObject* SpawnFromPool(const std::string& tag, engine::Vector3 position,
                                      engine::Transform* parent = nullptr);
    /// Replaces the pool's instances, in use or not, by as many fresh inactive instances of another
    /// template; later growth still uses the pool's own template.
    void UpdatePool(const std::string& tag, const engine::Template& prefab);
    /// The pool's instances in queue order (empty for an unknown tag).
    std::vector<engine::GameObject*> GetObjectReferenceList(const std::string& tag) const;

    void Awake() override;

    static void Declare(engine::Declaration<ResourceManager>& d) {
        d.Field("pools", &ResourceManager::pools);
    }

private:
    engine::GameObject* MakeInstance(const engine::Template& prefab, bool intoOwnScene);

    std::unordered_map<std::string, std::deque<engine::Ref<engine::GameObject>>> poolDictionary;
    std::unordered_map<std::string, engine::Ref<engine::Template>> objectReferenceDict;
};

} // namespace game
