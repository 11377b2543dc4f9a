/*
 * Lays out the banner strip on its page and works out where it lies on the screen. OnEnable looks
 * up the named elements and subscribes to them; SetBannerStyle holds a copy of the style and
 * places the strip. A change of the container's geometry places it again from the held style, with
 * the safe area and the panel scale read afresh.
 */
#include "kit/ads/dummy/DummyBannerAd.h"

#include <stdexcept>

#include "engine/document/Document.h"
#include "engine/platform/Screen.h"

namespace Tarvik::Sdk::Ads::Dummy {

using engine::document::VisualElement;

void DummyBannerAd::OnEnable() {
    engine::document::Document* document = GetComponent<engine::document::Document>();
    if (document == nullptr) {
        return;
    }
    VisualElement& root = document->RootVisualElement();
    container_ = root.Q("banner-container");
    background_ = root.Q("banner-background");
    banner_ = root.Q("banner");
    if (banner_ != nullptr) {
        clickHandle_ = banner_->Clicked().Add(this, [this] { bannerClicked_.Invoke(); });
    }
    if (container_ != nullptr) {
        geometryHandle_ = container_->GeometryChanged().Add(this, [this](engine::Rect, engine::Rect) {
            if (style_) {
                // The copy is needed: SetBannerStyle refills style_, which would destroy the very
                // object its parameter refers to.
                SetBannerStyle(BannerStyle(*style_));
            }
        });
    }
}

void DummyBannerAd::OnDisable() {
    if (banner_ != nullptr) {
        banner_->Clicked().Remove(clickHandle_);
    }
    if (container_ != nullptr) {
        container_->GeometryChanged().Remove(geometryHandle_);
    }
}

void DummyBannerAd::SetBannerStyle(const IReadOnlyBannerStyle& style) {
    // Held before the elements are checked, so a style set too early is applied by the first
    // geometry change after OnEnable.
    style_.emplace(style);
    const BannerPosition position = style.Position();
    if (position != BannerPosition::Top && position != BannerPosition::Bottom) {
        throw std::out_of_range("The banner position " + std::to_string(static_cast<int>(position)) +
                                " is neither top nor bottom");
    }
    if (container_ == nullptr || background_ == nullptr) {
        return;
    }
    container_->GetStyle().flexDirection = position == BannerPosition::Top
                                               ? engine::document::FlexDirection::Column
                                               : engine::document::FlexDirection::ColumnReverse;
    const engine::ScreenRect safe = engine::Screen::SafeArea();
    engine::document::Document* document = GetComponent<engine::document::Document>();
    // Screen pixels per panel unit: at scale 2, an inset of 90 pixels becomes a padding of 45.
    const float scale = document != nullptr ? document->GetPanel().Scale() : 1.0f;
    auto toPanel = [scale](float pixels) {
        return pixels / scale;
    };
    engine::document::Style& spacing = background_->GetStyle();
    spacing.paddingLeft = toPanel(safe.x);
    spacing.paddingRight = toPanel(static_cast<float>(engine::Screen::Width()) - (safe.width + safe.x));
    spacing.paddingBottom = position == BannerPosition::Bottom ? toPanel(safe.y) : 0;
    // The safe area's y counts from the bottom, so the top inset is the remainder: height 2400, y
    // 60 and safe height 2240 leave 100 pixels.
    spacing.paddingTop = position == BannerPosition::Top
                             ? toPanel(static_cast<float>(engine::Screen::Height()) - (safe.height + safe.y))
                             : 0;
    spacing.backgroundColor = style.BackgroundColor();
}

engine::Rect DummyBannerAd::GetBannerRect() const {
    // Before the first layout the resolved height is not positive and could not serve as the
    // divisor below.
    if (container_ == nullptr || banner_ == nullptr || container_->ResolvedHeight() <= 0) {
        return {};
    }
    const engine::Rect b = banner_->WorldBound();
    const float h = container_->WorldBound().height;
    // Scales panel units to pixels and turns the y axis from top-down to bottom-up. With a screen
    // height of 2000 and a container height of 1000 the factor is 2; a strip at y 900 with height
    // 100 gets y 2 * (1000 - 900 - 100) = 0 and height 200.
    const float factor = static_cast<float>(engine::Screen::Height()) / container_->ResolvedHeight();
    return {factor * b.x, factor * (h - b.y - b.height), factor * b.width, factor * b.height};
}

} // namespace Tarvik::Sdk::Ads::Dummy
