/*
 * Keeps local position, rotation and scale as the source of truth and derives the world pose from
 * them on demand. A local change marks the transform and everything below it dirty; the next read
 * of the matrix or world rotation rebuilds the cache, parents first. World setters convert into
 * the parent's space and end in the local setters. The hierarchy is stored twice, as parent_ and
 * as an entry in the parent's children_ or the scene's roots_, and SetParent keeps both in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Divides per axis and gives 0 where the divisor is 0, so a flattened axis yields no infinity: (6,
// 4, 5) by (2, 0, 5) is (3, 0, 1).
Vector3 Divide(const Vector3& a, const Vector3& b) {
    return Vector3(b.x != 0.0f ? a.x / b.x : 0.0f, b.y != 0.0f ? a.y / b.y : 0.0f,
                   b.z != 0.0f ? a.z / b.z : 0.0f);
}

} // namespace

// Walks the whole subtree even where it is already dirty, because poseVersion_ must grow on every
// change and watchers below must be noticed each time.
void Transform::MarkDirty() {
    dirty_ = true;
    ++poseVersion_;
    if (watchers_ > 0) {
        if (Engine* engine = Engine::Current()) {
            engine->NoticeChange(GetGameObject());
        }
    }
    for (Transform* child : children_) {
        child->MarkDirty();
    }
}

void Transform::UpdateCache() const {
    if (!dirty_) {
        return;
    }
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    // The parent's getters refresh its own cache first, so the rebuild climbs as far as the
    // nearest clean ancestor.
    if (parent_ != nullptr) {
        localToWorld_ = parent_->LocalToWorldMatrix() * local;
        worldRotation_ = parent_->Rotation() * localRotation_;
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

void Transform::SetLocalPosition(const Vector3& position) {
    localPosition_ = position;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    // Normalised on every write, so repeated small turns do not let rounding errors build up in
    // the length.
    localRotation_ = rotation.Normalized();
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& scale) {
    localScale_ = scale;
    MarkDirty();
}

Vector3 Transform::LocalEulerAngles() const {
    return localRotation_.EulerAngles();
}

void Transform::SetLocalEulerAngles(const Vector3& angles) {
    SetLocalRotation(Quaternion::Euler(angles));
}

Vector3 Transform::Position() const {
    if (parent_ == nullptr) {
        return localPosition_;
    }
    return parent_->TransformPoint(localPosition_);
}

void Transform::SetPosition(const Vector3& position) {
    SetLocalPosition(parent_ != nullptr ? parent_->InverseTransformPoint(position) : position);
}

Quaternion Transform::Rotation() const {
    UpdateCache();
    return worldRotation_;
}

void Transform::SetRotation(const Quaternion& rotation) {
    // World rotation is parent times local, so the parent's inverse goes on the left to get the
    // local part.
    SetLocalRotation(parent_ != nullptr ? Quaternion::Inverse(parent_->Rotation()) * rotation : rotation);
}

Vector3 Transform::EulerAngles() const {
    return Rotation().EulerAngles();
}

void Transform::SetEulerAngles(const Vector3& angles) {
    SetRotation(Quaternion::Euler(angles));
}

// The order of the two does not matter, as each is converted through the parent alone. The subtree
// is marked dirty twice.
void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::LossyScale() const {
    if (parent_ == nullptr) {
        return localScale_;
    }
    return Vector3::Scale(parent_->LossyScale(), localScale_);
}

Vector3 Transform::Forward() const {
    return Rotation() * Vector3::Forward();
}

void Transform::SetForward(const Vector3& direction) {
    SetRotation(Quaternion::LookRotation(direction));
}

Vector3 Transform::Right() const {
    return Rotation() * Vector3::Right();
}

Vector3 Transform::Up() const {
    return Rotation() * Vector3::Up();
}

const Matrix4x4& Transform::LocalToWorldMatrix() const {
    UpdateCache();
    return localToWorld_;
}

Matrix4x4 Transform::WorldToLocalMatrix() const {
    return LocalToWorldMatrix().Inverse();
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    return LocalToWorldMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    // Undoes translation, then rotation, then scale. With position (10, 0, 0), no rotation and
    // scale 2, the world point (14, 0, 0) gives 4 / 2 = 2 on x.
    const Vector3 local = Quaternion::Inverse(Rotation()) * (point - Position());
    return Divide(local, LossyScale());
}

Vector3 Transform::TransformDirection(const Vector3& direction) const {
    return Rotation() * direction;
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return Quaternion::Inverse(Rotation()) * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
    return LocalToWorldMatrix().MultiplyVector(vector);
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    return Divide(Quaternion::Inverse(Rotation()) * vector, LossyScale());
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    // Own axes are turned but not scaled, so the distance moved in the world is the length given.
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulerAngles, Space relativeTo) {
    const Quaternion turn = Quaternion::Euler(eulerAngles);
    // A turn multiplied on the right acts about the object's own axes, one on the left about the
    // world's.
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * Rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    const Quaternion turn = Quaternion::AngleAxis(angle, axis);
    // Swings the offset from the point: at (3, 0, 0), half a turn about y around (1, 0, 0) takes
    // the offset 2 to -2 and ends at (-1, 0, 0).
    SetPosition(point + turn * (Position() - point));
    SetRotation(turn * Rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 direction = target - Position();
    // A target at the object's own position gives no direction, so the rotation is kept.
    if (direction.SqrMagnitude() > 0.0f) {
        SetRotation(Quaternion::LookRotation(direction, worldUp));
    }
}

// The list that holds this transform, chosen by parent_. A root needs its object's scene_ to be
// set.
std::vector<Transform*>& Transform::SiblingList() const {
    if (parent_ != nullptr) {
        return parent_->children_;
    }
    return GetGameObject().scene_->roots_;
}

void Transform::SetSceneOfSubtree(Scene* scene) {
    GetGameObject().scene_ = scene;
    for (Transform* child : children_) {
        child->SetSceneOfSubtree(scene);
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return;
    }
    // IsChildOf also counts the transform itself, so this one test stops both self-parenting and
    // longer loops, which would make the walks up and down the hierarchy endless.
    if (parent != nullptr && parent->IsChildOf(this)) {
        Log::Error("SetParent: '" + Name() + "' cannot become a child of itself or of its own child");
        return;
    }
    GameObject& object = GetGameObject();
    if (object.destroying_ || (parent != nullptr && parent->GetGameObject().destroying_)) {
        return;
    }
    // The world pose must be read before parent_ changes, since it is worked out through the old
    // parent.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = LossyScale();

    // Must come before parent_ is changed, because SiblingList uses it to find the old list.
    std::erase(SiblingList(), this);
    if (parent_ != nullptr) {
        ++parent_->childrenVersion_;
    }
    parent_ = parent;
    if (parent != nullptr) {
        parent->children_.push_back(this);
        ++parent->childrenVersion_;
        // Children always share their parent's scene, so the whole subtree moves along. An object
        // that loses its parent stays in its current scene.
        if (parent->GetGameObject().scene_ != object.scene_) {
            SetSceneOfSubtree(parent->GetGameObject().scene_);
        }
    } else {
        object.scene_->roots_.push_back(this);
    }

    // Written to the fields directly so that the subtree is marked once, below. A world scale of 6
    // under a parent of scale 2 becomes a local scale of 3.
    if (worldPositionStays) {
        if (parent != nullptr) {
            localPosition_ = parent->InverseTransformPoint(position);
            localRotation_ = (Quaternion::Inverse(parent->Rotation()) * rotation).Normalized();
            localScale_ = Divide(scale, parent->LossyScale());
        } else {
            localPosition_ = position;
            localRotation_ = rotation;
            localScale_ = scale;
        }
    }
    // Needed even when the local values are kept, as the new parent gives them another world pose.
    MarkDirty();
    if (Engine* engine = Engine::Current()) {
        engine->RefreshActive(object);
    }
}

Transform* Transform::Root() {
    Transform* root = this;
    while (root->parent_ != nullptr) {
        root = root->parent_;
    }
    return root;
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == other) {
            return true;
        }
    }
    return false;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) {
        Log::Error("Transform child out of bounds");
        return nullptr;
    }
    return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->Name() == head) {
            if (slash == std::string_view::npos) {
                return child;
            }
            // When the rest of the path is not found here, the search goes on to later siblings of
            // the same name.
            if (Transform* found = child->Find(path.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>& siblings = SiblingList();
    auto at = std::find(siblings.begin(), siblings.end(), this);
    return at == siblings.end() ? 0 : static_cast<int>(at - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    std::vector<Transform*>& siblings = SiblingList();
    // Removed first, so the index counts places among the others: moving A to 1 in A, B, C gives
    // B, A, C.
    std::erase(siblings, this);
    const int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + clamped, this);
    if (parent_ != nullptr) {
        ++parent_->childrenVersion_;
    }
}

void Transform::SetAsLastSibling() {
    // The size still includes this transform, so it is one too high after the removal and gets
    // clamped to the end.
    SetSiblingIndex(static_cast<int>(SiblingList().size()));
}

void Transform::DetachChildren() {
    // Iterates over a copy, because SetParent erases each child from children_.
    std::vector<Transform*> children = children_;
    for (Transform* child : children) {
        child->SetParent(nullptr, true);
    }
}

} // namespace engine
