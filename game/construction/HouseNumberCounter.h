#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"

namespace engine {
class Text;
}

namespace game {

/// The finished buildings out of all tiles on the construction screen, "{finished}/{tiles}".
class HouseNumberCounter : public engine::Behaviour {
public:
    /// Editor-set: the label.
    engine::Ref<engine::Text> displayValue;

    void Start() override;

    static void Declare(engine::Declaration<HouseNumberCounter>& d);

private:
    void Show(int finished);

    int totalTiles = 0;
};

} // namespace game
