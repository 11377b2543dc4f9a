/*
 * Turns the JSON of a scene or template into objects in two passes. CreateObject walks the tree
 * depth first, makes objects and components with the root switched off, and queues field values in
 * pendingFields_ and roots in pendingRoots_; Finish then drains both. Template instances are built
 * by nested readers kept in instances_, whose fields are read first. The queues hold pointers into
 * the JSON, so the document passed to Create must stay alive until Finish returns. objectPath
 * follows the walk and gives error lines their position.
 */
#include "engine/scene/ObjectReader.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/serialization/FieldCodec.h"

namespace engine {

namespace {
// Keys an object may have; others are logged as unknown, so a key newly read below has to be
// listed here too.
const char* const kObjectKeys[] = {"name",     "id",    "active",     "tag",      "layer",    "position",
                                   "rotation", "scale", "components", "children", "template", "overrides"};
} // namespace

ObjectReader::ObjectReader(std::string fileLabel) {
    file = std::move(fileLabel);
}

// Can be called several times before Finish, so that the roots of one file can refer to each other
// by id. The parent is attached last, and the root keeps its local pose.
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
    bool active = true;
    GameObject* made = nullptr;
    if (object.contains("template")) {
        made = CreateInstance(object["template"], scene, active);
        if (made == nullptr) {
            return nullptr;
        }
    } else {
        made = GameObject::Create("GameObject", &scene);
        made->SetActive(false);
    }
    if (object.contains("name")) {
        FieldScope scope(*this, "name");
        std::string name;
        if (ReadValue(object["name"], name, *this)) {
            made->SetName(std::move(name));
        }
    }
    const std::string parentPath = objectPath;
    // For a child "Lamp" of the root "Room" this gives "Room/Lamp"; the old path is put back at
    // the end for the next sibling.
    objectPath = parentPath.empty() ? made->Name() : parentPath + "/" + made->Name();

