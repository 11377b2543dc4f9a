#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"

namespace engine {
class Text;
}

namespace game {

/// The city's idle income per hour on the construction screen.
class TotalIdleIncomeValueIndicator : public engine::Behaviour {
public:
    /// Editor-set: the label.
    engine::Ref<engine::Text> displayValue;

    void Start() override;

    static void Declare(engine::Declaration<TotalIdleIncomeValueIndicator>& d);

private:
    void Show(float income);
};

} // namespace game
