#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/serialization/Declaration.h"

namespace engine {
class Text;
class UIParticleSystem;
} // namespace engine

namespace game {

/// The city's population on the construction screen. Rebuilt at each load from the rented tiles; a
/// building rented in play bursts people and counts the label up to the new total.
class PopulationCounter : public engine::Singleton<PopulationCounter> {
public:
    /// Most particles of one burst, and how fast the label closes on the total (share per second).
    static constexpr int kMaxBurstParticles = 25;
    static constexpr float kCountUpRate = 8.0f;

    /// Editor-set: the burst of people.
    engine::Ref<engine::UIParticleSystem> populationBurst;
    /// Editor-set: the label.
    engine::Ref<engine::Text> displayValue;

    /// The population.
    int PopulationNumber() const { return populationNumber; }
    /// Adds people: with particles the label counts up to the new total, without it shows it at once.
    void IncrementPopulation(int number, bool spawnParticles);

    void Awake() override;
    void Update() override;

    static void Declare(engine::Declaration<PopulationCounter>& d);

private:
    void Show(const std::string& text);

    int populationNumber = 0;
    std::string lastDisplay;
    float currentPopulationNumber = 0.0f;
};

} // namespace game
