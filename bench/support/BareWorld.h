#pragma once

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace bench_support {

// A bare Bullet world with the engine's gravity and AABB settings, for the bare halves of benchmarks;
// it owns what is put into it.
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
};

} // namespace bench_support
