/*
 * Fills a bundle's savings labels once, in Start: adds up the prices of the listed offers, scales
 * the sum and compares it with the bundle's own price. Later price changes are not picked up here.
 */
#include "game/ui/IAPSavingsUIController.h"

#include <cmath>

#include "engine/culture/Culture.h"

namespace game {

namespace {

constexpr int kTotalDecimals = 2;
constexpr float kPercent = 100.0f;

} // namespace

void IAPSavingsUIController::Declare(engine::Declaration<IAPSavingsUIController>& d) {
    d.Field("mainIAP", &IAPSavingsUIController::mainIAP);
    d.Field("savingsIAPs", &IAPSavingsUIController::savingsIAPs);
    d.Field("displayText", &IAPSavingsUIController::displayText);
    d.Field("percentOffText", &IAPSavingsUIController::percentOffText);
    d.Field("totalValueMultiplierForSavings", &IAPSavingsUIController::totalValueMultiplierForSavings);
}

void IAPSavingsUIController::Start() {
    float sum = 0.0f;
    for (const engine::Ref<ScriptableIAP>& offer : savingsIAPs) {
        // Empty slots add nothing to the sum.
        if (offer) {
            sum += offer->Price();
        }
    }
    const float total = sum * totalValueMultiplierForSavings;
    if (percentOffText) {
        // No total to save against (prices missing from the catalogue): no percentage rather than a
        // division by zero.
        if (total > 0.0f) {
            const float price = mainIAP ? mainIAP->Price() : 0.0f;
            // Offers of 10 and 10 with factor 1 and a bundle at 15 give (20 - 15) / 20 * 100 = 25.
            // Rounding comes before the cast because the cast alone would cut 24.9 to 24.
            const float percent = std::nearbyint((total - price) / total * kPercent);
            percentOffText->SetText(std::to_string(static_cast<int>(percent)) + "%<br>OFF");
        } else {
            percentOffText->SetText("");
        }
    }
    if (displayText) {
        displayText->SetText("$" + engine::Culture::Current().FormatFixed(total, kTotalDecimals));
    }
}

} // namespace game
