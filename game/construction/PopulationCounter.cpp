/*
 * Keeps two numbers: the real total, which changes at once, and the shown one, which Update moves
 * towards it frame by frame. Both paths end in Show, which skips unchanged text.
 */
#include "game/construction/PopulationCounter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticleSystem.h"

namespace game {

void PopulationCounter::Declare(engine::Declaration<PopulationCounter>& d) {
    d.Field("populationBurst", &PopulationCounter::populationBurst);
    d.Field("displayValue", &PopulationCounter::displayValue);
}

void PopulationCounter::Awake() {
    if (CreateSingleton()) {
        Show("0");
    }
}

void PopulationCounter::IncrementPopulation(int number, bool spawnParticles) {
    populationNumber += number;
    if (spawnParticles) {
        if (populationBurst) {
            populationBurst->SetBurstCount(std::min(number, kMaxBurstParticles));
            populationBurst->Play();
        }
        // The shown number stays behind on purpose; the gap is what makes Update count.
        return;
    }
    currentPopulationNumber = static_cast<float>(populationNumber);
    Show(std::to_string(populationNumber));
}

void PopulationCounter::Update() {
    const float target = static_cast<float>(populationNumber);
    if (currentPopulationNumber == target) {
        return;
    }
    // A share of the remaining gap: at 0.05 s the factor is 0.4, so 10 moves to 14 on the way to
    // 20. The clamp keeps a long frame from overshooting.
    const float factor = std::clamp(kCountUpRate * engine::Time::DeltaTime(), 0.0f, 1.0f);
    const float next = currentPopulationNumber + (target - currentPopulationNumber) * factor;
    // Rounding must not carry the count past the total, or the label would show one too many.
    currentPopulationNumber =
        currentPopulationNumber < target ? std::min(next, target) : std::max(next, target);
    // Rounded up while counting up, so 19.2 already shows 20.
    Show(std::to_string(static_cast<int>(std::ceil(currentPopulationNumber))));
}

void PopulationCounter::Show(const std::string& text) {
    if (text == lastDisplay) {
        return;
    }
    lastDisplay = text;
    if (displayValue) {
        displayValue->SetText(text);
    }
}

} // namespace game
