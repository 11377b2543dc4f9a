/*
 * Throws dynamite sticks from a pile at breakable cubes, one at a time, while the model hangs
 * under the player. Contacts feed a candidate list; Update prunes it, picks the nearest cube and
 * starts ThrowRoutine, which carries the stick to the hand and turns the thrower. ThrowBomb
 * launches the stick and OnThrowTaskCompleted ends the throw; the routine notices both through
 * currentBomb and isThrowing. Changes of the pile's count drive the bomb notice and the arrow to a
 * box.
 */
#include "game/vehicle/BomberVehicleController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Instantiate.h"
#include "game/control/GameManager.h"
#include "game/control/IGameScreens.h"
#include "game/control/PlayerTutorialController.h"
#include "game/gameplay/DynamiteBox.h"
#include "game/gameplay/RubblePile.h"
#include "game/gameplay/SphereReach.h"
#include "game/gameplay/StructureColliderCube.h"
#include "game/gameplay/ThrowableBomb.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerFadeController.h"

namespace game {
namespace {

/// Below this squared distance two arc points coincide.
constexpr float kSamePoint = 1e-10f;

PlayerTutorialController* Tutorial() {
    PlayerController* player = PlayerController::Instance();
    return player != nullptr ? player->GetPlayerTutorialController() : nullptr;
}

std::vector<DynamiteBox*> SceneBoxes() {
    engine::Engine* engine = engine::Engine::Current();
    return engine != nullptr ? engine->FindObjectsOfType<DynamiteBox>(true) : std::vector<DynamiteBox*>{};
}

} // namespace

void BomberVehicleController::Declare(engine::Declaration<BomberVehicleController>& d) {
    d.Field("dynamitePile", &BomberVehicleController::dynamitePile);
    d.Field("bombObject", &BomberVehicleController::bombObject);
    d.Field("bombTransform", &BomberVehicleController::bombTransform);
    d.Field("anim", &BomberVehicleController::anim);
    d.Operation("ThrowBomb", &BomberVehicleController::ThrowBomb);
    d.Operation("OnThrowTaskCompleted", &BomberVehicleController::OnThrowTaskCompleted);
}

bool BomberVehicleController::UnderPlayer() const {
    return GetGameObject().GetComponentInParent<PlayerController>() != nullptr;
}

void BomberVehicleController::Start() {
    // A bomber that is not under a player stays inert: started remains false, so contacts and
    // Update are ignored and OnDestroy leaves screens and boxes alone.
    if (!UnderPlayer()) {
        return;
    }
    started = true;
    radiCheck = SphereReach(GetGameObject());
    if (PlayerController* player = PlayerController::Instance()) {
        fadeController = player->GetPlayerFadeController();
    }
    if (PlayerFadeController* fade = fadeController.Get()) {
        fade->AddFadeChecker(this, radiCheck);
    }
    RubblePile* pile = dynamitePile.Get();
    if (pile == nullptr) {
        return;
    }
    pileHandle = pile->OnValueChanged.Add(this, [this](int count) { PileValueChanged(count); });
    for (DynamiteBox* box : SceneBoxes()) {
        box->GetGameObject().SetActive(true);
        box->BomberVehicle = this;
        allBoxes.emplace_back(box);
        // Each box fills the pile until no room is left. A call that leaves the count unchanged
        // ends the box's turn, as the loop would otherwise spin forever on a box that delivers
        // nothing.
        while (pile->HasRoom()) {
            const int before = pile->CurrentNumberPieces();
            box->CollectPiece(true);
            if (pile->CurrentNumberPieces() == before) {
                break;
            }
        }
    }
}

void BomberVehicleController::OnDestroy() {
    if (RubblePile* pile = dynamitePile.Get()) {
        pile->OnValueChanged.Remove(pileHandle);
    }
    // A stick taken for a throw no longer hangs under the pile: it goes with the bomber.
    if (engine::GameObject* held = currentBomb.Get()) {
        engine::Object::Destroy(held);
    }
    if (!started) {
        return;
    }
    if (PlayerFadeController* fade = fadeController.Get()) {
        fade->RemoveFadeChecker(this);
    }
    if (IGameScreens* screens = IGameScreens::Current()) {
        screens->SetBombStatus(false);
    }
    PlayerTutorialController* tutorial = Tutorial();
    // The scene is searched again instead of using allBoxes, which stays empty when Start returned
    // early for want of a pile.
    for (DynamiteBox* box : SceneBoxes()) {
        box->GetGameObject().SetActive(false);
        if (tutorial != nullptr) {
            tutorial->DequeueArrowTarget(box);
        }
    }
}

bool BomberVehicleController::CanCollectAnotherPiece() const {
    const RubblePile* pile = dynamitePile.Get();
    return pile != nullptr && pile->HasRoom();
}

void BomberVehicleController::CollectPiece(CollectablePiece* piece, bool instant) {
    if (RubblePile* pile = dynamitePile.Get()) {
        pile->CollectPiece(piece, false, false, instant, engine::Ease::Unset, kCollectJump);
    }
}

// An empty pile sets lastFullCheck to true, despite its name: a count of 0 shows the notice and
// requests an arrow, a count of 1 hides it and withdraws the arrows.
void BomberVehicleController::PileValueChanged(int count) {
    lastFullCheck = count <= 0;
    if (IGameScreens* screens = IGameScreens::Current()) {
        screens->SetBombStatus(lastFullCheck);
    }
    SetArrowOnBoxes(lastFullCheck);
}

void BomberVehicleController::SetArrowOnBoxes(bool emptyPile) {
    PlayerTutorialController* tutorial = Tutorial();
    if (tutorial == nullptr) {
        return;
    }
    // With sticks in the pile every listed box loses its arrow, because the box that was nearest
    // when it was queued may not be nearest now.
    if (!emptyPile || allBoxes.empty()) {
        for (const engine::Ref<DynamiteBox>& box : allBoxes) {
            if (box) {
                tutorial->DequeueArrowTarget(box.Get());
            }
        }
        return;
    }
    const engine::Vector3 here = GetTransform().Position();
    DynamiteBox* nearest = nullptr;
    float best = 0.0f;
    for (const engine::Ref<DynamiteBox>& box : allBoxes) {
        if (!box) {
            continue;
        }
        const float distance = engine::Vector3::Distance(here, box->GetTransform().Position());
        if (nearest == nullptr || distance < best) {
            nearest = box.Get();
            best = distance;
        }
    }
    if (nearest != nullptr) {
        tutorial->EnqueueArrowTarget(nearest, GameplayArrow::ArrowType::Blue, kArrowPriority);
    }
}

// Both contact kinds end here, so one cube can be reported repeatedly; checking both lists keeps
// it listed once. A cube already aimed at is refused for good, while one dropped for distance can
// return with a new contact.
void BomberVehicleController::TryAddCandidate(engine::GameObject& object) {
    if (!started) {
        return;
    }
    StructureColliderCube* cube = object.GetComponent<StructureColliderCube>();
    if (cube == nullptr || cube->IsHigherLevel) {
        return;
    }
    auto listed = [cube](const std::vector<engine::Ref<StructureColliderCube>>& list) {
        return std::any_of(list.begin(), list.end(), [cube](const engine::Ref<StructureColliderCube>& held) {
            return held.Get() == cube;
        });
    };
    if (!listed(structureColliders) && !listed(allThrownTargets)) {
        structureColliders.emplace_back(cube);
    }
}

void BomberVehicleController::OnTriggerEnter(engine::Collider& other) {
    TryAddCandidate(other.GetGameObject());
}

void BomberVehicleController::OnCollisionEnter(const engine::Collision& collision) {
    TryAddCandidate(collision.GetGameObject());
}

void BomberVehicleController::Update() {
    if (!started || isThrowing) {
        return;
    }
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr || manager->CurrentGameState != GameManager::GameState::InGame) {
        return;
    }
    // The thrower eases back to its parent's heading even without targets or ammunition. A frame
    // of 0.02 s covers 8 * 0.02 = 16% of the remaining turn.
    engine::Transform& transform = GetTransform();
    const float dt = engine::Time::DeltaTime();
    transform.SetLocalRotation(
        engine::Quaternion::Slerp(transform.LocalRotation(), engine::Quaternion::Identity(), kTurnRate * dt));
    const RubblePile* pile = dynamitePile.Get();
    if (pile == nullptr || pile->CurrentNumberPieces() <= 0 || structureColliders.empty()) {
        return;
    }
    const engine::Vector3 here = transform.Position();
    const float reach = kDropDistanceFactor * radiCheck;
    // Walking backwards keeps the indexes still to be visited valid after an erase. With a
    // detection radius of 4 the limit is 6. Empty entries go too, which lets the search below
    // dereference each one left.
    for (std::size_t i = structureColliders.size(); i-- > 0;) {
        StructureColliderCube* cube = structureColliders[i].Get();
        if (cube == nullptr || cube->IsDestroyed ||
            engine::Vector3::Distance(here, cube->GetTransform().Position()) > reach) {
            structureColliders.erase(structureColliders.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    if (structureColliders.empty()) {
        return;
    }
    std::size_t nearest = 0;
    float best = engine::Vector3::Distance(here, structureColliders[0]->GetTransform().Position());
    for (std::size_t i = 1; i < structureColliders.size(); ++i) {
        const float distance =
            engine::Vector3::Distance(here, structureColliders[i]->GetTransform().Position());
        if (distance < best) {
            nearest = i;
            best = distance;
        }
    }
    engine::Ref<StructureColliderCube> target = structureColliders[nearest];
    engine::Vector3 aim = target->GetTransform().Position();
    aim.x += engine::Random::Range(-kAimScatter, kAimScatter);
    aim.z += engine::Random::Range(-kAimScatter, kAimScatter);
    if (TryThrowBombFromPack(aim)) {
        structureColliders.erase(structureColliders.begin() + static_cast<std::ptrdiff_t>(nearest));
        allThrownTargets.push_back(target);
    }
}

// The isThrowing test comes before the take, so a call refused during a throw costs no stick.
// Target and stick are stored before the routine starts because it reads both.
bool BomberVehicleController::TryThrowBombFromPack(engine::Vector3 target) {
    RubblePile* pile = dynamitePile.Get();
    CollectablePiece* piece = nullptr;
    if (isThrowing || pile == nullptr || !pile->TryTakeTopPiece(piece)) {
        return false;
    }
    throwPosition = target;
    currentBomb = &piece->GetGameObject();
    StartRoutine(ThrowRoutine());
    return true;
}

// The stick first glides to the hand, then the thrower turns towards the target until isThrowing
// falls. References are checked again after each wait, since their objects may be gone by then.
// Only OnThrowTaskCompleted clears isThrowing, so the animation must reach that event before
// another throw can start.
engine::Routine BomberVehicleController::ThrowRoutine() {
    engine::Ref<BomberVehicleController> self(this);
    if (isThrowing) {
        co_return;
    }
    if (anim) {
        anim->SetTrigger("Throw");
    }
    isThrowing = true;
    float currentLerp = 0.0f;
    const float totalTimer = kToHandRate;
    engine::Ref<engine::GameObject> bomb = currentBomb;
    if (ThrowableBomb* stick = bomb ? bomb->GetComponent<ThrowableBomb>() : nullptr) {
        stick->ActivateSpark();
    }
    engine::Vector3 startPosition;
    if (bomb) {
        bomb->GetTransform().SetParent(nullptr, true);
        startPosition = bomb->GetTransform().Position();
    }
    while (currentLerp < 1.0f) {
        co_await engine::WaitForEndOfFrame();
        if (!self || !bomb || self->currentBomb.Get() != bomb.Get()) {
            break;
        }
        // Frames of 0.02 s add 0.133 each, so the eighth reaches 1. The hand is read anew every
        // frame because it may move during the glide.
        currentLerp = engine::Mathf::MoveTowards(currentLerp, 1.0f, totalTimer * engine::Time::DeltaTime());
        const engine::Vector3 hand =
            self->bombTransform ? self->bombTransform->Position() : self->GetTransform().Position();
        bomb->GetTransform().SetPosition(startPosition + (hand - startPosition) * currentLerp);
    }
    if (!self) {
        co_return;
    }
    // Once parented, the stick follows the hand by itself. A stick launched during the glide is
    // skipped, or it would be pulled back out of its flight.
    if (bomb && self->currentBomb.Get() == bomb.Get() && self->bombTransform) {
        bomb->GetTransform().SetParent(self->bombTransform.Get(), false);
        bomb->GetTransform().SetLocalPosition(engine::Vector3::Zero());
        bomb->GetTransform().SetLocalRotation(engine::Quaternion::Identity());
    }
    while (self && self->isThrowing) {
        co_await engine::WaitForEndOfFrame();
        if (!self) {
            break;
        }
        engine::Transform& thrower = self->GetTransform();
        engine::Vector3 look = self->throwPosition - thrower.Position();
        // Dropping the height keeps the thrower upright. A target straight above or below leaves
        // no direction to look in, so that frame turns nothing.
        look.y = 0.0f;
        if (look.SqrMagnitude() > kSamePoint) {
            thrower.SetRotation(engine::Quaternion::Slerp(thrower.Rotation(),
                                                          engine::Quaternion::LookRotation(look),
                                                          kTurnRate * engine::Time::DeltaTime()));
        }
    }
}

// Clearing currentBomb before the launch makes the routine let go of the stick, leaves a repeated
// event nothing to throw and keeps OnDestroy from destroying a stick in flight.
void BomberVehicleController::ThrowBomb() {
    engine::GameObject* held = currentBomb.Get();
    if (held == nullptr) {
        return;
    }
    currentBomb = nullptr;
    const engine::Vector3 start = bombTransform ? bombTransform->Position() : held->GetTransform().Position();
    if (ThrowableBomb* stick = held->GetComponent<ThrowableBomb>()) {
        stick->Throw(CreateThrow(start, throwPosition));
    }
}

void BomberVehicleController::OnThrowTaskCompleted() {
    isThrowing = false;
}

void BomberVehicleController::DebugThrowBomb(engine::Vector3 target) {
    if (isThrowing || !bombObject) {
        return;
    }
    engine::GameObject* made =
        engine::Instantiate(*bombObject, GetTransform().Position(), GetTransform().Rotation());
    throwPosition = target;
    currentBomb = made;
    StartRoutine(ThrowRoutine());
}

std::vector<engine::Vector3> BomberVehicleController::CreateThrow(engine::Vector3 startPosition,
                                                                  engine::Vector3 endPosition) {
    const engine::Vector3 end(endPosition.x, 0.0f, endPosition.z);
    // Coinciding points would make the step calculation below divide by zero, so the arc is just
    // its end.
    if ((end - startPosition).SqrMagnitude() < kSamePoint) {
        return {end};
    }
    // The angle per step spreads half a sine wave over the whole distance: for 2 units it is 0.2 /
    // 2 * pi, about 0.314.
    const float step = kArcStep / engine::Vector3::Distance(startPosition, end) * engine::Mathf::PI;
    std::vector<engine::Vector3> points{startPosition};
    engine::Vector3 walk = startPosition;
    engine::Vector3 prepared = startPosition;
    // The lifted point in prepared is stored one pass after it is made. For a distance of 0.5 the
    // walk stops at 0.2, 0.4 and 0.5, giving the start twice, the 0.2 point without lift, the 0.4
    // point lifted by 1.5 * sin(0.4 * pi), about 1.43, and the end. The last prepared point is
    // dropped in favour of the exact end.
    for (int k = 0;; ++k) {
        walk = engine::Vector3::MoveTowards(walk, end, kArcStep);
        points.push_back(prepared);
        prepared = walk + engine::Vector3::Up() * (kArcHeight * std::sin(static_cast<float>(k) * step));
        if ((end - walk).SqrMagnitude() < kSamePoint) {
            break;
        }
    }
    points.push_back(end);
    return points;
}

} // namespace game
