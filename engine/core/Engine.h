#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/ChangeSafeList.h"
#include "engine/core/Clock.h"
#include "engine/core/EngineService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

/// Points in the frame where engine services (physics, routines, tweens, input) run their work.
enum class FramePhase {
    FrameStart,       ///< before anything else in the frame
    AfterFixedUpdate, ///< inside each fixed step, after the FixedUpdate callbacks (physics steps here)
    AfterPhysics,     ///< inside each fixed step, after physics and its callbacks
    AfterUpdate,      ///< after the Update callbacks
    AfterLateUpdate,  ///< after the LateUpdate callbacks
    EndOfFrame,       ///< after everything of the frame, before destruction
};
/// Number of frame phases.
constexpr int kPhaseCount = static_cast<int>(FramePhase::EndOfFrame) + 1;

/// Identifies a frame hook; 0 is none.
using HookHandle = std::uint64_t;

/// The engine: owns scenes, objects and time, and runs frames. One engine is current at a time.
class Engine {
public:
    /// Creates the engine and makes it current. Without a clock it reads the machine's clock.
    explicit Engine(Clock* clock = nullptr);
    /// Destroys every object (OnDisable and OnDestroy run) and stops being current.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The current engine, or null.
    static Engine* Current();

    /// Runs one frame whose real length is read from the clock.
    void Frame();
    /// Runs one frame of the given real length in seconds.
    void Frame(float unscaledDeltaTime);

    /// The scene new objects go to.
    Scene& ActiveScene() { return *activeScene_; }
    /// Makes a loaded scene the active one.
    void SetActiveScene(Scene& scene);
    /// The scene of objects kept across scene loads.
    Scene& PersistentScene() { return *persistentScene_; }
    /// Creates an empty loaded scene.
    Scene& CreateScene(std::string name);
    /// Destroys a scene's objects now and marks it unloaded.
    void UnloadScene(Scene& scene);
    /// Loaded scenes in creation order (the persistent scene last).
    std::vector<Scene*> LoadedScenes() const;
    /// A loaded scene by name, or null.
    Scene* FindScene(const std::string& name) const;
    /// Moves a root object (with its subtree) into another scene.
    void MoveGameObjectToScene(GameObject* object, Scene& scene);
    /// Keeps a root object across scene loads by moving it to the persistent scene.
    void DontDestroyOnLoad(GameObject* object);

    /// The first component of type T in the loaded scenes, depth first, or null.
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        VisitObjects(includeInactive, [&](GameObject& object) {
            found = object.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    /// Every component of type T in the loaded scenes, depth first.
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitObjects(includeInactive, [&](GameObject& object) {
            for (T* typed : object.GetComponents<T>()) {
                found.push_back(typed);
            }
            return true;
        });
        return found;
    }
    /// Visits the objects of the loaded scenes depth first until the visitor returns false.
    void VisitObjects(bool includeInactive, const std::function<bool(GameObject&)>& visitor) const;

    /// Adds work at a point of the frame; lower order runs first, ties in adding order.
    HookHandle AddHook(FramePhase phase, int order, std::function<void()> hook);
    /// Removes a hook; safe while hooks run.
    void RemoveHook(HookHandle handle);

    /// Asks for a notice whenever the component's object moves (its world pose, also through a parent),
    /// changes layer or gains a component with callbacks none of its components had. Notices gather, one per
    /// component, until cleared; physics is their one reader.
    void WatchChanges(Component& component, bool watch);
    /// The components noticed since the last ClearChanges, in order; null entries were dropped.
    const std::vector<Component*>& ChangedComponents() const { return changed_; }
    /// Forgets every gathered notice.
    void ClearChanges();
    /// Forgets one component's gathered notice (for a change its reader made itself).
    void DropChange(Component& component);
    /// While set, the object's own components get no notices (its children still do): for the reader
    /// writing back poses it computed itself. Null ends it.
    void SetQuietObject(const GameObject* object) { quietObject_ = object; }

    /// Tells every active component that the application paused or resumed.
    void SendApplicationPause(bool paused);
    /// Tells every active component that the application gained or lost focus.
    void SendApplicationFocus(bool focused);
    /// Tells every active component that the application is quitting.
    void SendApplicationQuit();

    /// The engine's service of type T (constructed from the engine on first use).
    template <typename T>
    T& GetService() {
        for (auto& [type, service] : services_) {
            if (type == std::type_index(typeid(T))) {
                return static_cast<T&>(*service);
            }
        }
        auto service = std::make_unique<T>(*this);
        T& made = *service;
        services_.emplace_back(std::type_index(typeid(T)), std::move(service));
        return made;
    }
    /// The engine's service of type T if it was made, else null.
    template <typename T>
    T* FindService() {
        for (auto& [type, service] : services_) {
            if (type == std::type_index(typeid(T))) {
                return static_cast<T*>(service.get());
            }
        }
        return nullptr;
    }

    /// The engine's time state.
    TimeState& GetTimeState() { return time_; }
    /// The engine's real clock.
    const Clock& GetClock() const { return *clock_; }
    /// Real seconds since the engine was created, read from its clock now.
    double RealSecondsSinceStart() const { return clock_->Seconds() - startSeconds_; }
    /// Number of live game objects.
    std::size_t ObjectCount() const;

private:
    friend class Object;
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;

    struct Hook {
        HookHandle handle;
        std::function<void()> run;
    };

    /// Components that override one callback, in enabling order.
    class CallbackList {
    public:
        explicit CallbackList(int index = 0) : index_(index) {}
        void SetIndex(int index) { index_ = index; }
        void Add(Component* component);
        void Remove(Component* component);
        template <typename F>
        void ForEach(F&& call);
        std::size_t Size() const { return items_.size() - holes_; }

    private:
        void Compact();
        std::vector<Component*> items_;
        std::size_t holes_ = 0;
        int depth_ = 0;
        int index_;
    };

    enum ListIndex { kUpdateList, kFixedList, kLateList, kPauseList, kFocusList, kQuitList, kListCount };

    GameObject* NewGameObject(std::string name, Scene* scene);
    void QueueDestroy(Object* object);
    void DestroyNow(Object* object);
    void DestroyGameObjectNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void Reap();
    void RunHooks(FramePhase phase);
    void RunPendingStarts();
    void FixedStep();
    void RefreshActive(GameObject& object);
    void ActivateComponents(GameObject& object);
    void EnableComponent(Component* component);
    void DisableComponent(Component* component);
    void StopRoutines(Component* component);
    void AttachComponent(GameObject& object, Component* component);
    void NoticeChange(const GameObject& object);
    static bool Call(Component* component, void (*call)(Component*));

    Clock* clock_;
    std::unique_ptr<Clock> ownedClock_;
    double startSeconds_;
    double lastClockSeconds_;
    TimeState time_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene* persistentScene_ = nullptr;
    int nextSceneHandle_ = 1;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<GameObject>> deadObjects_;
    std::vector<GameObject*> objectsWithDeadComponents_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<Ref<Object>> destroyBatch_; // the room of the batch destroyed last
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<Component>> startBatch_; // the room of the batch started last
    CallbackList lists_[kListCount];
    ChangeSafeList<Hook> hooks_[kPhaseCount];
    HookHandle lastHook_ = 0;
    std::vector<Component*> changed_;
    const GameObject* quietObject_ = nullptr;
    std::vector<std::pair<std::type_index, std::unique_ptr<EngineService>>> services_;
};

/// True when the object is of exactly type T (not a subclass).
template <typename T>
bool IsExactType(const Object* object) {
    return object != nullptr && typeid(*object) == typeid(T);
}

} // namespace engine
