#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace content {

/// Checks the game's content as the game loads it, and names each fault "file: object path: field: what":
/// a reference its component declares required left unset, a component that listens for triggers or
/// contacts on an object without a collider, a registered screen without a canvas, a saveable item that
/// no level item save claims, a one-time item without a save link, and a day scene missing what a content
/// tool writes into it. Errors the scene reader logs for the file count as faults too.
class ContentCheck {
public:
    /// Loads every scene under scenes/, and every template under templates/ that is not placed in a scene
    /// or another template (those are checked where they are placed), each in an engine of its own, and
    /// checks it.
    static std::vector<std::string> CheckShipped(const std::filesystem::path& assets);
    /// The scenes of the assets folder, by name.
    static std::vector<std::string> SceneNames(const std::filesystem::path& assets);
    /// Loads one scene of the assets folder in an engine of its own and checks it.
    static std::vector<std::string> CheckSceneFile(const std::filesystem::path& assets,
                                                   const std::string& name);
    /// Checks every template that is not placed in a scene or another template, each in an engine of its own.
    static std::vector<std::string> CheckTemplates(const std::filesystem::path& assets);
    /// Checks a loaded scene's objects; file names the scene in the lines.
    static std::vector<std::string> CheckScene(const std::string& file, const engine::Scene& scene);
    /// Checks the tree of one object (an instance of a template).
    static std::vector<std::string> CheckTree(const std::string& file, engine::GameObject& root);

private:
    ContentCheck(std::string file) : file_(std::move(file)) {}

    void Visit(engine::GameObject& object);
    void CheckSaves(const engine::Scene& scene);
    void Fault(const engine::GameObject& object, const std::string& field, const std::string& what);

    std::string file_;
    std::vector<std::string> faults_;
};

} // namespace content
