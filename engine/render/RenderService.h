#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineService.h"

namespace engine {

class Mesh;
class Renderer;

/// Takes meshes handed to the graphics device; the windowed build's buffer cache is one.
class MeshUploader {
public:
    virtual ~MeshUploader() = default;
    /// Copies the mesh's current data to the device (the mesh is still readable here, but will not be
    /// after the call when markNoLongerReadable).
    virtual void Upload(const Mesh& mesh, bool markNoLongerReadable) = 0;
};

/// Every live renderer of an engine (enabled, on an active object), in enabling order, and the device
/// that meshes are uploaded to. Headless runs have no uploader.
class RenderService : public EngineService {
public:
    explicit RenderService(Engine&) {}

    /// The live renderers.
    const std::vector<Renderer*>& Renderers() const { return renderers_; }
    void AddRenderer(Renderer* renderer);
    void RemoveRenderer(Renderer* renderer);

    /// The device meshes go to (null for none).
    MeshUploader* GetMeshUploader() const { return uploader_; }
    void SetMeshUploader(MeshUploader* uploader) { uploader_ = uploader; }
    /// Hands a mesh to the uploader, if any.
    void Upload(const Mesh& mesh, bool markNoLongerReadable);
    /// Curvature of the curved world: a vertex at horizontal distance d from the eye is drawn
    /// WorldBend() x d x d lower. 0 (the default) draws the world flat.
    float WorldBend() const { return worldBend_; }
    void SetWorldBend(float bend) { worldBend_ = bend; }

private:
    std::vector<Renderer*> renderers_;
    MeshUploader* uploader_ = nullptr;
    float worldBend_ = 0.0f;
};

} // namespace engine
