/*
 * Holds a mesh's geometry, raising version_ when a setter changes it so that caches can notice.
 * Vertices have to be set before triangles, and triangles before sub-meshes, since each is checked
 * against the one before. Marking a mesh unreadable only sets a flag: the vertex, normal, UV and
 * triangle getters then answer empty lists, while the setters and recalculations go on working on
 * the stored vectors.
 */
#include "engine/render/Mesh.h"

#include <atomic>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderService.h"

namespace engine {

namespace {

// The getters return references, so their empty answer must outlive the call; one static vector
// per element type does.
template <typename T>
const std::vector<T>& Empty() {
    static const std::vector<T> empty;
    return empty;
}

// Atomic, so meshes constructed on different threads still draw distinct ids.
std::atomic<std::uint64_t> nextMeshId{1};

} // namespace

Mesh::Mesh(std::string name) : name_(std::move(name)), id_(nextMeshId.fetch_add(1)) {}

bool Mesh::CheckReadable() const {
    if (!readable_) {
        Log::Format(LogLevel::Error, "Mesh '{}' is not readable", name_);
    }
    return readable_;
}

const std::vector<Vector3>& Mesh::Vertices() const {
    return CheckReadable() ? vertices_ : Empty<Vector3>();
}

const std::vector<Vector3>& Mesh::Normals() const {
    return CheckReadable() ? normals_ : Empty<Vector3>();
}

const std::vector<Vector2>& Mesh::UV() const {
    return CheckReadable() ? uv_ : Empty<Vector2>();
}

const std::vector<int>& Mesh::Triangles() const {
    return CheckReadable() ? triangles_ : Empty<int>();
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    ++version_;
    RecalculateBounds();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    normals_ = std::move(normals);
    ++version_;
}

void Mesh::SetUV(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    ++version_;
}

void Mesh::SetBoneIndices(std::vector<int> bones) {
    boneIndices_ = std::move(bones);
    ++version_;
}

void Mesh::SetBindPoses(std::vector<Matrix4x4> poses) {
    bindPoses_ = std::move(poses);
    ++version_;
}

void Mesh::SetTriangles(std::vector<int> triangles) {
    // Checks the whole list before touching anything, so a refused one leaves the old triangles,
    // sub-meshes and version in place.
    for (const int index : triangles) {
        if (index < 0 || index >= VertexCount()) {
            Log::Format(LogLevel::Error, "Mesh '{}': triangle index {} is outside its {} vertices", name_,
                        index, VertexCount());
            return;
        }
    }
    triangles_ = std::move(triangles);
    // Old ranges may not fit the new list, so custom sub-meshes have to be set again after this
    // call.
    subMeshes_ = {{0, static_cast<int>(triangles_.size())}};
    ++version_;
}

void Mesh::SetSubMeshes(std::vector<SubMeshDescriptor> subMeshes) {
    for (const SubMeshDescriptor& sub : subMeshes) {
        const int size = static_cast<int>(triangles_.size());
        // The start is tested first, so size - indexStart cannot go negative, and subtracting
        // avoids the overflow that start + count could cause. With 12 indices, 6+6 passes and 6+7
        // is refused; 12+0 is an allowed empty range.
        if (sub.indexStart < 0 || sub.indexCount < 0 || sub.indexStart > size ||
            sub.indexCount > size - sub.indexStart) {
            Log::Format(LogLevel::Error, "Mesh '{}': sub-mesh {}+{} is outside its {} indices", name_,
                        sub.indexStart, sub.indexCount, triangles_.size());
            return;
        }
    }
    subMeshes_ = std::move(subMeshes);
    ++version_;
}

std::vector<int> Mesh::GetTriangles(int subMesh) const {
    if (!CheckReadable() || subMesh < 0 || subMesh >= SubMeshCount()) {
        return {};
    }
    const SubMeshDescriptor& sub = subMeshes_[subMesh];
    return std::vector<int>(triangles_.begin() + sub.indexStart,
                            triangles_.begin() + sub.indexStart + sub.indexCount);
}

void Mesh::RecalculateNormals() {
    normals_.assign(vertices_.size(), Vector3::Zero());
    // Writing i + 2 < size keeps the unsigned arithmetic from wrapping on an empty list and skips
    // an incomplete last triangle.
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const int a = triangles_[i];
        const int b = triangles_[i + 1];
        const int c = triangles_[i + 2];
        // The cross product's length is twice the area, so larger faces weigh more.
        const Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        normals_[a] += face;
        normals_[b] += face;
        normals_[c] += face;
    }
    for (Vector3& normal : normals_) {
        normal = normal.Normalized();
    }
    ++version_;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starts from a real vertex, so the box does not take in a point the mesh lacks, such as the
    // origin.
    bounds_ = Bounds(vertices_.front(), Vector3::Zero());
    for (const Vector3& vertex : vertices_) {
        bounds_.Encapsulate(vertex);
    }
}

void Mesh::UploadMeshData(bool markNoLongerReadable) {
    // The device copies the data while it can still be read.
    if (Engine* engine = Engine::Current()) {
        if (RenderService* service = engine->FindService<RenderService>()) {
            service->Upload(*this, markNoLongerReadable);
        }
    }
    // Happens even with no engine or render service running. Nothing in the class sets the flag
    // back to true.
    if (markNoLongerReadable) {
        readable_ = false;
    }
}

} // namespace engine