    // Parenting precedes SetActive: below a root that is still off, a child can take its own flag
    // without waking.
    if (parent != nullptr) {
        made->GetTransform().SetParent(parent, false);
    }
    ReadObjectKeys(object, *made, active);
    // Only a root waits for Finish. By now active holds the file's wish, or the template's where
    // the file has no "active" key.
    if (parent == nullptr) {
        pendingRoots_.push_back({Ref<GameObject>(made), active});
    } else {
        made->SetActive(active);
    }
    // Overrides are matched before this file's own components and children are added, so they can
    // only reach what the template made.
    if (object.contains("overrides")) {
        if (object.contains("template")) {
            ReadOverrides(object["overrides"], *made);
        } else {
            Error("\"overrides\" belong to a template instance");
        }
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

// Builds the template with a reader of its own and hands back its root, still switched off. active
// receives the template's own setting, which the instance's keys may then replace.
GameObject* ObjectReader::CreateInstance(const Json& path, Scene& scene, bool& active) {
    FieldScope scope(*this, "template");
    if (!path.is_string()) {
        Error("expected a template path, got " + path.dump());
        return nullptr;
    }
    const std::string name = path.get<std::string>();
    const std::string label = name + ".json";
    // Catches indirect loops as well: if a.json uses b and b uses a, the reader of b.json has
    // a.json in enclosing_ and refuses it.
    if (label == file || std::find(enclosing_.begin(), enclosing_.end(), label) != enclosing_.end()) {
        Error("template '" + name + "' contains itself");
        return nullptr;
    }
    const Template* original = Assets::Load<Template>(name);
    if (original == nullptr) {
        Error("template '" + name + "' could not be loaded");
        return nullptr;
    }
    auto reader = std::make_unique<ObjectReader>(label);
    reader->enclosing_ = enclosing_;
    reader->enclosing_.push_back(file);
    GameObject* made = reader->CreateObject(original->Root(), scene, nullptr);
    if (made == nullptr) {
        return nullptr;
    }
    // This file switches the instance on, after its own overrides are read.
    active = reader->pendingRoots_.back().active;
    reader->pendingRoots_.pop_back();
    // Kept until ReadFields, because the nested reader holds the template's queued fields and
    // local ids.
    instances_.push_back(std::move(reader));
    return made;
}

// Queues field values for components the template already made; nothing is written yet. A faulty
// entry is logged and skipped, and the entries after it are still read.
void ObjectReader::ReadOverrides(const Json& overrides, GameObject& instance) {
    if (!overrides.is_array()) {
        Error("\"overrides\" must be a list");
        return;
    }
    for (std::size_t i = 0; i < overrides.size(); ++i) {
        FieldScope scope(*this, "overrides[" + std::to_string(i) + "]");
        const Json& entry = overrides[i];
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string() ||
            !entry.contains("fields") || (entry.contains("path") && !entry["path"].is_string())) {
            Error("expected {\"path\": object path, \"type\": component type, \"fields\": {...}}, got " +
                  entry.dump());
            continue;
        }
        const std::string path = entry.value("path", std::string());
        Transform* target = path.empty() ? &instance.GetTransform() : instance.GetTransform().Find(path);
        if (target == nullptr) {
            Error("the template has no object '" + path + "'");
            continue;
        }
        const std::string typeName = entry["type"].get<std::string>();
        Component* found = nullptr;
        // The first component whose registered name matches exactly is taken; a second one of the
        // same type on that object cannot be addressed.
        for (Component* component : target->GetGameObject().Components()) {
            const TypeInfo* info = Types::Of(*component);
            if (info != nullptr && info->name == typeName) {
                found = component;
                break;
            }
        }
        if (found == nullptr) {
            Error("'" + (path.empty() ? instance.Name() : path) + "' has no component '" + typeName + "'");
            continue;
        }
        pendingFields_.push_back({Ref<Object>(found), Types::Of(*found), &entry["fields"],
                                  path.empty() ? objectPath : objectPath + "/" + path});
    }
}

// Applies only the keys that are present, so an instance keeps the template's values for the rest.
// Unknown keys are logged without stopping the read.
void ObjectReader::ReadObjectKeys(const Json& object, GameObject& made, bool& active) {
    for (const auto& [key, value] : object.items()) {
        if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), key) == std::end(kObjectKeys)) {
            Error("unknown key '" + key + "'");
        }
    }
    // For an instance this gives its root an id in the outer file, apart from the ids inside the
    // template.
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

// Adds the component at once but queues its fields, since they may refer to ids that come later in
// the file.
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
    // Objects and components share one set of ids. emplace leaves an existing entry alone, so of
    // two holders of id 7 the first stays reachable.
    if (!locals_.emplace(id.get<int>(), Ref<Object>(&object)).second) {
        Error("id " + std::to_string(id.get<int>()) + " is used twice; the first one holds");
    }
}

// The fields of all roots are read before the first root is switched on, so Awake in one root can
// rely on the fields of another.
void ObjectReader::Finish() {
    ReadFields();
    std::vector<PendingRoot> roots;
    roots.swap(pendingRoots_);
    for (const PendingRoot& root : roots) {
        // Awake of an earlier root may have destroyed this one; its Ref then reads null and it is
        // skipped.
        if (GameObject* object = root.object.Get()) {
            object->SetActive(root.active);
        }
    }
}

void ObjectReader::ReadFields() {
    // The templates' own values first, so that this file's overrides land on top of them.
    for (const std::unique_ptr<ObjectReader>& instance : instances_) {
        instance->ReadFields();
    }
    instances_.clear();
    for (const PendingFields& pending : pendingFields_) {
        if (Object* component = pending.component.Get()) {
            objectPath = pending.objectPath;
            ReadDeclaredFields(*pending.info, *component, *pending.fields, *this);
        }
    }
    objectPath.clear();
    pendingFields_.clear();
}

// Null both for an id this file does not have and for an object destroyed since.
Object* ObjectReader::FindLocal(int id) {
    auto found = locals_.find(id);
    return found != locals_.end() ? found->second.Get() : nullptr;
}

Object* ObjectReader::LoadAsset(const std::string& path) {
    return Assets::Load(path);
}

} // namespace engine
