#pragma once

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serialization/Declaration.h"
#include "engine/spline/Spline.h"

namespace game {

/// One road section of the world map: two slots for world pieces and its stretch of road.
class MapSection : public engine::Behaviour {
public:
    /// The section's far end, where the next section starts.
    engine::Ref<engine::Transform> EndTransform;
    /// The slot of the first world piece.
    engine::Ref<engine::Transform> Section1;
    /// The slot of the second world piece.
    engine::Ref<engine::Transform> Section2;
    /// The section's road; after a join, the road it was joined into.
    engine::Ref<engine::Spline> RoadSpline;

    /// Appends the next section's road to this one's, so that both share one road.
    void JoinSectionSplines(MapSection* nextSection);
    /// Creates a template in the first or second slot.
    engine::GameObject* SpawnSection(const engine::Template& piece, bool isSection1);

    static void Declare(engine::Declaration<MapSection>& d);
};

} // namespace game
