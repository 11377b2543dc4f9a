/*
 * Keeps one queue of instances per tag and reuses the front one once it is inactive. Awake fills
 * the queues; SpawnFromPool takes from the front and puts the object it hands out at the back, so
 * the front is the one that has waited longest. Nothing is called to return an object: its being
 * inactive is the signal, read at the next spawn.
 */
#include "game/control/resources/ResourceManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"
#include "game/control/resources/IPooledObject.h"

namespace game {

void ResourceManager::Awake() {
    if (!CreateSingleton()) {
        return;
    }
    poolDictionary.clear();
    objectReferenceDict.clear();
    for (const Pool& pool : pools) {
        std::deque<engine::Ref<engine::GameObject>> queue;
        if (const engine::Template* prefab = pool.prefab.Get()) {
            for (int i = 0; i < pool.size; ++i) {
                if (engine::GameObject* made = MakeInstance(*prefab, true)) {
                    // Inactive marks the instance as free for SpawnFromPool.
                    made->SetActive(false);
                    queue.emplace_back(made);
                }
            }
        }
        poolDictionary[pool.tag] = std::move(queue);
        objectReferenceDict[pool.tag] = pool.prefab;
    }
}

engine::GameObject* ResourceManager::MakeInstance(const engine::Template& prefab, bool intoOwnScene) {
    engine::Scene* scene = GetGameObject().GetScene();
    return intoOwnScene && scene != nullptr ? engine::Instantiate(prefab, *scene)
                                            : engine::Instantiate(prefab);
}

engine::GameObject* ResourceManager::SpawnFromPool(const std::string& tag, engine::Vector3 position,
                                                   engine::Transform* parent) {
    auto found = poolDictionary.find(tag);
    if (found == poolDictionary.end()) {
        engine::Log::Info("Pool does not exist " + tag);
        return nullptr;
    }
    std::deque<engine::Ref<engine::GameObject>>& queue = found->second;
    // Drops references whose objects are gone, so that the front can be dereferenced below.
    while (!queue.empty() && queue.front().Get() == nullptr) {
        queue.pop_front();
    }
    engine::GameObject* spawned = nullptr;
    // The front alone decides: with A active and B inactive behind it, a new C is made and the
    // queue becomes A, B, C.
    if (queue.empty() || queue.front()->ActiveSelf()) {
        const engine::Template* prefab = objectReferenceDict[tag].Get();
        spawned = prefab != nullptr ? MakeInstance(*prefab, true) : nullptr;
        if (spawned == nullptr) {
            return nullptr;
        }
    } else {
        spawned = queue.front().Get();
        queue.pop_front();
    }
    spawned->SetActive(true);
    spawned->GetTransform().SetPosition(position);
    if (parent != nullptr) {
        spawned->GetTransform().SetParent(parent, true);
    }
    // Told last, so that the callback finds the object active, placed and parented.
    if (auto* pooled = spawned->GetComponent<IPooledObject>()) {
        pooled->OnObjectSpawn();
    }
    queue.emplace_back(spawned);
    return spawned;
}

void ResourceManager::UpdatePool(const std::string& tag, const engine::Template& prefab) {
    auto found = poolDictionary.find(tag);
    if (found == poolDictionary.end()) {
        engine::Log::Info("Pool does not exist " + tag);
        return;
    }
    // Taken before the queue is replaced and includes entries whose object is gone: five entries,
    // two of them dead, give five new instances.
    const std::size_t count = found->second.size();
    for (const engine::Ref<engine::GameObject>& old : found->second) {
        if (engine::GameObject* object = old.Get()) {
            engine::Object::Destroy(object);
        }
    }
    std::deque<engine::Ref<engine::GameObject>> fresh;
    for (std::size_t i = 0; i < count; ++i) {
        if (engine::GameObject* made = MakeInstance(prefab, false)) {
            made->SetActive(false);
            fresh.emplace_back(made);
        }
    }
    found->second = std::move(fresh);
}

std::vector<engine::GameObject*> ResourceManager::GetObjectReferenceList(const std::string& tag) const {
    std::vector<engine::GameObject*> list;
    auto found = poolDictionary.find(tag);
    if (found != poolDictionary.end()) {
        for (const engine::Ref<engine::GameObject>& item : found->second) {
            // An entry whose object is gone comes out as null, so callers have to check each
            // pointer.
            list.push_back(item.Get());
        }
    }
    return list;
}

} // namespace game
