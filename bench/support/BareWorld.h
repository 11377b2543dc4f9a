#pragma once

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace bench_support {

// The settings the engine's world uses (its world also sets Bullet's global deactivation time, so the
// engine's scene runs first), so that the comparison measures the engine's own work.
struct BareWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btRigidBody*> bodies;

    BareWorld() {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
    }
    ~BareWorld() {
        for (auto& object : objects) {
            world.removeCollisionObject(object.get());
        }
    }
    btBoxShape* Box(btVector3 size) {
        auto shape = std::make_unique<btBoxShape>(size * 0.5f);
        btBoxShape* raw = shape.get();
        shapes.push_back(std::move(shape));
        return raw;
    }
    void Static(btCollisionShape* shape, btVector3 position) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape);
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), position));
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        object->forceActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(object.get());
        objects.push_back(std::move(object));
    }
    btRigidBody* Dynamic(btCollisionShape* shape, btVector3 position) {
        btVector3 inertia;
        shape->calculateLocalInertia(1.0f, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape, inertia);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), position);
        info.m_angularDamping = 0.05f;
        auto body = std::make_unique<btRigidBody>(info);
        body->setSleepingThresholds(0.15f, 0.15f);
        btRigidBody* raw = body.get();
        world.addRigidBody(raw);
        bodies.push_back(raw);
        objects.push_back(std::move(body));
        return raw;
    }
};

} // namespace bench_support
