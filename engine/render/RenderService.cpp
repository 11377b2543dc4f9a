/*
 * Keeps a list of renderer pointers it does not own, each at most once, and passes meshes on for
 * upload, dropping them while no uploader is set.
 */
#include "engine/render/RenderService.h"

#include <algorithm>

namespace engine {

void RenderService::AddRenderer(Renderer* renderer) {
    if (std::find(renderers_.begin(), renderers_.end(), renderer) == renderers_.end()) {
        renderers_.push_back(renderer);
    }
}

void RenderService::RemoveRenderer(Renderer* renderer) {
    std::erase(renderers_, renderer);
}

void RenderService::Upload(const Mesh& mesh, bool markNoLongerReadable) {
    if (uploader_ != nullptr) {
        uploader_->Upload(mesh, markNoLongerReadable);
    }
}

} // namespace engine
