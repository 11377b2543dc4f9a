/*
 * Checks that component fields survive two trips: from a template file into a living object, and
 * from that object into a copy. One helper holds the expected state of the whole vehicle and runs
 * on both results, so a field that loads but is not copied fails on the second run. It also
 * compares references with objects found under the root it was given, which shows whether they
 * were redirected into the new tree. At the end a few frames run with both vehicles in the world.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/ShakeFeedbackPlayer.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConvexHull.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshCombiner.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Instantiate.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"
#include "tests/engine/types/TypesFixture.h"

namespace types_fixtures {
namespace {

using engine::GameObject;
using engine::Vector3;

// The search starts at the given root, so a check on the copy compares with the copy's own
// children and not with those of the first vehicle.
GameObject& Child(GameObject& root, const char* path) {
    engine::Transform* found = root.GetTransform().Find(path);
    EXPECT_NE(found, nullptr) << path;
    return found->GetGameObject();
}

/// Every field the vehicle template sets, and its references inside its own tree.
void ExpectVehicle(GameObject& root) {
    GameObject& pickup = Child(root, "Pickup");
    GameObject& blade = Child(root, "Blade");
    GameObject& rig = Child(root, "Rig");
    GameObject& dust = Child(root, "Dust");
    GameObject& track = Child(root, "Track");
    GameObject& walker = Child(root, "Walker");
    EXPECT_EQ(root.Layer(), 8);
    EXPECT_EQ(root.Tag(), "Player");

    auto* body = root.GetComponent<engine::Rigidbody>();
    // ASSERT returns from this helper alone. It protects the dereferences that follow, while the
    // calling test carries on with its next step.
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->Mass(), 3.0f);
    EXPECT_FLOAT_EQ(body->Drag(), 0.5f);
    EXPECT_FLOAT_EQ(body->AngularDrag(), 0.2f);
    EXPECT_FALSE(body->UseGravity());
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_TRUE(body->DetectCollisions());
    EXPECT_EQ(body->Interpolation(), engine::RigidbodyInterpolation::Interpolate);
    auto* box = root.GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Center(), Vector3(0, 0.5f, 0));
    EXPECT_EQ(box->Size(), Vector3(2, 1, 3));
    EXPECT_FALSE(box->IsTrigger());
    // The collider must have found the body on its own object; a copy still tied to the first
    // vehicle's body would fail here.
    EXPECT_EQ(box->AttachedRigidbody(), body);
    auto* sphere = pickup.GetComponent<engine::SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_TRUE(sphere->IsTrigger());
    EXPECT_EQ(sphere->Center(), Vector3(0, 1, 0));
    EXPECT_FLOAT_EQ(sphere->Radius(), 1.5f);
    // The pickup carries two colliders of different types, and each is found by its own type.
    auto* capsule = pickup.GetComponent<engine::CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_FLOAT_EQ(capsule->Radius(), 0.25f);
    EXPECT_FLOAT_EQ(capsule->Height(), 3.0f);
    EXPECT_EQ(capsule->Direction(), 2);
    auto* hull = blade.GetComponent<engine::MeshCollider>();
    ASSERT_NE(hull, nullptr);
    ASSERT_NE(hull->SharedMesh(), nullptr);
    // The collider's mesh is a hull made of points, separate from the mesh the renderer draws.
    EXPECT_EQ(hull->SharedMesh()->Points().size(), 6u);

    auto* filter = root.GetComponent<engine::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(filter->SharedMesh(), nullptr);
    EXPECT_EQ(filter->SharedMesh()->Name(), "Cube");
    auto* renderer = root.GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_EQ(renderer->SharedMaterials().size(), 2u);
    // Order matters in the material list: the first entry is recognised by its name, the second by
    // its shader.
    EXPECT_EQ(renderer->SharedMaterials()[0]->Name(), "Red");
    EXPECT_EQ(renderer->SharedMaterials()[1]->ShaderName(), "Unlit");
    EXPECT_EQ(renderer->ShadowCasting(), engine::ShadowCastingMode::TwoSided);
    auto* skinned = blade.GetComponent<engine::SkinnedMeshRenderer>();
    ASSERT_NE(skinned, nullptr);
    EXPECT_EQ(skinned->SharedMesh()->Name(), "Capsule");
    ASSERT_EQ(skinned->Bones().size(), 2u);
    // Bones are references to objects in the same tree, kept in order. In the copy they must point
    // to the copy's transforms, or its skin would follow the first vehicle.
    EXPECT_EQ(skinned->Bones()[0].Get(), &root.GetTransform());
    EXPECT_EQ(skinned->Bones()[1].Get(), &blade.GetTransform());
    EXPECT_TRUE(skinned->UpdateWhenOffscreen());
    auto* sprite = dust.GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->GetSprite(), nullptr);
    EXPECT_EQ(sprite->GetSprite()->name, "Coin");
    EXPECT_EQ(sprite->GetColor(), engine::Color(0, 1, 0, 1));
    auto* trail = dust.GetComponent<engine::TrailRenderer>();
    ASSERT_NE(trail, nullptr);
    EXPECT_FLOAT_EQ(trail->Time(), 0.75f);
    EXPECT_FALSE(trail->Emitting());
    // Only its presence is checked here, as no value is read from it.
    EXPECT_NE(walker.GetComponent<engine::MeshCombiner>(), nullptr);

    auto* animator = root.GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->Controller(), nullptr);
    EXPECT_EQ(animator->Controller()->Name(), "Driver");
    // The parameter is read through the animator, so this needs the controller to be loaded as
    // well as the value applied.
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.5f);
    EXPECT_TRUE(animator->ApplyRootMotion());
    auto* audio = root.GetComponent<engine::AudioSource>();
    ASSERT_NE(audio, nullptr);
    // The component is switched off, yet the checks below expect its clip and settings to be
    // filled in all the same.
    EXPECT_FALSE(audio->Enabled());
    ASSERT_NE(audio->Clip(), nullptr);
    EXPECT_FLOAT_EQ(audio->Clip()->Length(), 0.5f);
    EXPECT_TRUE(audio->Loop());
    EXPECT_FLOAT_EQ(audio->Volume(), 0.5f);
    EXPECT_FLOAT_EQ(audio->Pitch(), 1.5f);
    EXPECT_TRUE(audio->Mute());
    auto* particles = dust.GetComponent<engine::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    EXPECT_FLOAT_EQ(particles->Duration(), 2.0f);
    EXPECT_FALSE(particles->Loop());
    EXPECT_FLOAT_EQ(particles->StartLifetime(), 1.5f);
    EXPECT_FLOAT_EQ(particles->StartSize(), 0.3f);
    EXPECT_FLOAT_EQ(particles->RateOverTime(), 4.0f);
    EXPECT_EQ(particles->MaxParticles(), 50);
    ASSERT_EQ(particles->Bursts().size(), 1u);
    EXPECT_FLOAT_EQ(particles->Bursts()[0].time, 0.5f);
    EXPECT_EQ(particles->Bursts()[0].count, 7);
    EXPECT_FALSE(particles->PlayOnAwake());
    // With play on awake off, instantiating must not start the system, although it has a rate and
    // a burst to emit.
    EXPECT_FALSE(particles->IsPlaying());

    auto* virtualCamera = rig.GetComponent<engine::VirtualCamera>();
    ASSERT_NE(virtualCamera, nullptr);
    EXPECT_EQ(virtualCamera->Priority(), 20);
    // Two different targets, the root and the blade, would reveal a mix-up between following and
    // looking.
    EXPECT_EQ(virtualCamera->Follow(), &root.GetTransform());
    EXPECT_EQ(virtualCamera->LookAt(), &blade.GetTransform());
    EXPECT_EQ(virtualCamera->FollowOffset(), Vector3(0, 10, -6));
    EXPECT_FLOAT_EQ(virtualCamera->FieldOfView(), 40.0f);
    auto* camera = rig.GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    // The real camera keeps its own 50 although the virtual camera on the same object asks for 40:
    // the brain is set to manual updates, and this test has run no frame yet.
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 50.0f);
    EXPECT_FLOAT_EQ(camera->NearClipPlane(), 0.5f);
    EXPECT_FLOAT_EQ(camera->FarClipPlane(), 300.0f);
    auto* brain = rig.GetComponent<engine::CameraBrain>();
    ASSERT_NE(brain, nullptr);
    EXPECT_EQ(brain->DefaultBlend().style, engine::CameraBlendStyle::Cut);
    // The blend time is read even though the style is a cut, so the two fields are stored
    // independently.
    EXPECT_FLOAT_EQ(brain->DefaultBlend().time, 0.5f);
    EXPECT_EQ(brain->UpdateMethod(), engine::CameraUpdateMethod::Manual);
    auto* shake = rig.GetComponent<engine::ShakeFeedbackPlayer>();
    ASSERT_NE(shake, nullptr);
    EXPECT_FLOAT_EQ(shake->Amplitude(), 0.4f);
    EXPECT_FLOAT_EQ(shake->Duration(), 0.6f);

    auto* spline = track.GetComponent<engine::Spline>();
    ASSERT_NE(spline, nullptr);
    // Points are compared in the spline's own space, so the check holds wherever the vehicle is
    // placed.
    EXPECT_EQ(spline->GetPoints(engine::Space::Self),
              (std::vector<Vector3>{{0, 0, 0}, {0, 0, 4}, {4, 0, 4}}));
    EXPECT_EQ(spline->Type(), engine::CurveType::Linear);
    EXPECT_EQ(spline->SampleRate(), 3);
    // With straight segments the length is the plain sum of the two sides, 4 + 4.
    EXPECT_FLOAT_EQ(spline->Length(), 8.0f);
    auto* follower = walker.GetComponent<engine::SplineFollower>();
    ASSERT_NE(follower, nullptr);
    EXPECT_EQ(follower->GetSpline(), spline);
    EXPECT_FLOAT_EQ(follower->FollowSpeed(), 2.0f);
    // Following is off here, and below the agent is stopped with its position and rotation updates
    // off, so neither moves the walker.
    EXPECT_FALSE(follower->Follow());
    auto* agent = walker.GetComponent<engine::NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_FLOAT_EQ(agent->Speed(), 5.0f);
    EXPECT_FLOAT_EQ(agent->Acceleration(), 9.0f);
    EXPECT_FLOAT_EQ(agent->AngularSpeed(), 200.0f);
    EXPECT_FLOAT_EQ(agent->StoppingDistance(), 0.5f);
    EXPECT_FALSE(agent->UpdatePosition());
    EXPECT_FALSE(agent->UpdateRotation());
    EXPECT_TRUE(agent->IsStopped());
}

TEST_F(TypesTest, EngineComponentsRoundTripThroughATemplateAndInstantiate) {
    // The template supplies the first vehicle. The copy further down is made from that living
    // object, which exercises a different source for the same values.
    auto* vehicle = engine::Assets::Load<engine::Template>("templates/Vehicle");
    ASSERT_NE(vehicle, nullptr);
    GameObject* made = engine::Instantiate(*vehicle, Vector3(5, 0, 0), engine::Quaternion::Identity());
    ASSERT_NE(made, nullptr);
    ExpectVehicle(*made);
    // The streamed message is evaluated only when the check fails, which is when the log has a
    // first line to show.
    EXPECT_EQ(log.Lines().size(), 0u) << log.Lines()[0].text;

    // The copy is placed on the other side of the origin, 10 units from the first, so the position
    // checks at the end can tell the two apart.
    GameObject* copy = engine::Instantiate(*made, Vector3(-5, 0, 0), engine::Quaternion::Identity());
    ASSERT_NE(copy, nullptr);
    ExpectVehicle(*copy);
    EXPECT_EQ(log.Lines().size(), 0u) << log.Lines()[0].text;
    // Shared assets stay shared; the copy's body and colliders are its own and take part in the world.
    EXPECT_EQ(copy->GetComponent<engine::MeshRenderer>()->SharedMaterials()[0],
              made->GetComponent<engine::MeshRenderer>()->SharedMaterials()[0]);
    // Materials are the same instance in both vehicles, but a shared body would make them move as
    // one.
    EXPECT_NE(copy->GetComponent<engine::Rigidbody>(), made->GetComponent<engine::Rigidbody>());
    // The bodies are kinematic and use no gravity, so three frames must leave both roots exactly
    // where they were placed; that is why the positions are compared without a tolerance.
    RunFrames(3);
    EXPECT_EQ(copy->GetTransform().Position(), Vector3(-5, 0, 0));
    EXPECT_EQ(made->GetTransform().Position(), Vector3(5, 0, 0));
}

} // namespace
} // namespace types_fixtures
