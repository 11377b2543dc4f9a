/*
 * Copies object trees from a template or from a live object. The public overloads pack their
 * arguments into a Placement for FromTemplate or FromObject, which settle the target scene first.
 * Both keep one order: build the tree with its root switched off, place it, fill in the declared
 * fields, then switch the root on. Templates get this from ObjectReader's Create and Finish, live
 * objects from CopyObjects and a CopyContext that pairs originals with copies.
 */
#include "engine/scene/Instantiate.h"

#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/ObjectReader.h"
#include "engine/serialization/Types.h"

namespace engine {

namespace {

// Where a copy goes. With neither parent nor scene set it lands in the active scene; position and
// rotation count only while posed is true.
struct Placement {
    Transform* parent = nullptr;
    Scene* scene = nullptr;
    bool posed = false;
    Vector3 position;
    Quaternion rotation;
};

Placement Under(Transform* parent) {
    Placement placement;
    placement.parent = parent;
    return placement;
}

Placement At(const Vector3& position, const Quaternion& rotation, Transform* parent) {
    Placement placement;
    placement.parent = parent;
    placement.posed = true;
    placement.position = position;
    placement.rotation = rotation;
    return placement;
}

Placement In(Scene& scene) {
    Placement placement;
    placement.scene = &scene;
    return placement;
}

// A parent decides the scene by itself. Null, already logged, means there is no current engine.
Scene* TargetScene(const Placement& placement) {
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        Log::Error("Instantiate called without an engine");
        return nullptr;
    }
    if (placement.parent != nullptr) {
        return placement.parent->GetGameObject().GetScene();
    }
    return placement.scene != nullptr ? placement.scene : &engine->ActiveScene();
}

GameObject* FromTemplate(const Template& original, const Placement& placement) {
    Scene* scene = TargetScene(placement);
    if (scene == nullptr) {
        return nullptr;
    }
    ObjectReader reader(original.Path() + ".json");
    GameObject* root = reader.Create(original.Root(), *scene, placement.parent);
    // The pose is set between Create and Finish, so Awake already finds the object in its place.
    // It is a world pose, so it has to follow the parenting done in Create.
    if (root != nullptr && placement.posed) {
        root->GetTransform().SetPositionAndRotation(placement.position, placement.rotation);
    }
    reader.Finish();
    return root;
}

/// Makes the copy's objects and components, recording each pair; the root starts switched off.
GameObject* CopyObjects(GameObject& original, Scene& scene, Transform* parent, CopyContext& copies,
                        std::vector<std::pair<Component*, Component*>>& components) {
    GameObject* made = GameObject::Create(original.Name(), &scene);
    if (parent == nullptr) {
        made->SetActive(false);
    } else {
        // Children hang below the switched-off root before they get their own active flag or
        // components, so that flag cannot start them early.
        made->GetTransform().SetParent(parent, false);
        made->SetActive(original.ActiveSelf());
    }
    made->SetTag(original.Tag());
    made->SetLayer(original.Layer());
    const Transform& from = original.GetTransform();
    Transform& to = made->GetTransform();
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    copies.Map(&original, made);
    copies.Map(&from, &to);
    for (Component* component : original.Components()) {
        if (component == &from) {
            continue;
        }
        const TypeInfo* info = Types::Of(*component);
        if (info == nullptr || info->addComponent == nullptr) {
            Log::Error("Instantiate: a component of '" + original.Name() +
                       "' is of an unregistered type and is not copied");
            continue;
        }
        Component* copy = info->addComponent(*made);
        if (auto* behaviour = dynamic_cast<Behaviour*>(copy)) {
            behaviour->SetEnabled(component->Enabled());
        }
        copies.Map(component, copy);
        components.emplace_back(component, copy);
    }
    // A copy of the list: the copy must not see children added while it is made.
    const std::vector<Transform*> children = from.Children();
    for (Transform* child : children) {
        CopyObjects(child->GetGameObject(), scene, &to, copies, components);
    }
    return made;
}

GameObject* FromObject(GameObject& original, const Placement& placement) {
    Scene* scene = TargetScene(placement);
    if (scene == nullptr || !original.IsAlive()) {
        return nullptr;
    }
    CopyContext copies;
    std::vector<std::pair<Component*, Component*>> components;
    // No parent is passed even when the placement has one: CopyObjects takes a null parent as the
    // mark of the root, which it leaves switched off.
    GameObject* root = CopyObjects(original, *scene, nullptr, copies, components);
    Transform& transform = root->GetTransform();
    if (placement.parent != nullptr) {
        // The local pose stays: a root at local x 2 under an unrotated, unscaled parent at x 10
        // ends up at world x 12.
        transform.SetParent(placement.parent, false);
    } else {
        transform.SetPositionAndRotation(original.GetTransform().Position(),
                                         original.GetTransform().Rotation());
    }
    if (placement.posed) {
        transform.SetPositionAndRotation(placement.position, placement.rotation);
    }
    // Fields wait until the whole tree is mapped, since a reference may point to an object copied
    // later. Types::Of cannot be null here, because CopyObjects lists components of registered
    // types only.
    for (auto& [from, to] : components) {
        CopyDeclaredFields(*Types::Of(*from), *from, *to, copies);
    }
    // Must stay last, as switching the root on is what lets Awake run. An original that is
    // switched off gives a copy that stays off.
    root->SetActive(original.ActiveSelf());
    return root;
}

} // namespace

GameObject* Instantiate(const Template& original, Transform* parent) {
    return FromTemplate(original, Under(parent));
}

GameObject* Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return FromTemplate(original, At(position, rotation, parent));
}

GameObject* Instantiate(const Template& original, Scene& scene) {
    return FromTemplate(original, In(scene));
}

GameObject* Instantiate(GameObject& original, Transform* parent) {
    return FromObject(original, Under(parent));
}

GameObject* Instantiate(GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return FromObject(original, At(position, rotation, parent));
}

GameObject* Instantiate(GameObject& original, Scene& scene) {
    return FromObject(original, In(scene));
}

} // namespace engine
