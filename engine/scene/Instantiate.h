#pragma once

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

// Instantiate copies a template or a live object tree: its objects, their declared fields, and its
// references, re-mapped to the copy where they point inside the copied tree. Awake runs inside, once
// every field is set (unless the copy is inactive). Components of unregistered types are not copied.

namespace engine {

/// A copy of a template in the active scene, or under the parent keeping the template's local pose.
GameObject* Instantiate(const Template& original, Transform* parent = nullptr);
/// A copy of a template at a world position and rotation, under the parent when one is given.
GameObject* Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
/// A copy of a template at the root of the given scene.
GameObject* Instantiate(const Template& original, Scene& scene);

/// A copy of a live object at its world pose in the active scene, or under the parent keeping its local
/// pose.
GameObject* Instantiate(GameObject& original, Transform* parent = nullptr);
/// A copy of a live object at a world position and rotation, under the parent when one is given.
GameObject* Instantiate(GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
/// A copy of a live object at the root of the given scene, at the original's world pose.
GameObject* Instantiate(GameObject& original, Scene& scene);

} // namespace engine
