#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

/// A set of root objects loaded together. The engine owns scenes; a pointer to one stays valid for the
/// engine's life, and IsLoaded tells whether it is still in play.
class Scene {
public:
    /// The scene's name.
    const std::string& Name() const { return name_; }
    /// A number unique among the engine's scenes.
    int Handle() const { return handle_; }
    /// True from creation until the scene is unloaded.
    bool IsLoaded() const { return loaded_; }
    /// The root objects in order.
    std::vector<GameObject*> GetRootGameObjects() const;
    /// Number of root objects.
    int RootCount() const { return static_cast<int>(roots_.size()); }

private:
    friend class Engine;
    friend class Transform;
    friend class GameObject;
    Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}

    std::string name_;
    int handle_;
    bool loaded_ = true;
    std::vector<Transform*> roots_;
};

} // namespace engine
