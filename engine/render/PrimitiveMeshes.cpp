#include "engine/render/PrimitiveMeshes.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

/// Rounds of a sphere or capsule: enough to read as round at phone size, few enough to stay cheap.
constexpr int kSegments = 24;
constexpr int kRings = 16;
/// The plane is ten units a side in ten cells, so it lights like a floor.
constexpr int kPlaneCells = 10;
constexpr float kPlaneSize = 10.0f;

struct Builder {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;

    int Add(Vector3 position, Vector3 normal, Vector2 coordinate) {
        vertices.push_back(position);
        normals.push_back(normal);
        uv.push_back(coordinate);
        return static_cast<int>(vertices.size()) - 1;
    }
    /// Two triangles of a quad a, b (a + up), c (a + side), d; front side where Cross(up, side) points.
    void Quad(int a, int b, int c, int d) { triangles.insert(triangles.end(), {a, b, c, c, b, d}); }
    std::shared_ptr<Mesh> Make(std::string_view name) {
        auto mesh = std::make_shared<Mesh>(std::string(name));
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetUV(std::move(uv));
        mesh->SetTriangles(std::move(triangles));
        mesh->RecalculateBounds();
        return mesh;
    }
};

/// A flat face of normal n spanned by half-extents u and v, with Cross(u, v) along n.
void Face(Builder& b, Vector3 center, Vector3 u, Vector3 v, Vector3 n) {
    const int p0 = b.Add(center - u - v, n, {0.0f, 0.0f});
    const int p1 = b.Add(center + u - v, n, {1.0f, 0.0f});
    const int p2 = b.Add(center - u + v, n, {0.0f, 1.0f});
    const int p3 = b.Add(center + u + v, n, {1.0f, 1.0f});
    // Quad's "up" is u and its "side" v here.
    b.Quad(p0, p1, p2, p3);
}

std::shared_ptr<Mesh> Cube() {
    Builder b;
    const float h = 0.5f;
    const Vector3 x(h, 0, 0), y(0, h, 0), z(0, 0, h);
    Face(b, x, y, z, Vector3::Right());
    Face(b, -x, z, y, Vector3::Left());
    Face(b, y, z, x, Vector3::Up());
    Face(b, -y, x, z, Vector3::Down());
    Face(b, z, x, y, Vector3::Forward());
    Face(b, -z, y, x, Vector3::Back());
    return b.Make("Cube");
}

/// One ring of a body of revolution about y: its height, radius and the normal's up and outward parts.
struct Ring {
    float y;
    float radius;
    float normalUp;
    float normalOut;
};

std::shared_ptr<Mesh> Revolve(const std::vector<Ring>& rings, std::string_view name) {
    Builder b;
    for (std::size_t i = 0; i < rings.size(); ++i) {
        const Ring& ring = rings[i];
        for (int j = 0; j <= kSegments; ++j) {
            const float angle = 2.0f * Mathf::PI * static_cast<float>(j) / kSegments;
            const float c = std::cos(angle);
            const float s = std::sin(angle);
            b.Add(Vector3(ring.radius * c, ring.y, ring.radius * s),
                  Vector3(ring.normalOut * c, ring.normalUp, ring.normalOut * s),
                  Vector2(static_cast<float>(j) / kSegments, static_cast<float>(i) / (rings.size() - 1)));
        }
    }
    const int stride = kSegments + 1;
    for (int i = 0; i + 1 < static_cast<int>(rings.size()); ++i) {
        for (int j = 0; j < kSegments; ++j) {
            const int a = i * stride + j;
            b.Quad(a, a + stride, a + 1, a + stride + 1);
        }
    }
    return b.Make(name);
}

/// Rings of a half sphere of radius 0.5 about a centre height, from its pole to its equator.
void HalfSphere(std::vector<Ring>& rings, float centerY, bool bottom) {
    const int steps = kRings / 2;
    for (int k = 0; k <= steps; ++k) {
        // From the bottom pole up, or from the equator to the top pole.
        const float polar =
            bottom ? Mathf::PI * (1.0f - 0.5f * k / steps) : Mathf::PI * 0.5f * (1.0f - 1.0f * k / steps);
        const float up = std::cos(polar);
        const float out = std::sin(polar);
        rings.push_back({centerY + 0.5f * up, 0.5f * out, up, out});
    }
}

std::shared_ptr<Mesh> Sphere() {
    std::vector<Ring> rings;
    HalfSphere(rings, 0.0f, true);
    rings.pop_back(); // the equator is the first ring of the upper half too
    HalfSphere(rings, 0.0f, false);
    return Revolve(rings, "Sphere");
}

std::shared_ptr<Mesh> Capsule() {
    std::vector<Ring> rings;
    // The caps' centres sit half a unit from the middle, so the whole is two units tall.
    HalfSphere(rings, -0.5f, true);
    HalfSphere(rings, 0.5f, false);
    return Revolve(rings, "Capsule");
}

std::shared_ptr<Mesh> Plane() {
    Builder b;
    const float cell = kPlaneSize / kPlaneCells;
    const float half = kPlaneSize / 2.0f;
    for (int i = 0; i <= kPlaneCells; ++i) {
        for (int j = 0; j <= kPlaneCells; ++j) {
            b.Add(Vector3(-half + j * cell, 0.0f, -half + i * cell), Vector3::Up(),
                  Vector2(static_cast<float>(j) / kPlaneCells, static_cast<float>(i) / kPlaneCells));
        }
    }
    const int stride = kPlaneCells + 1;
    for (int i = 0; i < kPlaneCells; ++i) {
        for (int j = 0; j < kPlaneCells; ++j) {
            const int a = i * stride + j;
            // Up along z, side along x: Cross(z, x) is +y.
            b.Quad(a, a + stride, a + 1, a + stride + 1);
        }
    }
    return b.Make("Plane");
}

std::shared_ptr<Mesh> Quad() {
    Builder b;
    Face(b, Vector3::Zero(), Vector3(0, 0.5f, 0), Vector3(0.5f, 0, 0), Vector3::Back());
    return b.Make("Quad");
}

} // namespace

std::shared_ptr<Mesh> CreatePrimitiveMesh(std::string_view name) {
    if (name == "Cube") {
        return Cube();
    }
    if (name == "Sphere") {
        return Sphere();
    }
    if (name == "Capsule") {
        return Capsule();
    }
    if (name == "Plane") {
        return Plane();
    }
    if (name == "Quad") {
        return Quad();
    }
    return nullptr;
}

} // namespace engine
