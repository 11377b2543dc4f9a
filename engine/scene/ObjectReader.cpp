#include "engine/scene/ObjectReader.h"

#include "engine/assets/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/serialization/FieldCodec.h"

namespace engine {

namespace {
const char* const kObjectKeys[] = {"name",     "id",       "active", "tag",        "layer",
                                   "position", "rotation", "scale",  "components", "children"};
} // namespace

ObjectReader::ObjectReader(std::string fileLabel) {
    file = std::move(fileLabel);
}

GameObject* ObjectReader::Create(const Json& object, Scene& scene, Transform* parent) {
    objectPath.clear();
    GameObject* root = CreateObject(object, scene, nullptr);
    if (root == nullptr) {
        return nullptr;
    }
    if (parent != nullptr) {
        root->GetTransform().SetParent(parent, false);
    }
    return root;
}

GameObject* ObjectReader::CreateObject(const Json& object, Scene& scene, Transform* parent) {
    if (!object.is_object()) {
        Error("expected an object, got " + object.dump());
        return nullptr;
    }
    std::string name = "GameObject";
    if (object.contains("name")) {
        FieldScope scope(*this, "name");
        ReadValue(object["name"], name, *this);
    }
    const std::string parentPath = objectPath;
    objectPath = parentPath.empty() ? name : parentPath + "/" + name;

    GameObject* made = GameObject::Create(name, &scene);
    bool active = true;
    if (parent == nullptr) {
        made->SetActive(false);
    } else {
        made->GetTransform().SetParent(parent, false);
    }
    ReadObjectKeys(object, *made, active);
    if (parent == nullptr) {
        pendingRoots_.push_back({Ref<GameObject>(made), active});
    } else {
        made->SetActive(active);
    }

    if (object.contains("components")) {
        const Json& components = object["components"];
        if (components.is_array()) {
            for (const Json& component : components) {
                CreateComponent(component, *made);
            }
        } else {
            Error("\"components\" must be a list");
        }
    }
    if (object.contains("children")) {
        const Json& children = object["children"];
        if (children.is_array()) {
            for (const Json& child : children) {
                CreateObject(child, scene, &made->GetTransform());
            }
        } else {
            Error("\"children\" must be a list");
        }
    }
    objectPath = parentPath;
    return made;
}

void ObjectReader::ReadObjectKeys(const Json& object, GameObject& made, bool& active) {
    for (const auto& [key, value] : object.items()) {
        if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), key) == std::end(kObjectKeys)) {
            Error("unknown key '" + key + "'");
        }
    }
    RememberId(object, made);
    Transform& transform = made.GetTransform();
    if (object.contains("active")) {
        FieldScope scope(*this, "active");
        ReadValue(object["active"], active, *this);
    }
    if (object.contains("tag")) {
        FieldScope scope(*this, "tag");
        std::string tag;
        if (ReadValue(object["tag"], tag, *this)) {
            made.SetTag(std::move(tag));
        }
    }
    if (object.contains("layer")) {
        FieldScope scope(*this, "layer");
        int layer = 0;
        if (ReadValue(object["layer"], layer, *this)) {
            made.SetLayer(layer);
        }
    }
    if (object.contains("position")) {
        FieldScope scope(*this, "position");
        Vector3 position;
        if (ReadValue(object["position"], position, *this)) {
            transform.SetLocalPosition(position);
        }
    }
    if (object.contains("rotation")) {
        FieldScope scope(*this, "rotation");
        Quaternion rotation;
        if (ReadValue(object["rotation"], rotation, *this)) {
            transform.SetLocalRotation(rotation);
        }
    }
    if (object.contains("scale")) {
        FieldScope scope(*this, "scale");
        Vector3 scale;
        if (ReadValue(object["scale"], scale, *this)) {
            transform.SetLocalScale(scale);
        }
    }
}

void ObjectReader::CreateComponent(const Json& component, GameObject& made) {
    if (!component.is_object() || !component.contains("type") || !component["type"].is_string()) {
        Error("a component needs a \"type\", got " + component.dump());
        return;
    }
    const std::string typeName = component["type"].get<std::string>();
    const TypeInfo* info = Types::Find(typeName);
    if (info == nullptr || info->addComponent == nullptr) {
        Error("unknown component type '" + typeName + "'");
        return;
    }
    Component* added = info->addComponent(made);
    RememberId(component, *added);
    if (component.contains("enabled")) {
        FieldScope scope(*this, typeName + ".enabled");
        bool enabled = true;
        auto* behaviour = dynamic_cast<Behaviour*>(added);
        if (ReadValue(component["enabled"], enabled, *this) && !enabled) {
            if (behaviour != nullptr) {
                behaviour->SetEnabled(false);
            } else {
                Error("this component cannot be switched off");
            }
        }
    }
    if (component.contains("fields")) {
        pendingFields_.push_back({Ref<Object>(added), info, &component["fields"], objectPath});
    }
}

void ObjectReader::RememberId(const Json& holder, Object& object) {
    if (!holder.contains("id")) {
        return;
    }
    const Json& id = holder["id"];
    if (!id.is_number_integer()) {
        Error("\"id\" must be a whole number, got " + id.dump());
        return;
    }
    if (!locals_.emplace(id.get<int>(), Ref<Object>(&object)).second) {
        Error("id " + std::to_string(id.get<int>()) + " is used twice; the first one holds");
    }
}

void ObjectReader::Finish() {
    for (const PendingFields& pending : pendingFields_) {
        if (Object* component = pending.component.Get()) {
            objectPath = pending.objectPath;
            ReadDeclaredFields(*pending.info, *component, *pending.fields, *this);
        }
    }
    objectPath.clear();
    pendingFields_.clear();
    std::vector<PendingRoot> roots;
    roots.swap(pendingRoots_);
    for (const PendingRoot& root : roots) {
        if (GameObject* object = root.object.Get()) {
            object->SetActive(root.active);
        }
    }
}

Object* ObjectReader::FindLocal(int id) {
    auto found = locals_.find(id);
    return found != locals_.end() ? found->second.Get() : nullptr;
}

Object* ObjectReader::LoadAsset(const std::string& path) {
    return Assets::Load(path);
}

} // namespace engine
