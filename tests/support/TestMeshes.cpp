/*
 * Builds a cube and a ground square from four-vertex quads, each split into two triangles along
 * the diagonal from its first to its third corner.
 */
#include "tests/support/TestMeshes.h"

#include <vector>

namespace testing_support {

using engine::Vector2;
using engine::Vector3;

std::shared_ptr<engine::Mesh> CubeMesh(float size) {
    const float h = size * 0.5f;
    // Each face: its normal and two axes spanning it, wound so the triangles face out.
    struct Face {
        Vector3 normal, u, v;
    };
    const Face faces[] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, -1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    for (const Face& face : faces) {
        // Index of the face's first vertex: 0, 4, 8 and so on up to 20.
        const int base = static_cast<int>(vertices.size());
        const Vector2 corners[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const Vector2& c : corners) {
            // With size 1, h is 0.5, and corner (-1, -1) of the first face becomes (0.5, -0.5,
            // -0.5).
            vertices.push_back((face.normal + face.u * c.x + face.v * c.y) * h);
            normals.push_back(face.normal);
            // Maps -1..1 to 0..1, so each face spans the whole texture: corner (-1, 1) gets (0,
            // 1).
            uv.push_back({(c.x + 1) * 0.5f, (c.y + 1) * 0.5f});
        }
        triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    auto mesh = std::make_shared<engine::Mesh>("Cube");
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

std::shared_ptr<engine::Mesh> GroundMesh(float size) {
    const float h = size * 0.5f;
    auto mesh = std::make_shared<engine::Mesh>("Ground");
    mesh->SetVertices({{-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}});
    mesh->SetNormals({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
    // The coordinates follow x and z: (-h, -h) gets (0, 0) and (h, h) gets (1, 1).
    mesh->SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

} // namespace testing_support
