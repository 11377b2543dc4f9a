#pragma once

#include <memory>
#include <string>

namespace engine {

/// Shared liveness record of an object; references read it to become null once the object is gone.
struct ObjectLife {
    bool alive = true;
};

/// Base of everything the engine owns and destroys: game objects, components and data assets.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// The object's name (a component answers with its game object's name).
    virtual const std::string& Name() const { return name_; }
    /// Renames the object.
    virtual void SetName(std::string name) { name_ = std::move(name); }
    /// A process-unique, never reused id.
    int GetInstanceID() const { return id_; }
    /// True until the object has been destroyed.
    bool IsAlive() const { return life_->alive; }
    /// The liveness record that `Ref` holds on to.
    const std::shared_ptr<ObjectLife>& Life() const { return life_; }

    /// Destroys the object at the end of the frame; a second call does nothing.
    static void Destroy(Object* object);
    /// Destroys the object now.
    static void DestroyImmediate(Object* object);

protected:
    /// Marks the object dead: every reference to it reads null from here on.
    void MarkDead() { life_->alive = false; }

private:
    friend class Engine;
    std::string name_;
    std::shared_ptr<ObjectLife> life_;
    int id_;
    bool destroyQueued_ = false;
};

} // namespace engine
