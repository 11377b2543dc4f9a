// navmesh_baker: bakes the navigation mesh of every world scene of an assets folder into its navmesh/
// folder, so the game loads a world's mesh instead of building it while the player waits.
//   navmesh_baker ASSETS

#include <cstdio>
#include <fstream>

#include "tools/navmesh/NavMeshBaker.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: navmesh_baker ASSETS\n");
        return 2;
    }
    const std::filesystem::path assets = argv[1];
    std::filesystem::create_directories(assets / "navmesh");
    for (const std::string& name : tools::BakedScenes(assets)) {
        const std::vector<unsigned char> mesh = tools::BakeSceneNavMesh(assets, name);
        if (mesh.empty()) {
            std::fprintf(stderr, "navmesh_baker: '%s' has no walkable ground; nothing written\n",
                         name.c_str());
            continue;
        }
        std::ofstream out(assets / "navmesh" / (name + ".navmesh"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(mesh.data()), static_cast<std::streamsize>(mesh.size()));
        std::printf("%s: %zu bytes\n", name.c_str(), mesh.size());
    }
    return 0;
}
