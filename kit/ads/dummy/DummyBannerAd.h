#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/math/Rect.h"
#include "engine/serialization/Declaration.h"
#include "kit/quill/BannerStyle.h"

namespace engine::document {
class VisualElement;
}

namespace Tarvik::Sdk::Ads::Dummy {

/// The page of the dummy banner, next to its document: a strip at the top or bottom of the safe area
/// that reports taps.
class DummyBannerAd : public engine::Behaviour {
public:
    static void Declare(engine::Declaration<DummyBannerAd>&) {}

    /// Places and colours the strip; a position other than top or bottom throws std::out_of_range, with
    /// the style already held.
    void SetBannerStyle(const IReadOnlyBannerStyle& style);
    /// The strip's rectangle in screen pixels, origin bottom left.
    engine::Rect GetBannerRect() const;
    /// The strip was tapped.
    engine::Event<>& BannerClicked() { return bannerClicked_; }

    /// Finds the elements and follows the container's layout.
    void OnEnable() override;
    /// Lets go of the elements' events, so a page shown again listens once.
    void OnDisable() override;

private:
    engine::document::VisualElement* container_ = nullptr;
    engine::document::VisualElement* background_ = nullptr;
    engine::document::VisualElement* banner_ = nullptr;
    engine::EventHandle clickHandle_ = 0;
    engine::EventHandle geometryHandle_ = 0;
    std::optional<BannerStyle> style_;
    engine::Event<> bannerClicked_;
};

} // namespace Tarvik::Sdk::Ads::Dummy
