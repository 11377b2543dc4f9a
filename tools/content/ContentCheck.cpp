/*
 * Loads scenes and templates one at a time, each into an engine of its own, and returns what is
 * wrong with them as lines of text. CheckShipped goes through the scenes and then the templates.
 * Both kinds are walked object by object in Visit, while scenes also have their save items and,
 * for day scenes, their tool-written roots checked. Error lines logged meanwhile that mention the
 * file join the result. An empty list means that nothing was found.
 */
#include "tools/content/ContentCheck.h"

#include <algorithm>
#include <fstream>
#include <mutex>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/Callbacks.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessStateRegistry.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlatformHooks.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "engine/serialization/Types.h"
#include "engine/ui/Canvas.h"
#include "game/RegisterGameTypes.h"
#include "game/control/WorldGameSaveController.h"
#include "game/gameplay/SaveableWorldGameplayItem.h"
#include "game/gameplay/interfaces/ILoadableItem.h"
#include "game/ui/UICanvasManager.h"

namespace content {

namespace {

namespace fs = std::filesystem;

// What the content tools write into every day scene, by root object, with the tool that writes it.
const std::pair<const char*, const char*> kDayScenesToolObjects[] = {
    {"Level", "tools/levels/make_levels.py"},
    {"Level Objectives", "tools/levels/place_level_pickups.py"},
    {"Level Item Save", "tools/levels/place_level_pickups.py"},
    {"Level Pickups", "tools/levels/place_level_pickups.py"},
    {"Explosives", "tools/explosives/make_explosives.py"},
    {"Zombies", "tools/world/make_living_world.py"},
    {"TrailerPad", "tools/levels/make_equipment.py"},
    {"TrailerCart", "tools/levels/make_equipment.py"},
};

// Walks up to the root and puts each parent's name in front: C becomes B/C, then A/B/C.
std::string ObjectPath(const engine::GameObject& object) {
    std::string path = object.Name();
    for (const engine::Transform* up = object.GetTransform().Parent(); up != nullptr; up = up->Parent()) {
        path = up->GetGameObject().Name() + "/" + path;
    }
    return path;
}

// The error lines the reader logs while a file is read.
class ReaderErrors final : public engine::LogSink {
public:
    // The members are initialised before the body runs, so the sink is ready before the log can
    // call it. It has to exist before the file is loaded, or the errors of the load are missed.
    explicit ReaderErrors(std::string file) : file_(std::move(file)) { engine::Log::AddSink(this); }
    ~ReaderErrors() override { engine::Log::RemoveSink(this); }
    ReaderErrors(const ReaderErrors&) = delete;
    ReaderErrors& operator=(const ReaderErrors&) = delete;

