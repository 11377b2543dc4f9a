#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace physics_test {

/// The events without repeated stays: "CollisionStay x" appears once per run.
inline std::vector<std::string> Compact(const std::vector<std::string>& events) {
    std::vector<std::string> out;
    for (const std::string& e : events) {
        if (out.empty() || out.back() != e || e.find("Stay") == std::string::npos) {
            out.push_back(e);
        }
    }
    return out;
}

/// Writes every contact and trigger callback it gets as "<Callback> <other object>".
class Recorder : public engine::Behaviour {
public:
    void OnCollisionEnter(const engine::Collision& c) override { Add("CollisionEnter", c.GetGameObject()); }
    void OnCollisionStay(const engine::Collision& c) override { Add("CollisionStay", c.GetGameObject()); }
    void OnCollisionExit(const engine::Collision& c) override { Add("CollisionExit", c.GetGameObject()); }
    void OnTriggerEnter(engine::Collider& c) override { Add("TriggerEnter", c.GetGameObject()); }
    void OnTriggerStay(engine::Collider& c) override { Add("TriggerStay", c.GetGameObject()); }
    void OnTriggerExit(engine::Collider& c) override { Add("TriggerExit", c.GetGameObject()); }

    /// The events without repeated stays: "CollisionStay x" appears once per run.
    std::vector<std::string> Compact() const { return physics_test::Compact(*out); }

    std::vector<std::string> events;
    /// Where events go; a test that destroys the recorder points it at its own list.
    std::vector<std::string>* out = &events;

private:
    void Add(const char* what, const engine::GameObject& other) {
        out->push_back(std::string(what) + " " + other.Name());
    }
};

/// A box object at a position, static unless it gets a body.
inline engine::BoxCollider* Box(const std::string& name, engine::Vector3 position,
                                engine::Vector3 size = engine::Vector3::One(), bool body = false,
                                int layer = 0) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->SetLayer(layer);
    object->GetTransform().SetPosition(position);
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    if (body) {
        object->AddComponent<engine::Rigidbody>();
    }
    return box;
}

/// A dynamic sphere of radius 0.5.
inline engine::Rigidbody* Ball(const std::string& name, engine::Vector3 position, int layer = 0) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->SetLayer(layer);
    object->GetTransform().SetPosition(position);
    object->AddComponent<engine::SphereCollider>();
    return object->AddComponent<engine::Rigidbody>();
}

/// A 20 x 1 x 20 ground whose top is at height 0.
inline engine::BoxCollider* Ground(int layer = 0) {
    return Box("ground", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f}, false, layer);
}

} // namespace physics_test
