/*
 * Stores the renderer's world box, stretched vertically to cover the world's bend out to the
 * distance reach. The result is a snapshot: a later move or change of bend shows only after
 * another Recalculate.
 */
#include "engine/render/WorldBendBounds.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderService.h"
#include "engine/render/Renderer.h"

namespace engine {

void WorldBendBounds::Recalculate() {
    const Renderer* renderer = GetComponent<Renderer>();
    if (renderer == nullptr) {
        bounds_ = Bounds(GetTransform().Position(), Vector3());
        return;
    }
    bounds_ = renderer->WorldBounds();
    Engine* engine = Engine::Current();
    const RenderService* render = engine != nullptr ? engine->FindService<RenderService>() : nullptr;
    const float bend = render != nullptr ? render->WorldBend() : 0.0f;
    Vector3 min = bounds_.Min();
    Vector3 max = bounds_.Max();
    // A bend of 0.001 and a reach of 100 give a drop of 10. The shift grows with distance, so
    // nearer vertices stay inside.
    const float drop = bend * reach * reach;
    if (drop >= 0.0f) {
        min.y -= drop;
    } else {
        // A bend upward lifts the far side instead.
        max.y -= drop;
    }
    bounds_.SetMinMax(min, max);
}

} // namespace engine
