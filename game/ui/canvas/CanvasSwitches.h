#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

/// Switches an editor-set object that may be missing.
inline void SetObjectActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

/// The object is set and on.
inline bool IsObjectActive(const engine::Ref<engine::GameObject>& object) {
    return object && object->ActiveSelf();
}

/// Writes an editor-set label that may be missing.
inline void SetLabel(const engine::Ref<engine::Text>& label, std::string text) {
    if (label) {
        label->SetText(std::move(text));
    }
}

/// Enables or disables an editor-set image that may be missing.
inline void SetImageEnabled(const engine::Ref<engine::Image>& image, bool enabled) {
    if (image) {
        image->SetEnabled(enabled);
    }
}

/// Greys (0) or colours (1) an image through "_HsvSaturation" of its material.
inline void SetSaturation(engine::Image& image, float saturation) {
    if (const std::shared_ptr<engine::Material>& material = image.GetMaterial()) {
        material->SetFloat("_HsvSaturation", saturation);
    }
}

} // namespace game
