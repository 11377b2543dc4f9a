/*
 * Holds a banner's position and colour and announces each change by property name, after the new
 * value is stored, so a listener that reads the style back sees the new value. Setting an equal
 * value raises nothing.
 */
#include "kit/quill/BannerStyle.h"

#include "kit/configuration/ConfigReadError.h"

namespace Tarvik::Sdk::Ads {

BannerStyle::BannerStyle(BannerPosition position, Configuration::Color backgroundColor)
    : position_(position), backgroundColor_(backgroundColor) {}

BannerStyle::BannerStyle(const IReadOnlyBannerStyle& other)
    : position_(other.Position()), backgroundColor_(other.BackgroundColor()) {}

// The event is left out of the initialiser list, so the copy starts with no listeners of its own.
BannerStyle::BannerStyle(const BannerStyle& other)
    : position_(other.position_), backgroundColor_(other.backgroundColor_) {}

void BannerStyle::SetPosition(BannerPosition position) {
    if (position == position_) {
        return;
    }
    position_ = position;
    propertyChanged_.Invoke("Position");
}

void BannerStyle::SetBackgroundColor(Configuration::Color color) {
    if (color.r == backgroundColor_.r && color.g == backgroundColor_.g && color.b == backgroundColor_.b &&
        color.a == backgroundColor_.a) {
        return;
    }
    backgroundColor_ = color;
    propertyChanged_.Invoke("BackgroundColor");
}

void ReadJson(const Configuration::Json& json, BannerPosition& position) {
    // The range is checked before the cast, as 2 would become a position with no enumerator. The
    // float 1.0 and the text "top" match neither branch and throw, leaving the target unwritten.
    if (json.is_number_integer() && (json.get<int64_t>() == 0 || json.get<int64_t>() == 1)) {
        position = static_cast<BannerPosition>(json.get<int32_t>());
    } else if (json == "Top" || json == "Bottom") {
        position = json == "Top" ? BannerPosition::Top : BannerPosition::Bottom;
    } else {
        throw Configuration::ConfigReadError("Expected a banner position, got " + json.dump());
    }
}

} // namespace Tarvik::Sdk::Ads
