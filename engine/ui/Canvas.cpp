/*
 * Keeps a canvas listed with the UISystem while it is enabled, and answers where it stands among
 * nested canvases by walking up the parents.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

void Canvas::SetScaleFactor(float factor) {
    // Written as a negated comparison so that NaN is rejected too: every comparison with NaN is
    // false.
    if (!(factor > 0.0f)) {
        Log::Format(LogLevel::Warning, "Canvas {}: scale factor {} ignored, it must be above 0", Name(),
                    factor);
        return;
    }
    scaleFactor_ = factor;
}

bool Canvas::IsRootCanvas() const {
    const Transform* parent = GetTransform().Parent();
    return parent == nullptr || parent->GetGameObject().GetComponentInParent<Canvas>(true) == nullptr;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (const Transform* t = GetTransform().Parent(); t != nullptr; t = t->Parent()) {
        if (Canvas* canvas = t->GetGameObject().GetComponent<Canvas>()) {
            // The walk goes on after a match, so the last canvas found, the highest, wins.
            root = canvas;
        }
    }
    return root;
}

void Canvas::Awake() {
    RequireRectTransform(GetGameObject());
}

void Canvas::OnEnable() {
    Engine::Current()->GetService<UISystem>().AddCanvas(this);
}

void Canvas::OnDisable() {
    Engine::Current()->GetService<UISystem>().RemoveCanvas(this);
}

} // namespace engine
