/*
 * Reads mesh lists, packs them into fragment bytes and describes packed bytes as text.
 * ReadMeshList turns JSON entries into meshes, PackMeshes hands meshes to the game's own
 * CompressionController, and DescribePacked goes the other way through the same class. A malformed
 * list or a file that does not unpack leaves here as PackError, which the command line tool
 * reports.
 */
#include "tools/fragments/FragmentPacker.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetFile.h"
#include "engine/core/Log.h"
#include "engine/render/MeshAsset.h"
#include "game/control/CompressionController.h"

namespace tools {
namespace {

/// Keeps the reader's error lines, so a broken mesh fails the pack with its own reason.
class ErrorCollector final : public engine::LogSink {
public:
    // The log holds this object's address until the destructor takes it out again, so a collector
    // must stay where it was built.
    ErrorCollector() { engine::Log::AddSink(this); }
    ~ErrorCollector() override { engine::Log::RemoveSink(this); }
    void Write(engine::LogLevel level, std::string_view text) override {
        // Keeps the first line above Info, since later ones may only follow from it; a warning
        // counts as much as an error.
        if (level != engine::LogLevel::Info && first.empty()) {
            first = text;
        }
    }
    std::string first;
};

} // namespace

std::vector<std::shared_ptr<const engine::Mesh>> ReadMeshList(const engine::Json& list,
                                                              const std::string& label) {
    // The order matters: indexing a const JSON object by a key it lacks is undefined, so contains
    // comes before the lookup.
    if (!list.is_object() || !list.contains("meshes") || !list["meshes"].is_array()) {
        throw PackError(label + ": expected {\"meshes\": [...]}");
    }
    std::vector<std::shared_ptr<const engine::Mesh>> meshes;
    const engine::Json& entries = list["meshes"];
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // A fresh collector for each entry, so a logged line belongs to the mesh being read; the
        // third entry is labelled meshes[2].
        ErrorCollector errors;
        engine::AssetFileContext context(fmt::format("{}: meshes[{}]", label, i));
        std::shared_ptr<engine::Mesh> mesh =
            engine::ReadMeshJson(entries[i], fmt::format("Fragment{}", i), context);
        // A mesh that was built but logged a complaint is refused too. A null mesh without any
        // logged line gets the general message.
        if (mesh == nullptr || !errors.first.empty()) {
            throw PackError(errors.first.empty() ? fmt::format("{}: meshes[{}] is not a mesh", label, i)
                                                 : errors.first);
        }
        meshes.push_back(std::move(mesh));
    }
    return meshes;
}

std::vector<std::uint8_t> PackMeshes(const std::vector<std::shared_ptr<const engine::Mesh>>& meshes) {
    return game::CompressionController::ZipMesh(meshes);
}

std::vector<std::string> DescribePacked(std::span<const std::uint8_t> packed) {
    std::vector<std::shared_ptr<engine::Mesh>> meshes;
    // Translates the game's exception into the type this tool's main catches.
    try {
        meshes = game::CompressionController::UnzipMesh(packed);
    } catch (const game::MeshFragmentError& e) {
        throw PackError(e.what());
    }
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        const engine::Mesh& mesh = *meshes[i];
        lines.push_back(fmt::format("{}: vertices {}, indices {}, uv {}, sub-meshes {}", i,
                                    mesh.VertexCount(), mesh.Triangles().size(), mesh.UV().size(),
                                    mesh.SubMeshCount()));
    }
    return lines;
}

} // namespace tools
