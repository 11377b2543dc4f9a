#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tools {

/// The scenes of the assets folder whose navigation mesh is baked: every one but the loading scene.
std::vector<std::string> BakedScenes(const std::filesystem::path& assets);

/// Loads a scene of the assets folder as authored, from an empty store, and answers the navigation mesh of
/// its solid static ground and structures, baked; empty when the scene does not load or has no walkable
/// ground. Runs an engine of its own, so no other may be current.
std::vector<unsigned char> BakeSceneNavMesh(const std::filesystem::path& assets,
                                            const std::string& sceneName);

} // namespace tools
