#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/serialization/ReadContext.h"
#include "engine/serialization/Types.h"

namespace engine {

/// Builds object trees from scene and template files in two steps: Create makes the objects and their
/// components (switched off, so no Awake runs yet), Finish reads every field, once every local id of
/// the file is known, and then switches the roots on, which runs Awake. An object with a "template"
/// key is an instance of that template: its tree is read by a reader of its own (its ids are its own),
/// then the instance's keys and overrides apply on top. Problems are logged with the file, object path
/// and field, and the part concerned is skipped.
class ObjectReader final : public ReadContext {
public:
    /// A reader for one file (relative to the packaged folder, for error lines).
    explicit ObjectReader(std::string fileLabel);

    /// Makes the tree of one object at the root of a scene, then under the parent when one is given.
    /// Null (logged) when the value is not an object.
    GameObject* Create(const Json& object, Scene& scene, Transform* parent = nullptr);
    /// Reads the fields of everything created and switches the roots on as their files ask.
    void Finish();

protected:
    Object* FindLocal(int id) override;
    Object* LoadAsset(const std::string& path) override;

private:
    struct PendingFields {
        Ref<Object> component;
        const TypeInfo* info;
        const Json* fields;
        std::string objectPath;
    };
    struct PendingRoot {
        Ref<GameObject> object;
        bool active;
    };

    GameObject* CreateObject(const Json& object, Scene& scene, Transform* parent);
    GameObject* CreateInstance(const Json& path, Scene& scene, bool& active);
    void ReadOverrides(const Json& overrides, GameObject& instance);
    void ReadFields();
    void ReadObjectKeys(const Json& object, GameObject& made, bool& active);
    void CreateComponent(const Json& component, GameObject& made);
    void RememberId(const Json& holder, Object& object);

    /// Counts a level of nesting for the life of the scope.
    class DepthScope {
    public:
        explicit DepthScope(int& depth) : depth_(depth) { ++depth_; }
        ~DepthScope() { --depth_; }
        DepthScope(const DepthScope&) = delete;
        DepthScope& operator=(const DepthScope&) = delete;

    private:
        int& depth_;
    };

    /// Objects created by this read, shared with the readers of its template instances.
    int ownCount_ = 0;
    int* created_;
    /// How deep the object being created sits, counting the files it is instantiated in.
    int depth_ = 0;
    std::unordered_map<int, Ref<Object>> locals_;
    std::vector<PendingFields> pendingFields_;
    std::vector<PendingRoot> pendingRoots_;
    /// Readers of the template instances in this file, whose fields are read before this file's own.
    std::vector<std::unique_ptr<ObjectReader>> instances_;
    /// Template files being read around this one, to refuse a template that contains itself.
    std::vector<std::string> enclosing_;
};

} // namespace engine
