/*
 * Turns Bullet's contact manifolds into enter, stay and exit callbacks on components. ScanContacts
 * gathers touching points into one run per collider pair, compares the runs with tracked_ and
 * fills events_; Deliver then passes an event to both sides through DeliverSide. EndContacts works
 * between scans, dropping a collider's pairs and delivering their exits at once. tracked_ must
 * stay sorted by key, since both the comparison and IsTracked rely on it. Events refer to points_
 * by index, so they hold only until the next scan.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsFilter.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Surfaces closer than this count as touching.
constexpr float kContactOffset = 0.01f;
bool TakesContacts(const GameObject& object) {
    return (object.ComponentCallbacks() & kContactCallbacks) != 0;
}

// The lower id fills the high half, so ids 2 and 7 give 0x200000007. The caller must order the
// ids, or one pair would have two keys.
std::uint64_t PairKey(std::uint32_t lowerId, std::uint32_t higherId) {
    return (static_cast<std::uint64_t>(lowerId) << 32) | higherId;
}

// An exception from one component is logged and goes no further, so the remaining components still
// get their callback.
template <typename F>
void Guarded(F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::Exception("unknown exception in a physics callback");
    }
}

} // namespace

// ---- contacts -------------------------------------------------------------------------------------

void PhysicsWorld::RefreshListening(PhysicsProxy& proxy) {
    // Looks at the collider's object, then the body's, then the solids', and stops at the first
    // that listens. ScanContacts skips a manifold when neither side listens, so a flag left
    // wrongly false loses events.
    proxy.listens = false;
    if (proxy.collider != nullptr) {
        proxy.listens = TakesContacts(proxy.collider->GetGameObject());
    }
    if (proxy.body == nullptr || proxy.listens) {
        return;
    }
    proxy.listens = TakesContacts(proxy.body->GetGameObject());
    // A body's own collision object holds its solids, which may sit on child objects.
    if (proxy.collider == nullptr && !proxy.listens) {
        proxy.listens =
            std::any_of(proxy.body->solids_.begin(), proxy.body->solids_.end(),
                        [](const Collider* solid) { return TakesContacts(solid->GetGameObject()); });
    }
}

// The colliders' proxies are refreshed too, because DeliverSide also sends a collider's events to
// its body's object.
void PhysicsWorld::RefreshListening(Rigidbody& body) {
    RefreshListening(body.proxy_);
    for (Collider* collider : body.colliders_) {
        RefreshListening(collider->proxy_);
    }
}

// An object made for one collider answers directly; a body's object needs the child index to pick
// the solid that was hit. The result can be null, so callers must check it.
Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) const {
    const PhysicsProxy* proxy = ProxyOf(object);
    if (proxy == nullptr) {
        return nullptr;
    }
    if (proxy->collider != nullptr) {
        return proxy->collider;
    }
    return proxy->body != nullptr ? proxy->body->SolidAt(childIndex) : nullptr;
}

// A collider without a body never counts as awake, so a box resting on a static floor is asleep as
// soon as the box is. A body outside the world counts the same way, which is why ScanContacts also
// asks PairAllowed.
bool PhysicsWorld::PairAsleep(const TrackedPair& pair) const {
    auto awake = [](const Collider* c) {
        return c->body_ != nullptr && c->body_->inBullet_ && c->body_->body_->isActive();
    };
    return !awake(pair.a) && !awake(pair.b);
}

// Tells whether a pair without fresh points may still count as touching: both sides must be in the
// world and their proxies must still meet. A collider without its own object is judged by its
// body, which must then exist.
bool PhysicsWorld::PairAllowed(const TrackedPair& pair) const {
    auto proxy = [](const Collider* c) -> const PhysicsProxy& {
        return c->NeedsOwnObject() ? c->proxy_ : c->body_->proxy_;
    };
    const bool present = (pair.a->NeedsOwnObject() ? pair.a->inBullet_ : pair.a->body_->inBullet_) &&
                         (pair.b->NeedsOwnObject() ? pair.b->inBullet_ : pair.b->body_->inBullet_);
    return present && Meet(proxy(pair.a), proxy(pair.b));
}

// The trigger flag and both pointers must match as well as the key, so a contact that changed kind
// is not taken for the old one. The pointers are only compared, never followed.
bool PhysicsWorld::IsTracked(const TrackedPair& pair) const {
    auto it = std::lower_bound(tracked_.begin(), tracked_.end(), pair.key,
                               [](const TrackedPair& p, std::uint64_t key) { return p.key < key; });
    return it != tracked_.end() && it->key == pair.key && it->a == pair.a && it->b == pair.b &&
           it->trigger == pair.trigger;
}

void PhysicsWorld::ScanContacts() {
    points_.clear();
    runs_.clear();
    endedSinceScan_ = false;
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
        // Skipping unheard manifolds here keeps the sort and the comparison below small.
        if (manifold->getNumContacts() == 0 ||
            !(ProxyOf(manifold->getBody0())->listens || ProxyOf(manifold->getBody1())->listens)) {
            continue;
        }
        for (int j = 0; j < manifold->getNumContacts(); ++j) {
            const btManifoldPoint& p = manifold->getContactPoint(j);
            // Bullet keeps points for a while after surfaces separate. Distance is negative when
            // they overlap, so -0.02 and 0.005 count as touching and 0.02 does not.
            if (p.getDistance() > kContactOffset) {
                continue;
            }
            Collider* a = ColliderOf(manifold->getBody0(), p.m_index0);
            Collider* b = ColliderOf(manifold->getBody1(), p.m_index1);
            if (a == nullptr || b == nullptr || a == b) {
                continue;
            }
            // Bullet's normal points from the second body to the first. When the swap puts the
            // lower id in a, as with ids 9 and 4, the normal is negated so that it still points
            // towards a.
            Vector3 normal = FromBt(p.m_normalWorldOnB);
            if (a->id_ > b->id_) {
                std::swap(a, b);
                normal = -normal;
            }
            const std::uint64_t key = PairKey(a->id_, b->id_);
            const int index = static_cast<int>(points_.size());
            // A manifold's points mostly belong to one pair: they extend its run.
            if (runs_.empty() || runs_.back().pair.key != key ||
                runs_.back().firstPoint + runs_.back().pointCount != index) {
                runs_.push_back({{key, a, b, a->trigger_ || b->trigger_}, index, 0});
            }
            ++runs_.back().pointCount;
            // The stored point lies midway between the two surfaces.
            points_.push_back({FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f), normal,
                               p.getDistance(), p.getAppliedImpulse()});
        }
    }
    // Only the pairs someone listens to: few, even in a pile of thousands. Runs are sorted rather than
    // points, there being several points to a run.
    std::sort(runs_.begin(), runs_.end(),
              [](const PointRun& x, const PointRun& y) { return x.pair.key < y.pair.key; });
    // Sorting has put runs of one pair next to each other, so a single pass shows whether any need
    // joining; usually the copying below is skipped.
    const auto split =
        std::adjacent_find(runs_.begin(), runs_.end(),
                           [](const PointRun& x, const PointRun& y) { return x.pair.key == y.pair.key; });
    if (split != runs_.end()) {
        // A pair whose points came in several manifolds (a collider of several convex pieces): its points
        // are laid side by side in one run.
        regrouped_.clear();
        std::size_t kept = 0;
        // Runs of one key with 3 points at index 0 and 2 points at index 5 become one run of 5,
        // provided no other run was copied before them. Every run is copied, as the starts shift.
        // kept never passes the run being read, so writing into runs_ in place is sound.
        for (const PointRun& run : runs_) {
            const int first = static_cast<int>(regrouped_.size());
            regrouped_.insert(regrouped_.end(), points_.begin() + run.firstPoint,
                              points_.begin() + run.firstPoint + run.pointCount);
            if (kept > 0 && runs_[kept - 1].pair.key == run.pair.key) {
                runs_[kept - 1].pointCount += run.pointCount;
            } else {
                runs_[kept++] = {run.pair, first, run.pointCount};
            }
        }
        runs_.resize(kept);
        points_.swap(regrouped_);
    }

    nextTracked_.clear();
    events_.clear();
    auto ended = [this](const TrackedPair& old) {
        // Sleeping pairs keep touching without a fresh manifold.
        if (PairAsleep(old) && PairAllowed(old)) {
            nextTracked_.push_back(old);
        } else {
            events_.push_back({Phase::Exit, old, 0, 0});
        }
    };
    // Both lists are walked in key order: with 1 and 3 tracked and runs for 3 and 4, pair 1 goes
    // to ended, 3 stays and 4 enters. Pushing in that order keeps nextTracked_ sorted.
    std::size_t j = 0;
    for (const PointRun& run : runs_) {
        const TrackedPair& pair = run.pair;
        while (j < tracked_.size() && tracked_[j].key < pair.key) {
            ended(tracked_[j++]);
        }
        if (j < tracked_.size() && tracked_[j].key == pair.key) {
            const TrackedPair old = tracked_[j++];
            // A pair that switched between trigger and collision gets an exit of the old kind and
            // an enter of the new, so each kind of callback stays paired.
            if (old.trigger != pair.trigger) {
                events_.push_back({Phase::Exit, old, 0, 0});
                events_.push_back({Phase::Enter, pair, run.firstPoint, run.pointCount});
            } else if (!PairAsleep(pair)) {
                // A pair asleep on both sides gets no stay event, yet it is still tracked below,
                // so waking does not cause a second enter.
                events_.push_back({Phase::Stay, pair, run.firstPoint, run.pointCount});
            }
        } else {
            events_.push_back({Phase::Enter, pair, run.firstPoint, run.pointCount});
        }
        nextTracked_.push_back(pair);
    }
    while (j < tracked_.size()) {
        ended(tracked_[j++]);
    }
    // tracked_ holds the new state before any event goes out, so a callback that ends contacts
    // changes the same list Deliver checks.
    tracked_.swap(nextTracked_);
}

void PhysicsWorld::EndContacts(Collider& collider) {
    // The spare list's room is reused; an exit callback that ends contacts again gets a list of its own.
    std::vector<TrackedPair> ending;
    ending.swap(endingSpare_);
    ending.clear();
    // remove_if tests each pair exactly once, so none is collected twice, and it keeps the order
    // of the rest, so tracked_ stays sorted.
    auto kept = std::remove_if(tracked_.begin(), tracked_.end(), [&](const TrackedPair& pair) {
        if (pair.a == &collider || pair.b == &collider) {
            ending.push_back(pair);
            return true;
        }
        return false;
    });
    // Set before the exits go out, so events still waiting from the last scan are checked against
    // tracked_ from now on.
    endedSinceScan_ = endedSinceScan_ || kept != tracked_.end();
    tracked_.erase(kept, tracked_.end());
    // The pairs have already left tracked_, so a callback that ends the same contacts again finds
    // nothing and no exit is sent twice.
    for (const TrackedPair& pair : ending) {
        Deliver({Phase::Exit, pair, 0, 0});
    }
    // Keeps the larger buffer, since a nested call may have handed one back already.
    if (ending.capacity() > endingSpare_.capacity()) {
        endingSpare_.swap(ending);
    }
}

// The check is repeated for the second side because the first side's callbacks may destroy a
// collider or end the contact. An exit's pair is no longer tracked, so it asks for two living
// colliders instead. Enter and stay pay for the search only if a contact ended since the scan.
void PhysicsWorld::Deliver(const PairEvent& event) {
    for (bool sideA : {true, false}) {
        if (event.phase == Phase::Exit ? !(event.pair.a->IsAlive() && event.pair.b->IsAlive())
                                       : endedSinceScan_ && !IsTracked(event.pair)) {
            return;
        }
        DeliverSide(event, sideA);
    }
}

void PhysicsWorld::DeliverSide(const PairEvent& event, bool sideA) {
    Collider& self = sideA ? *event.pair.a : *event.pair.b;
    Collider& other = sideA ? *event.pair.b : *event.pair.a;
    const bool trigger = event.pair.trigger;
    std::uint32_t bit = 0;
    switch (event.phase) {
    case Phase::Enter:
        bit = trigger ? kTriggerEnter : kCollisionEnter;
        break;
    case Phase::Stay:
        bit = trigger ? kTriggerStay : kCollisionStay;
        break;
    case Phase::Exit:
        bit = trigger ? kTriggerExit : kCollisionExit;
        break;
    }
    // The body's object is added only when it differs from the collider's, or its components would
    // be called twice.
    GameObject* targets[2] = {&self.GetGameObject(), nullptr};
    if (self.body_ != nullptr && &self.body_->GetGameObject() != targets[0]) {
        targets[1] = &self.body_->GetGameObject();
    }

    // A nested delivery takes the next record, so the Collision an outer callback is still reading
    // stays untouched. Holding records by pointer keeps their addresses when the vector grows.
    if (deliveryDepth_ == collisions_.size()) {
        collisions_.push_back(std::make_unique<Collision>());
    }
    Collision& collision = *collisions_[deliveryDepth_];
    collision.collider_ = nullptr;
    collision.rigidbody_ = nullptr;
    collision.impulse_ = Vector3::Zero();
    collision.relativeVelocity_ = Vector3::Zero();
    collision.contacts_.clear();
    // The depth drops again however the function is left; a copy would lower it twice, hence the
    // deleted copies.
    struct DepthScope {
        std::size_t& depth;
        explicit DepthScope(std::size_t& d) : depth(d) { ++depth; }
        ~DepthScope() { --depth; }
        DepthScope(const DepthScope&) = delete;
        DepthScope& operator=(const DepthScope&) = delete;
    } scope(deliveryDepth_);
    bool built = false;
    // Runs at most once per side, when the first listening component of a collision is found;
    // triggers never need it.
    auto build = [&] {
        built = true;
        collision.collider_ = &other;
        collision.rigidbody_ = other.body_;
        // Stored normals point towards a, so the sign turns them towards self. A normal of (0, 1,
        // 0) with impulse 2 adds (0, 2, 0) for a and (0, -2, 0) for b. Exit events have no points,
        // leaving contacts empty and the impulse zero.
        const float sign = sideA ? 1.0f : -1.0f;
        for (int i = event.firstPoint; i < event.firstPoint + event.pointCount; ++i) {
            const PointEntry& p = points_[i];
            collision.contacts_.push_back({p.point, p.normal * sign, p.separation, &self, &other});
            collision.impulse_ += p.normal * (sign * p.impulse);
        }
        auto velocity = [&](const Collider& c) {
            if (c.body_ == nullptr) {
                return Vector3::Zero();
            }
            return event.phase == Phase::Exit ? c.body_->Velocity() : c.body_->stepVelocity_;
        };
        // Other minus self, with a missing body counting as still: falling at (0, -3, 0) onto a
        // static floor gives the faller (0, 3, 0).
        collision.relativeVelocity_ = velocity(other) - velocity(self);
    };

    for (GameObject* target : targets) {
        if (target == nullptr || (target->ComponentCallbacks() & bit) == 0) {
            continue;
        }
        for (Component* component : target->Components()) {
            // Checked just before each call, as an earlier component's callback may have destroyed
            // this one.
            if ((component->CallbackMask() & bit) == 0 || !component->IsAlive()) {
                continue;
            }
            if (!trigger && !built) {
                build();
            }
            Guarded([&] {
                // bit already combines phase and kind; the default case is kCollisionExit, the one
                // value left.
                switch (bit) {
                case kTriggerEnter:
                    component->OnTriggerEnter(other);
                    break;
                case kTriggerStay:
                    component->OnTriggerStay(other);
                    break;
                case kTriggerExit:
                    component->OnTriggerExit(other);
                    break;
                case kCollisionEnter:
                    component->OnCollisionEnter(collision);
                    break;
                case kCollisionStay:
                    component->OnCollisionStay(collision);
                    break;
                default:
                    component->OnCollisionExit(collision);
                    break;
                }
            });
        }
    }
}

} // namespace engine
