#pragma once

#include <string>

#include "engine/core/Event.h"
#include "kit/configuration/ConfigSerializer.h"
#include "kit/configuration/ValueTypes.h"

namespace Tarvik::Sdk::Ads {

/// Where a banner sits on the screen.
enum class BannerPosition : int32_t { Top = 0, Bottom = 1 };

/// A banner style that may only be read.
class IReadOnlyBannerStyle {
public:
    virtual ~IReadOnlyBannerStyle() = default;
    /// The banner's edge of the screen.
    virtual BannerPosition Position() const = 0;
    /// The colour behind the banner.
    virtual Configuration::Color BackgroundColor() const = 0;
};

/// A banner style that may be changed.
class IBannerStyle : public IReadOnlyBannerStyle {
public:
    /// Moves the banner to an edge.
    virtual void SetPosition(BannerPosition position) = 0;
    /// Changes the colour behind the banner.
    virtual void SetBackgroundColor(Configuration::Color color) = 0;
};

/// The kit's banner style; tells its listeners of every change of value.
class BannerStyle : public IBannerStyle {
public:
    /// At the top, colour all zero.
    BannerStyle() = default;
    /// At the position with the colour.
    BannerStyle(BannerPosition position, Configuration::Color backgroundColor);
    /// A copy of any style's values (not of its listeners).
    explicit BannerStyle(const IReadOnlyBannerStyle& other);
    BannerStyle(const BannerStyle& other);
    BannerStyle& operator=(const BannerStyle&) = delete;

    BannerPosition Position() const override { return position_; }
    Configuration::Color BackgroundColor() const override { return backgroundColor_; }
    /// Raises PropertyChanged("Position") when the value differs.
    void SetPosition(BannerPosition position) override;
    /// Raises PropertyChanged("BackgroundColor") when any component differs.
    void SetBackgroundColor(Configuration::Color color) override;
    /// Raised with the property's name after a change.
    engine::Event<const std::string&>& PropertyChanged() { return propertyChanged_; }

private:
    BannerPosition position_ = BannerPosition::Top;
    Configuration::Color backgroundColor_{0, 0, 0, 0};
    engine::Event<const std::string&> propertyChanged_;
};

/// Reads a position from its number (0 top, 1 bottom) or its name; anything else is skipped.
void ReadJson(const Configuration::Json& json, BannerPosition& position);

/// A banner style as configuration records hold it.
struct BannerStyleConfig {
    BannerPosition Position = BannerPosition::Bottom;
    Configuration::Color BackgroundColor{0, 0, 0, 0};
};

} // namespace Tarvik::Sdk::Ads

template <>
struct Tarvik::Sdk::Configuration::ConfigTraits<Tarvik::Sdk::Ads::BannerStyleConfig> {
    static constexpr std::string_view FullName = "Tarvik.Sdk.Ads.BannerStyleConfig";
    static void Describe(ObjectDescription<Tarvik::Sdk::Ads::BannerStyleConfig>& description) {
        description.Member("Position", &Tarvik::Sdk::Ads::BannerStyleConfig::Position);
        description.Member("BackgroundColor", &Tarvik::Sdk::Ads::BannerStyleConfig::BackgroundColor);
    }
};
