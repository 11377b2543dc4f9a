/*
 * Describes rigid bodies, the collider shapes and joints to the type registry.
 * RegisterPhysicsTypes passes each component's declare function to Types and registers the enums
 * for interpolation and joint type just ahead of the components they belong to. The collider
 * shapes share one base declaration, pulled in through Inherit, so a property added there appears
 * on every shape.
 */
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialization/Enums.h"
#include "engine/serialization/Types.h"
#include "engine/types/ConvexHullAsset.h"
#include "engine/types/TypeGroups.h"

namespace engine {

namespace {

void DeclareRigidbody(Declaration<Rigidbody>& d) {
    d.Property("mass", &Rigidbody::Mass, &Rigidbody::SetMass);
    d.Property("drag", &Rigidbody::Drag, &Rigidbody::SetDrag);
    d.Property("angularDrag", &Rigidbody::AngularDrag, &Rigidbody::SetAngularDrag);
    d.Property("useGravity", &Rigidbody::UseGravity, &Rigidbody::SetUseGravity);
    d.Property("isKinematic", &Rigidbody::IsKinematic, &Rigidbody::SetIsKinematic);
    d.Property("detectCollisions", &Rigidbody::DetectCollisions, &Rigidbody::SetDetectCollisions);
    d.Property("freezeHeight", &Rigidbody::FreezeHeight, &Rigidbody::SetFreezeHeight);
    d.Property("freezeTilt", &Rigidbody::FreezeTilt, &Rigidbody::SetFreezeTilt);
    d.Property("interpolation", &Rigidbody::Interpolation, &Rigidbody::SetInterpolation);
}

// Collider gets no registration of its own; this function is used only through the Inherit calls
// of the shapes below.
void DeclareCollider(Declaration<Collider>& d) {
    d.Property("isTrigger", &Collider::IsTrigger, &Collider::SetIsTrigger);
}

void DeclareBoxCollider(Declaration<BoxCollider>& d) {
    // The base properties come in first, so a box ends up with isTrigger, center and size. Without
    // this call the box could not be made a trigger from data.
    d.Inherit<Collider>(&DeclareCollider);
    d.Property("center", &BoxCollider::Center, &BoxCollider::SetCenter);
    d.Property("size", &BoxCollider::Size, &BoxCollider::SetSize);
}

void DeclareSphereCollider(Declaration<SphereCollider>& d) {
    d.Inherit<Collider>(&DeclareCollider);
    d.Property("center", &SphereCollider::Center, &SphereCollider::SetCenter);
    d.Property("radius", &SphereCollider::Radius, &SphereCollider::SetRadius);
}

void DeclareCapsuleCollider(Declaration<CapsuleCollider>& d) {
    d.Inherit<Collider>(&DeclareCollider);
    d.Property("center", &CapsuleCollider::Center, &CapsuleCollider::SetCenter);
    d.Property("radius", &CapsuleCollider::Radius, &CapsuleCollider::SetRadius);
    d.Property("height", &CapsuleCollider::Height, &CapsuleCollider::SetHeight);
    // The direction is what tells which way the height runs; the sphere has neither property
    // because its radius describes it fully.
    d.Property("direction", &CapsuleCollider::Direction, &CapsuleCollider::SetDirection);
}

void DeclareMeshCollider(Declaration<MeshCollider>& d) {
    d.Inherit<Collider>(&DeclareCollider);
    // Although the property is called a mesh, its value is a shared ConvexHull. The reader
    // declared in ConvexHullAsset.h handles it, which is why that header is included here: the
    // asset path in the data is baked to a hull, and colliders naming the same path go through the
    // same cache.
    d.Property("sharedMesh", &MeshCollider::SharedMesh, &MeshCollider::SetSharedMesh);
}

void DeclareJoint(Declaration<Joint>& d) {
    d.Property("type", &Joint::Type, &Joint::SetType);
    // A reference to another body, in contrast to the plain settings around it.
    d.Property("connectedBody", &Joint::ConnectedBody, &Joint::SetConnectedBody);
    d.Property("anchor", &Joint::Anchor, &Joint::SetAnchor);
    d.Property("axis", &Joint::Axis, &Joint::SetAxis);
    d.Property("swingLimit", &Joint::SwingLimit, &Joint::SetSwingLimit);
    d.Property("twistLimit", &Joint::TwistLimit, &Joint::SetTwistLimit);
    d.Property("breakForce", &Joint::BreakForce, &Joint::SetBreakForce);
}

} // namespace

void RegisterPhysicsTypes() {
    // The two listed strings are the accepted names for Rigidbody's interpolation property.
    Enums::Register<RigidbodyInterpolation>(
        "RigidbodyInterpolation",
        {{"None", RigidbodyInterpolation::None}, {"Interpolate", RigidbodyInterpolation::Interpolate}});
    Types::Register<Rigidbody>("Rigidbody", &DeclareRigidbody);
    Types::Register<BoxCollider>("BoxCollider", &DeclareBoxCollider);
    Types::Register<SphereCollider>("SphereCollider", &DeclareSphereCollider);
    Types::Register<CapsuleCollider>("CapsuleCollider", &DeclareCapsuleCollider);
    Types::Register<MeshCollider>("MeshCollider", &DeclareMeshCollider);
    // Both joint kinds share the single Joint component and its one property list, so the type
    // value, not the component name, tells them apart in data.
    Enums::Register<JointType>(
        "JointType", {{"PointToPoint", JointType::PointToPoint}, {"ConeTwist", JointType::ConeTwist}});
    Types::Register<Joint>("Joint", &DeclareJoint);
}

} // namespace engine
