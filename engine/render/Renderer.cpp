/*
 * Registers a renderer with the engine's render service while it is enabled, hands out its
 * materials as shared ones or own copies, and tests its bounds against the cameras. Shared and own
 * materials live in the same vector and a flag tells whether the copies were made, so both setters
 * clear it.
 */
#include "engine/render/Renderer.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraService.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderService.h"

namespace engine {

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    ownCopies_ = false;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
    } else {
        materials_.front() = std::move(material);
    }
    ownCopies_ = false;
}

const std::vector<std::shared_ptr<Material>>& Renderer::Materials() {
    if (!ownCopies_) {
        for (std::shared_ptr<Material>& material : materials_) {
            if (material) {
                // The copy replaces the shared pointer in its slot, so SharedMaterials returns it
                // too from now on. Empty slots stay null.
                material = std::make_shared<Material>(*material);
                material->SetName(material->Name() + " (Instance)");
            }
        }
        ownCopies_ = true;
    }
    return materials_;
}

std::shared_ptr<Material> Renderer::GetMaterial() {
    const std::vector<std::shared_ptr<Material>>& own = Materials();
    return own.empty() ? nullptr : own.front();
}

bool Renderer::IsVisible() const {
    Engine* engine = Engine::Current();
    if (engine == nullptr || !IsActiveAndEnabled()) {
        return false;
    }
    // The box is the derived class's WorldBounds, computed once and tested against each camera
    // until one may contain it.
    Vector3 corners[8];
    WorldBounds().Corners(corners);
    for (const Camera* camera : engine->GetService<CameraService>().Cameras()) {
        if (camera->MayContain(corners, 8)) {
            return true;
        }
    }
    return false;
}

void Renderer::OnEnable() {
    if (Engine* engine = Engine::Current()) {
        engine->GetService<RenderService>().AddRenderer(this);
    }
}

void Renderer::OnDisable() {
    if (Engine* engine = Engine::Current()) {
        // Disabling only looks the service up and does nothing when there is none.
        if (RenderService* service = engine->FindService<RenderService>()) {
            service->RemoveRenderer(this);
        }
    }
}

} // namespace engine
