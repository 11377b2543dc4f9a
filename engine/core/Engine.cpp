/*
 * Runs the frame loop and owns the scenes, game objects and services. Frame advances the time,
 * then runs hooks, pending Starts, fixed steps, Update, LateUpdate and the queued destruction.
 * EnableComponent enters a component in the callback lists its mask asks for and DisableComponent
 * takes it out, so a pass visits only components that want the call. Destroyed objects are marked
 * dead first and freed later by Reap, at the end of a frame or of the engine, so that callbacks
 * still on the stack do not lose the object they run on.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

namespace {
Engine* current = nullptr;
// Absorbs rounding when fixed steps are added up, so that a step due exactly now is not put off to
// the next frame.
constexpr double kStepEpsilon = 1e-9;
} // namespace

// ---- callback lists -------------------------------------------------------------------------------

void Engine::CallbackList::Add(Component* component) {
    if (component->listSlots_[index_] >= 0) {
        return;
    }
    component->listSlots_[index_] = static_cast<int>(items_.size());
    items_.push_back(component);
}

void Engine::CallbackList::Remove(Component* component) {
    int& slot = component->listSlots_[index_];
    if (slot < 0) {
        return;
    }
    // The entry is blanked, not erased, because a pass may be walking the list by index and the
    // later components' slots must stay true until Compact rewrites them.
    items_[static_cast<std::size_t>(slot)] = nullptr;
    slot = -1;
    ++holes_;
    if (depth_ == 0) {
        Compact();
    }
}

template <typename F>
void Engine::CallbackList::ForEach(F&& call) {
    // Counts nested passes: a callback may start another pass over the same list, and only the
    // outermost one may compact.
    ++depth_;
    // Components enabled during the pass join the next one.
    const std::size_t count = items_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Component* component = items_[i]) {
            call(component);
        }
    }
    --depth_;
    if (depth_ == 0) {
        Compact();
    }
}

// Closes the holes in one sweep and keeps the order: from A, null, B component B moves from slot 2
// to slot 1, and its listSlots_ entry is rewritten to match.
void Engine::CallbackList::Compact() {
    if (holes_ == 0) {
        return;
    }
    std::size_t write = 0;
    for (std::size_t read = 0; read < items_.size(); ++read) {
        if (Component* component = items_[read]) {
            component->listSlots_[index_] = static_cast<int>(write);
            items_[write++] = component;
        }
    }
    items_.resize(write);
    holes_ = 0;
}

// ---- life -----------------------------------------------------------------------------------------

Engine::Engine(Clock* clock) : clock_(clock) {
    if (clock_ == nullptr) {
        ownedClock_ = std::make_unique<SteadyClock>();
        clock_ = ownedClock_.get();
    }
    startSeconds_ = clock_->Seconds();
    lastClockSeconds_ = startSeconds_;
    for (int i = 0; i < kListCount; ++i) {
        lists_[i].SetIndex(i);
    }
    if (current != nullptr) {
        Log::Warning("A second engine was created; it replaces the current one");
    }
    current = this;
    activeScene_ = &CreateScene("Main");
    persistentScene_ = &CreateScene("DontDestroyOnLoad");
}

// Objects go first, while current still points here and the services exist, since their OnDisable
// and OnDestroy callbacks may look for both. The services then go one at a time from the back of
// their list.
Engine::~Engine() {
    for (auto& scene : scenes_) {
        if (scene->loaded_) {
            UnloadScene(*scene);
        }
    }
    Reap();
    while (!services_.empty()) {
        services_.pop_back();
    }
    if (current == this) {
        current = nullptr;
    }
}

Engine* Engine::Current() {
    return current;
}

// ---- scenes ---------------------------------------------------------------------------------------

Scene& Engine::CreateScene(std::string name) {
    scenes_.push_back(std::unique_ptr<Scene>(new Scene(std::move(name), nextSceneHandle_++)));
    return *scenes_.back();
}

void Engine::SetActiveScene(Scene& scene) {
    if (!scene.loaded_) {
        Log::Error("SetActiveScene: scene '" + scene.name_ + "' is not loaded");
        return;
    }
    activeScene_ = &scene;
}

// Destroys the roots from the back, each with its subtree; the loop ends because
// DestroyGameObjectNow takes the root out of the list. The Scene itself stays in scenes_ with
// loaded_ false, and a second call does nothing.
void Engine::UnloadScene(Scene& scene) {
    if (!scene.loaded_) {
        return;
    }
    while (!scene.roots_.empty()) {
        DestroyGameObjectNow(&scene.roots_.back()->GetGameObject());
    }
    scene.loaded_ = false;
    if (activeScene_ == &scene) {
        for (auto& other : scenes_) {
            if (other->loaded_ && other.get() != persistentScene_) {
                activeScene_ = other.get();
                break;
            }
        }
    }
}

std::vector<Scene*> Engine::LoadedScenes() const {
    std::vector<Scene*> loaded;
    for (const auto& scene : scenes_) {
        if (scene->loaded_ && scene.get() != persistentScene_) {
            loaded.push_back(scene.get());
        }
    }
    if (persistentScene_ != nullptr && persistentScene_->loaded_) {
        loaded.push_back(persistentScene_);
    }
    return loaded;
}

Scene* Engine::FindScene(const std::string& name) const {
    for (const auto& scene : scenes_) {
        if (scene->loaded_ && scene->name_ == name) {
            return scene.get();
        }
    }
    return nullptr;
}

void Engine::MoveGameObjectToScene(GameObject* object, Scene& scene) {
    if (object == nullptr || !object->IsAlive()) {
        return;
    }
    if (object->transform_->parent_ != nullptr) {
        Log::Error("MoveGameObjectToScene: '" + object->Name() + "' is not a root object");
        return;
    }
    if (!scene.loaded_) {
        Log::Error("MoveGameObjectToScene: scene '" + scene.name_ + "' is not loaded");
        return;
    }
    if (object->scene_ == &scene) {
        return;
    }
    std::erase(object->scene_->roots_, object->transform_);
    scene.roots_.push_back(object->transform_);
    object->transform_->SetSceneOfSubtree(&scene);
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr) {
        return;
    }
    if (object->transform_->parent_ != nullptr) {
        Log::Warning("DontDestroyOnLoad only works for root objects: '" + object->Name() + "'");
        return;
    }
    MoveGameObjectToScene(object, *persistentScene_);
}

// Walks depth first, parents before children. In the inner function true means go on and false
// means stop the whole walk, so a skipped object returns true; its children are skipped with it.
void Engine::VisitObjects(bool includeInactive, const std::function<bool(GameObject&)>& visitor) const {
    std::function<bool(Transform*)> visit = [&](Transform* transform) {
        GameObject& object = transform->GetGameObject();
        if (!includeInactive && !object.activeInHierarchy_) {
            return true;
        }
        if (object.destroying_) {
            return true;
        }
        if (!visitor(object)) {
            return false;
        }
        for (Transform* child : transform->children_) {
            if (!visit(child)) {
                return false;
            }
        }
        return true;
    };
    for (Scene* scene : LoadedScenes()) {
        for (Transform* root : scene->roots_) {
            if (!visit(root)) {
                return;
            }
        }
    }
}

std::size_t Engine::ObjectCount() const {
    return objects_.size();
}

// ---- objects and components -----------------------------------------------------------------------

GameObject* Engine::NewGameObject(std::string name, Scene* scene) {
    if (scene == nullptr || !scene->loaded_) {
        scene = activeScene_;
    }
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name), scene)));
    GameObject* object = objects_.back().get();
    // The index lets DestroyGameObjectNow take the object out of objects_ without a search; it
    // must be kept right whenever objects_ is reordered.
    object->slot_ = objects_.size() - 1;
    scene->roots_.push_back(object->transform_);
    object->activeInHierarchy_ = true;
    return object;
}

// Runs Awake and OnEnable for a component added to an active object. On an inactive one nothing
// happens until ActivateComponents runs. When Awake throws, the component is not enabled here.
void Engine::AttachComponent(GameObject& object, Component* component) {
    if (!object.activeInHierarchy_) {
        return;
    }
    component->awoken_ = true;
    if (!Call(component, [](Component* c) { c->Awake(); })) {
        return;
    }
    if (object.activeInHierarchy_ && component->Enabled() && !component->destroyed_) {
        EnableComponent(component);
    }
}

void Engine::EnableComponent(Component* component) {
    if (component->enabledInEngine_ || component->destroyed_) {
        return;
    }
    // Set before OnEnable, so that a nested call returns above and IsActiveAndEnabled is already
    // true there; ShakeFeedbackPlayer::Play depends on it when called from OnEnable.
    component->enabledInEngine_ = true;
    const std::uint32_t mask = component->callbackMask_;
    if (mask & kUpdate) {
        lists_[kUpdateList].Add(component);
    }
    if (mask & kFixedUpdate) {
        lists_[kFixedList].Add(component);
    }
    if (mask & kLateUpdate) {
        lists_[kLateList].Add(component);
    }
    if (mask & kApplicationPause) {
        lists_[kPauseList].Add(component);
    }
    if (mask & kApplicationFocus) {
        lists_[kFocusList].Add(component);
    }
    if (mask & kApplicationQuit) {
        lists_[kQuitList].Add(component);
    }
    // startQueued_ keeps one entry in the queue however often the component is switched off and on
    // before its Start.
    if (!component->started_ && !component->startQueued_) {
        component->startQueued_ = true;
        pendingStarts_.emplace_back(component);
    }
    Call(component, [](Component* c) { c->OnEnable(); });
}

// Undoes EnableComponent; the flag check pairs each OnDisable with an earlier OnEnable. Remove
// ignores lists the component is not in, so the mask is not needed. A pending Start entry stays
// and is dealt with by RunPendingStarts.
void Engine::DisableComponent(Component* component) {
    if (!component->enabledInEngine_) {
        return;
    }
    component->enabledInEngine_ = false;
    for (CallbackList& list : lists_) {
        list.Remove(component);
    }
    Call(component, [](Component* c) { c->OnDisable(); });
}

void Engine::ActivateComponents(GameObject& object) {
    // By index: Awake may add components.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        if (!object.activeInHierarchy_) {
            return;
        }
        Component* component = object.components_[i].get();
        if (component->destroyed_) {
            continue;
        }
        if (!component->awoken_) {
            component->awoken_ = true;
            Call(component, [](Component* c) { c->Awake(); });
        }
        if (object.activeInHierarchy_ && component->Enabled() && !component->destroyed_) {
            EnableComponent(component);
        }
    }
}

// Brings activeInHierarchy_ in line with the object's own switch, its parent's state and its
// destruction, then does the same for the children. Under an inactive parent, switching the
// object's own flag on still gives false, so nothing changes and no callback runs.
void Engine::RefreshActive(GameObject& object) {
    const Transform* parent = object.transform_->parent_;
    const bool parentActive = parent == nullptr || parent->GetGameObject().activeInHierarchy_;
    const bool active = object.activeSelf_ && parentActive && !object.destroying_;
    if (active == object.activeInHierarchy_) {
        return;
    }
    object.activeInHierarchy_ = active;
    if (active) {
        ActivateComponents(object);
    } else {
        for (std::size_t i = 0; i < object.components_.size(); ++i) {
            DisableComponent(object.components_[i].get());
            StopRoutines(object.components_[i].get());
        }
    }
    // A callback above may have flipped the state back; the children follow whatever holds now.
    std::vector<Transform*> children = object.transform_->children_;
    for (Transform* child : children) {
        // The children are walked from a copy, and one that a callback has moved to another parent
        // is left alone.
        if (child->parent_ == object.transform_) {
            RefreshActive(child->GetGameObject());
        }
    }
}

void Engine::QueueDestroy(Object* object) {
    if (object->destroyQueued_) {
        return;
    }
    object->destroyQueued_ = true;
    destroyQueue_.emplace_back(object);
}

void Engine::DestroyNow(Object* object) {
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        DestroyGameObjectNow(gameObject);
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        DestroyComponentNow(component);
    } else {
        object->MarkDead();
    }
}

// Ends a component's life in order: disabled, routines stopped, OnDestroy, dead. The memory stays
// until Reap, since the component may be destroying itself from its own callback.
void Engine::DestroyComponentNow(Component* component) {
    if (component->destroyed_) {
        return;
    }
    if (dynamic_cast<Transform*>(component) != nullptr) {
        Log::Error("Can't destroy the Transform component of '" + component->Name() +
                   "'; destroy the game object instead");
        return;
    }
    // Set first because EnableComponent refuses destroyed components, so an OnDisable cannot
    // switch it back on.
    component->destroyed_ = true;
    DisableComponent(component);
    StopRoutines(component);
    if (component->awoken_) {
        Call(component, [](Component* c) { c->OnDestroy(); });
    }
    component->MarkDead();
    GameObject* owner = component->gameObject_;
    if (!owner->destroying_) {
        objectsWithDeadComponents_.push_back(owner);
    }
}

void Engine::DestroyGameObjectNow(GameObject* object) {
    if (object->destroying_) {
        return;
    }
    // Collected before callbacks run, parents first, so that later reparenting does not change who
    // is destroyed.
    std::vector<GameObject*> subtree;
    std::function<void(Transform*)> collect = [&](Transform* transform) {
        subtree.push_back(&transform->GetGameObject());
        for (Transform* child : transform->children_) {
            collect(child);
        }
    };
    collect(object->transform_);

    // OnDisable for the whole subtree first, then OnDestroy, both depth first.
    object->destroying_ = true;
    // With destroying_ set this counts as a deactivation: OnDisable runs and routines stop through
    // the active part of the subtree. The loop below then marks the members and disables whatever
    // a callback has switched on again.
    RefreshActive(*object);
    for (GameObject* member : subtree) {
        member->destroying_ = true;
        member->activeInHierarchy_ = false;
        for (auto& component : member->components_) {
            DisableComponent(component.get());
        }
    }
    for (GameObject* member : subtree) {
        for (std::size_t i = 0; i < member->components_.size(); ++i) {
            Component* component = member->components_[i].get();
            if (!component->destroyed_) {
                component->destroyed_ = true;
                if (component->awoken_) {
                    Call(component, [](Component* c) { c->OnDestroy(); });
                }
            }
        }
    }

    Transform* transform = object->transform_;
    std::erase(transform->SiblingList(), transform);
    if (transform->parent_ != nullptr) {
        ++transform->parent_->childrenVersion_;
    }
    transform->parent_ = nullptr;

    for (GameObject* member : subtree) {
        for (auto& component : member->components_) {
            component->MarkDead();
        }
        member->MarkDead();
        const std::size_t slot = member->slot_;
        // Swap and pop: the last object takes over the slot, so with A, B, C and A leaving, C gets
        // slot 0 and A moves to deadObjects_. The check passes over a member that no longer holds
        // its slot.
        if (slot < objects_.size() && objects_[slot].get() == member) {
            objects_.back()->slot_ = slot;
            std::swap(objects_[slot], objects_.back());
            deadObjects_.push_back(std::move(objects_.back()));
            objects_.pop_back();
        }
    }
}

// Frees what was destroyed. The component lists are cleaned before deadObjects_ is cleared,
// because objectsWithDeadComponents_ may name an object that died later in the frame and is read
// here.
void Engine::Reap() {
    for (GameObject* object : objectsWithDeadComponents_) {
        if (object->IsAlive()) {
            std::erase_if(object->components_, [](const auto& c) { return c->destroyed_; });
        }
    }
    objectsWithDeadComponents_.clear();
    deadObjects_.clear();
}

void Engine::StopRoutines(Component* component) {
    if (component->routineCount_ > 0) {
        GetService<RoutineScheduler>().StopAll(*component);
    }
}

// Runs one callback and logs what it throws, so that one failing component does not end the pass
// for the others. False means it threw. It takes a plain function pointer, so the lambdas passed
// in cannot capture.
bool Engine::Call(Component* component, void (*call)(Component*)) {
    try {
        call(component);
        return true;
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::Exception("unknown exception in a callback of '" + component->Name() + "'");
    }
    return false;
}

// ---- change notices -------------------------------------------------------------------------------

void Engine::WatchChanges(Component& component, bool watch) {
    if (component.watchesChanges_ == watch) {
        return;
    }
    component.watchesChanges_ = watch;
    component.GetTransform().watchers_ += watch ? 1 : -1;
    if (!watch) {
        DropChange(component);
    }
}

void Engine::NoticeChange(const GameObject& object) {
    if (&object == quietObject_) {
        return;
    }
    for (const auto& component : object.components_) {
        if (component->watchesChanges_ && component->changeSlot_ < 0) {
            component->changeSlot_ = static_cast<int>(changed_.size());
            changed_.push_back(component.get());
        }
    }
}

void Engine::ClearChanges() {
    for (Component* component : changed_) {
        if (component != nullptr) {
            component->changeSlot_ = -1;
        }
    }
    changed_.clear();
}

void Engine::DropChange(Component& component) {
    if (component.changeSlot_ >= 0) {
        // Blanked, not erased, so that the other components' changeSlot_ values still point at
        // their entries; ClearChanges skips the null.
        changed_[static_cast<std::size_t>(component.changeSlot_)] = nullptr;
        component.changeSlot_ = -1;
    }
}

// ---- frame ----------------------------------------------------------------------------------------

HookHandle Engine::AddHook(FramePhase phase, int order, std::function<void()> hook) {
    // One counter serves all phases, so a handle is unique and RemoveHook can search each list for
    // it without knowing the phase.
    hooks_[static_cast<int>(phase)].Add({++lastHook_, std::move(hook)}, order);
    return lastHook_;
}

void Engine::RemoveHook(HookHandle handle) {
    for (ChangeSafeList<Hook>& list : hooks_) {
        list.RemoveIf([handle](const Hook& hook) { return hook.handle == handle; });
    }
}

void Engine::RunHooks(FramePhase phase) {
    hooks_[static_cast<int>(phase)].ForEach([](Hook& hook) {
        try {
            hook.run();
        } catch (const std::exception& e) {
            Log::Exception(e);
        }
        return true;
    });
}

void Engine::RunPendingStarts() {
    // The queue and the batch swap rooms, so that neither grows anew each frame.
    while (!pendingStarts_.empty()) {
        std::vector<Ref<Component>> batch = std::move(startBatch_);
        batch.clear();
        batch.swap(pendingStarts_);
        for (Ref<Component>& ref : batch) {
            Component* component = ref.Get();
            if (component == nullptr) {
                continue;
            }
            // Cleared even when Start does not run: a component disabled meanwhile leaves the
            // queue, and EnableComponent queues it again.
            component->startQueued_ = false;
            if (!component->started_ && component->enabledInEngine_) {
                // Set before the call, so a Start that throws is not repeated and the component
                // still gets its updates.
                component->started_ = true;
                Call(component, [](Component* c) { c->Start(); });
            }
        }
        batch.clear();
        startBatch_ = std::move(batch);
    }
}

void Engine::FixedStep() {
    time_.inFixedStep = true;
    RunPendingStarts();
    lists_[kFixedList].ForEach([](Component* c) {
        if (c->started_) {
            Call(c, [](Component* x) { x->FixedUpdate(); });
        }
    });
    RunHooks(FramePhase::AfterFixedUpdate);
    RunHooks(FramePhase::AfterPhysics);
    time_.inFixedStep = false;
}

void Engine::Frame() {
    const double now = clock_->Seconds();
    const double delta = now - lastClockSeconds_;
    Frame(static_cast<float>(delta));
}

void Engine::Frame(float unscaledDeltaTime) {
    current = this;
    if (unscaledDeltaTime < 0.0f) {
        unscaledDeltaTime = 0.0f;
    }
    // Read here too, so that after a frame with a given length the next Frame() measures from this
    // frame and not from an older one.
    lastClockSeconds_ = clock_->Seconds();
    ++time_.frameCount;
    time_.unscaledDeltaTime = unscaledDeltaTime;
    time_.unscaledTime += unscaledDeltaTime;
    // The limit applies before the scale: a 0.5 second hitch with a maximum of 0.1 and a scale of
    // 2 advances scaled time by 0.2, while unscaledTime above takes the full 0.5.
    time_.deltaTime = std::min(unscaledDeltaTime, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;

    RunHooks(FramePhase::FrameStart);
    RunPendingStarts();
    // Catches up in whole steps and leaves the rest for later frames: with steps of 0.02,
    // fixedTime 0.10 and time 0.15, it steps to 0.12 and 0.14 and stops, since 0.16 lies ahead.
    while (time_.fixedTime + time_.fixedDeltaTime <= time_.time + kStepEpsilon) {
        time_.fixedTime += time_.fixedDeltaTime;
        FixedStep();
    }
    RunPendingStarts();
    lists_[kUpdateList].ForEach([](Component* c) {
        if (c->started_) {
            Call(c, [](Component* x) { x->Update(); });
        }
    });
    RunHooks(FramePhase::AfterUpdate);
    lists_[kLateList].ForEach([](Component* c) {
        // A component enabled during Update is already in this list but has had no Start yet; its
        // first LateUpdate comes in the next frame at the earliest.
        if (c->started_) {
            Call(c, [](Component* x) { x->LateUpdate(); });
        }
    });
    RunHooks(FramePhase::AfterLateUpdate);
    RunHooks(FramePhase::EndOfFrame);

    // OnDestroy may queue more destruction; run until the queue is empty.
    // The queue and the batch swap rooms, so that neither grows anew each frame.
    while (!destroyQueue_.empty()) {
        std::vector<Ref<Object>> batch = std::move(destroyBatch_);
        batch.clear();
        batch.swap(destroyQueue_);
        for (Ref<Object>& ref : batch) {
            if (Object* object = ref.Get()) {
                object->destroyQueued_ = false;
                DestroyNow(object);
            }
        }
        batch.clear();
        destroyBatch_ = std::move(batch);
    }
    Reap();
}

void Engine::SendApplicationPause(bool paused) {
    lists_[kPauseList].ForEach([paused](Component* c) {
        // The lambda captures paused and so cannot go through Call, which takes a plain function
        // pointer; standard exceptions are logged here instead. started_ is not asked, so the
        // notice may come before Start.
        try {
            c->OnApplicationPause(paused);
        } catch (const std::exception& e) {
            Log::Exception(e);
        }
    });
}

void Engine::SendApplicationFocus(bool focused) {
    lists_[kFocusList].ForEach([focused](Component* c) {
        try {
            c->OnApplicationFocus(focused);
        } catch (const std::exception& e) {
            Log::Exception(e);
        }
    });
}

void Engine::SendApplicationQuit() {
    lists_[kQuitList].ForEach([](Component* c) { Call(c, [](Component* x) { x->OnApplicationQuit(); }); });
}

} // namespace engine