    void Write(engine::LogLevel level, std::string_view text) override {
        if (level == engine::LogLevel::Error && text.find(file_) != std::string_view::npos) {
            // file_ does not change after construction, so it is read without the lock; only
            // lines_ needs it.
            const std::lock_guard<std::mutex> lock(mutex_);
            lines_.emplace_back(text);
        }
    }
    // Returns a copy, so callers may move the strings out of it.
    std::vector<std::string> Lines() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }

private:
    std::string file_;
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

// A fresh engine for one file, so no file's objects meet another's.
class Sandbox {
public:
    // State left by an earlier file is reset before the new engine is built. Preferences get a new
    // memory store for each file, so values set while checking one do not reach the next.
    Sandbox() {
        engine::ProcessStateRegistry::ResetAll();
        engine::Prefs::UseStore(std::make_shared<engine::MemoryPrefsStore>());
        engine_ = std::make_unique<engine::Engine>(&clock_);
        engine::InstallPlatformHooks(*engine_);
        game::RegisterGameTypes();
    }
    ~Sandbox() {
        // The engine goes first, so its objects are gone before the assets they may use are
        // unloaded. The last reset leaves nothing for the next file.
        engine_.reset();
        engine::Assets::UnloadAll();
        engine::ProcessStateRegistry::ResetAll();
    }
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    engine::SceneManager& Scenes() { return engine_->GetService<engine::SceneManager>(); }

private:
    // The engine is given this clock's address, so the clock is declared first and outlives it.
    engine::ManualClock clock_;
    std::unique_ptr<engine::Engine> engine_;
};

// Lists the .json files at any depth as paths relative to the folder, with forward slashes and no
// extension: levels/A.json becomes levels/A. A missing folder gives an empty list. Sorting is
// needed because directory iteration has no fixed order, and the faults should come out the same
// on each run.
std::vector<std::string> Sorted(const fs::path& folder) {
    std::vector<std::string> files;
    if (fs::is_directory(folder)) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file() && entry.path().extension() == ".json") {
                files.push_back(fs::relative(entry.path(), folder).replace_extension().generic_string());
            }
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The day scenes: those the game worlds under data/ name.
std::set<std::string> DayScenes(const fs::path& assets) {
    std::set<std::string> scenes;
    for (const std::string& name : Sorted(assets / "data")) {
        std::ifstream in(assets / "data" / (name + ".json"));
        // With exceptions turned off, text that does not parse gives a discarded value, which is
        // skipped below.
        const nlohmann::json world = nlohmann::json::parse(in, nullptr, false);
        if (world.is_discarded() || world.value("type", "") != "ScriptableGameWorld") {
            continue;
        }
        for (const char* day : {"SceneDay1", "SceneDay2"}) {
            const nlohmann::json& scene = world["fields"][day];
            // A day whose entry is not an object, such as null, adds no scene.
            if (scene.is_object() && scene.contains("SceneName")) {
                scenes.insert(scene["SceneName"].get<std::string>());
            }
        }
    }
    return scenes;
}

// Gathers each string stored under a "template" key, at any depth. The search goes on inside an
// object that has the key, since an instance may hold further instances.
void CollectInstances(const nlohmann::json& value, std::set<std::string>& placed) {
    if (value.is_object()) {
        if (auto found = value.find("template"); found != value.end() && found->is_string()) {
            // The text is kept as written and must look like templates/Door, without .json, to
            // match the path CheckTemplates builds.
            placed.insert(found->get<std::string>());
        }
        for (const auto& [key, inner] : value.items()) {
            CollectInstances(inner, placed);
        }
    } else if (value.is_array()) {
        for (const nlohmann::json& inner : value) {
            CollectInstances(inner, placed);
        }
    }
}

// The templates placed as instances in a scene or in another template: they are checked where they are
// placed, with the references their placement sets.
std::set<std::string> PlacedTemplates(const fs::path& assets) {
    std::set<std::string> placed;
    for (const char* folder : {"scenes", "templates"}) {
        for (const std::string& name : Sorted(assets / folder)) {
            std::ifstream in(assets / folder / (name + ".json"));
            // A file that does not parse gives a value that is neither object nor array, so it
            // adds nothing.
            CollectInstances(nlohmann::json::parse(in, nullptr, false), placed);
        }
    }
    return placed;
}

} // namespace

// Writes one line from file, object path, field and problem, such as "scenes/A.json: Root/Door:
// Lock.key: required reference not set".
void ContentCheck::Fault(const engine::GameObject& object, const std::string& field,
                         const std::string& what) {
    faults_.push_back(file_ + ": " + ObjectPath(object) + ": " + field + ": " + what);
}

// Checks the object's own components, then its children recursively, so a parent's faults come
// before those of its children.
void ContentCheck::Visit(engine::GameObject& object) {
    for (engine::Component* component : object.Components()) {
        const engine::TypeInfo* type = engine::Types::Of(*component);
        // A component without a registered type skips the collider and screen checks below as
        // well.
        if (type == nullptr) {
            continue;
        }
        // isSet takes an untyped pointer, so it must be given the address that the type's own cast
        // returns, which can differ from the component's under multiple inheritance.
        const void* owner = type->cast(component);
        for (const engine::FieldInfo& field : type->fields) {
            // A field without an isSet function is not required and is left alone.
            if (field.isSet && !field.isSet(owner)) {
                Fault(object, type->name + "." + field.name, "required reference not set");
            }
        }
        // Trigger and contact callbacks come through a collider of the object or of a body's children.
        if ((component->CallbackMask() & engine::kContactCallbacks) != 0 &&
            object.GetComponent<engine::Collider>() == nullptr &&
            (object.GetComponent<engine::Rigidbody>() == nullptr ||
             object.GetComponentInChildren<engine::Collider>(true) == nullptr)) {
            // A body without a collider of its own passes if a child has one. Without a body, a
            // collider on a child is not enough.
            Fault(object, type->name, "listens for triggers or contacts but has no collider");
        }
        if (auto* screens = dynamic_cast<game::UICanvasManager*>(component)) {
            for (const engine::Ref<game::UICanvasElement>& screen : screens->AllCanvases()) {
                // An empty entry has no object to name, so the fault is put on the manager. A
                // screen without a canvas is named by its own path instead.
                if (!screen) {
                    Fault(object, "UICanvasManager.allCanvases", "a registered screen is missing");
                } else if (screen->GetComponentInParent<engine::Canvas>(true) == nullptr) {
                    Fault(screen->GetGameObject(), type->name, "registered screen without a canvas");
                }
            }
        }
    }
    for (engine::Transform* child : object.GetTransform().Children()) {
        Visit(child->GetGameObject());
    }
}

// Everything is gathered from all roots before anything is judged, because a save under one root
// may claim an item under another.
void ContentCheck::CheckSaves(const engine::Scene& scene) {
    std::vector<const game::WorldGameSaveController*> saves;
    std::vector<game::SaveableWorldGameplayItem*> items;
    std::vector<game::ILoadableItem*> loadables;
    for (engine::GameObject* root : scene.GetRootGameObjects()) {
        for (auto* save : root->GetComponentsInChildren<game::WorldGameSaveController>(true)) {
            saves.push_back(save);
        }
        for (auto* item : root->GetComponentsInChildren<game::SaveableWorldGameplayItem>(true)) {
            items.push_back(item);
        }
        for (auto* loadable : root->GetComponentsInChildren<game::ILoadableItem>(true)) {
            loadables.push_back(loadable);
        }
    }
    for (game::SaveableWorldGameplayItem* item : items) {
        // An item is claimed by its own SaveController, by a save that has collectSceneItems set,
        // or by a save that lists it. One save with collectSceneItems therefore claims every item
        // in the scene, while without it an unlisted item needs its own reference.
        const bool claimed =
            item->SaveController || std::any_of(saves.begin(), saves.end(), [item](auto* save) {
                return save->collectSceneItems ||
                       std::any_of(save->allSavableItems.begin(), save->allSavableItems.end(),
                                   [item](const auto& listed) { return listed.Get() == item; });
            });
        if (!claimed) {
            Fault(item->GetGameObject(), "SaveableWorldGameplayItem", "no level item save claims it");
        }
    }
    for (game::ILoadableItem* loadable : loadables) {
        // ILoadableItem is an interface, so a cast across to Component is needed to reach the
        // object. A loadable that is not a component is passed over.
        auto* component = dynamic_cast<engine::Component*>(loadable);
        if (component != nullptr && component->GetComponent<game::SaveableWorldGameplayItem>() == nullptr) {
            const engine::TypeInfo* type = engine::Types::Of(*component);
            // The interface's name stands in when the component's type is not registered.
            Fault(component->GetGameObject(), type != nullptr ? type->name : "ILoadableItem",
                  "pays once but has no SaveableWorldGameplayItem");
        }
    }
}

std::vector<std::string> ContentCheck::CheckScene(const std::string& file, const engine::Scene& scene) {
    ContentCheck check(file);
    for (engine::GameObject* root : scene.GetRootGameObjects()) {
        check.Visit(*root);
    }
    check.CheckSaves(scene);
    return check.faults_;
}

// Runs only the checks made on single objects; the save rules look across the roots of a whole
// scene.
std::vector<std::string> ContentCheck::CheckTree(const std::string& file, engine::GameObject& root) {
    ContentCheck check(file);
    check.Visit(root);
    return check.faults_;
}

std::vector<std::string> ContentCheck::CheckSceneFile(const fs::path& assets, const std::string& name) {
    engine::Application::SetPackagedFolder(assets);
    const std::string file = "scenes/" + name + ".json";
    // The name is given without .json, so log lines match whether or not they carry the extension.
    // Being declared before the sandbox, the sink is destroyed after it and listens through the
    // whole load.
    ReaderErrors errors("scenes/" + name);
    Sandbox sandbox;
    engine::Scene* scene = sandbox.Scenes().LoadScene(name);
    if (scene == nullptr) {
        // With no scene there is nothing to walk, so this line is the whole result.
        return {file + ": the scene does not load"};
    }
    std::vector<std::string> faults = CheckScene(file, *scene);
    // Only scenes named by a game world need the tool-written objects. They are looked for among
    // the roots alone, so one moved under another object counts as missing.
    if (DayScenes(assets).count(name) != 0) {
        const std::vector<engine::GameObject*> roots = scene->GetRootGameObjects();
        for (const auto& [object, tool] : kDayScenesToolObjects) {
            if (std::none_of(roots.begin(), roots.end(),
                             [&](auto* root) { return root->Name() == object; })) {
                faults.push_back(file + ": " + object + ": missing; " + tool + " writes it");
            }
        }
    }
    // Read after the checks, so errors logged during them are included as well as those from
    // loading.
    for (std::string& line : errors.Lines()) {
        faults.push_back(std::move(line));
    }
    return faults;
}

std::vector<std::string> ContentCheck::CheckTemplates(const fs::path& assets) {
    engine::Application::SetPackagedFolder(assets);
    std::vector<std::string> faults;
    const std::set<std::string> placed = PlacedTemplates(assets);
    for (const std::string& name : Sorted(assets / "templates")) {
        const std::string path = "templates/" + name;
        if (placed.count(path) != 0) {
            continue;
        }
        // Both are made anew for each template and end with the loop pass, also on continue. The
        // sandbox's destructor unloads the assets, so original and copy must not be kept beyond
        // the pass.
        ReaderErrors errors(path);
        Sandbox sandbox;
        const engine::Template* original = engine::Assets::Load<engine::Template>(path);
        // The checks need live objects, so the template is instantiated into the sandbox's active
        // scene. A failed load and a failed instantiation both leave copy null and give the same
        // line.
        engine::GameObject* copy =
            original != nullptr ? engine::Instantiate(*original, sandbox.Scenes().GetActiveScene()) : nullptr;
        if (copy == nullptr) {
            faults.push_back(path + ".json: the template does not load");
            continue;
        }
        for (std::string& line : CheckTree(path + ".json", *copy)) {
            faults.push_back(std::move(line));
        }
        for (std::string& line : errors.Lines()) {
            faults.push_back(std::move(line));
        }
    }
    return faults;
}

// The names have neither the scenes/ folder nor .json, which is the form CheckSceneFile takes.
std::vector<std::string> ContentCheck::SceneNames(const fs::path& assets) {
    return Sorted(assets / "scenes");
}

// Files are checked strictly one after another, because each Sandbox resets state shared by the
// whole process. A file that fails does not stop the rest, so one run gives the faults of them
// all.
std::vector<std::string> ContentCheck::CheckShipped(const fs::path& assets) {
    std::vector<std::string> faults;
    for (const std::string& name : SceneNames(assets)) {
        for (std::string& line : CheckSceneFile(assets, name)) {
            faults.push_back(std::move(line));
        }
    }
    for (std::string& line : CheckTemplates(assets)) {
        faults.push_back(std::move(line));
    }
    return faults;
}

} // namespace content
