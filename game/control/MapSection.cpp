/*
 * Gives the map its building blocks: one method merges the next section's road into this one, the
 * other puts an instance of a template into one of the two slots. Joins append at the end, so they
 * have to be made in road order. A missing road or slot throws.
 */
#include "game/control/MapSection.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/scene/Instantiate.h"

namespace game {

void MapSection::Declare(engine::Declaration<MapSection>& d) {
    d.Field("EndTransform", &MapSection::EndTransform);
    d.Field("Section1", &MapSection::Section1);
    d.Field("Section2", &MapSection::Section2);
    d.Field("RoadSpline", &MapSection::RoadSpline);
}

void MapSection::JoinSectionSplines(MapSection* nextSection) {
    if (!RoadSpline || nextSection == nullptr || !nextSection->RoadSpline) {
        throw std::runtime_error("map section '" + GetGameObject().Name() + "' has no road to join");
    }
    std::vector<engine::Vector3> points = RoadSpline->GetPoints(engine::Space::World);
    std::vector<engine::Vector3> next = nextSection->RoadSpline->GetPoints(engine::Space::World);
    // The next road's first point is this road's end.
    if (next.size() > 1) {
        // Skipping the shared point avoids a doubled one: four points joined with four give seven.
        points.insert(points.end(), next.begin() + 1, next.end());
    }
    RoadSpline->SetPoints(std::move(points), engine::Space::World);
    engine::Object::DestroyImmediate(nextSection->RoadSpline.Get());
    // Done after the destruction, since from here on this reference names the shared road.
    nextSection->RoadSpline = RoadSpline.Get();
}

engine::GameObject* MapSection::SpawnSection(const engine::Template& piece, bool isSection1) {
    engine::Transform* slot = isSection1 ? Section1.Get() : Section2.Get();
    if (slot == nullptr) {
        throw std::runtime_error("map section '" + GetGameObject().Name() + "' lacks a slot");
    }
    engine::GameObject* spawned = engine::Instantiate(piece, slot);
    // Position and rotation are reset so that the slot alone decides them; the scale is left as
    // created.
    spawned->GetTransform().SetLocalPosition(engine::Vector3{});
    spawned->GetTransform().SetLocalRotation(engine::Quaternion::Identity());
    return spawned;
}

} // namespace game
