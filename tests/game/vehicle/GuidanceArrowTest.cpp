/*
 * An arrow hangs under the player, and these tests check which receiver it points at, how it looks
 * and when it disappears. The fixture builds it from bare objects and hands it to the player's
 * tutorial controller. A test then works either through the controller's priority queue, which
 * chooses the target, or straight through SetTarget. The outcome is read from the arrow's current
 * target, the active state of its object and the active flag on the receiver, and position checks
 * come after frames have run. The last test gives the same kind of receiver to a floating text.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerAsset.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/control/PlayerTutorialController.h"
#include "game/gameplay/GameplayArrow.h"
#include "game/gameplay/TutorialTextDisplayer.h"
#include "tests/game/vehicle/VehicleFixture.h"

namespace vehicle_fixtures {
namespace {

using engine::GameObject;
using engine::Vector3;
using game::GameplayArrow;
using ArrowType = GameplayArrow::ArrowType;

/// A target in the world that counts how often it is marked active.
class Target : public engine::Behaviour, public game::ITutorialReceiver {
public:
    // Hands out its own transform, so a test that moves this object moves what the arrow aims at.
    // The odd spelling has to match the interface for override to compile.
    engine::Transform* TargtetTransform() override { return &GetTransform(); }
    float YOffsetUsed() const override { return 2.75f; }
    // Raises the completion event by hand, so a test can complete any target, including one the
    // arrow is not showing.
    void Complete() { onTutorialCompleted.Invoke(this); }
};

/// The player with the level's arrow under it (radius 4, hidden within 3), its queue, and targets.
class GuidanceArrowTest : public VehicleTest {
protected:
    GuidanceArrowTest() {
        GameObject* object = GameObject::Create("Arrow");
        object->GetTransform().SetParent(&player->GetTransform(), false);
        arrow = object->AddComponent<GameplayArrow>();
        GameObject* graphic = GameObject::Create("Graphic");
        // The graphic is a child of its own because it can be hidden near a target while the arrow
        // object stays active.
        graphic->GetTransform().SetParent(&object->GetTransform(), false);
        arrow->gfxTransform = graphic;
        GameObject* emblem = GameObject::Create("Wrench");
        emblem->GetTransform().SetParent(&object->GetTransform(), false);
        arrow->wrenchObject = emblem;
        arrow->renderer = graphic->AddComponent<engine::MeshRenderer>();
        arrow->anim = object->AddComponent<engine::Animator>();
        arrow->anim->SetController(engine::LoadAnimatorController("animators/GuidanceArrow"));
        // Each slot gets a material with its own name, so the look test can tell by name which
        // slot was applied.
        for (auto [field, name] : {std::pair{&GameplayArrow::greenMaterial, "Green"},
                                   std::pair{&GameplayArrow::blueMaterial, "Blue"},
                                   std::pair{&GameplayArrow::yellowMaterial, "Yellow"},
                                   std::pair{&GameplayArrow::whiteMaterial, "White"},
                                   std::pair{&GameplayArrow::wrenchMaterial, "Wrench"}}) {
            arrow.Get()->*field = std::make_shared<engine::Material>("Standard", name);
        }
        arrow->radius = 4.0f;
        arrow->minDistance = 3.0f;
        tutorial = player->GetPlayerTutorialController();
        // Comes last, so the controller is given an arrow whose references and distances are
        // already filled in.
        tutorial->SetArrow(arrow.Get());
    }

    // The component belongs to its object, so the returned pointer must not be used once that
    // object is destroyed.
    Target* MakeTarget(const std::string& name, Vector3 position) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform().SetPosition(position);
        return object->AddComponent<Target>();
    }

    engine::Ref<GameplayArrow> arrow;
    game::PlayerTutorialController* tutorial = nullptr;
};

TEST_F(GuidanceArrowTest, TheQueueShowsTheHighestPriorityAndTiesGoToTheEarliest) {
    // Each step enqueues (priority > 0) or dequeues (priority 0) a target; then the arrow shows `shown`
    // (empty: switched off).
    struct Step {
        char target;
        int priority;
        char shown;
    };
    // The third case enqueues A again at 1 while it is queued at 5. B at 3 still loses, so the
    // first priority is kept; had 1 replaced 5, B would be shown. In the fourth, C was never
    // queued and dequeuing it changes nothing. In the fifth, removing the lower entry leaves the
    // shown one alone.
    const std::vector<std::vector<Step>> cases = {
        {{'A', 1, 'A'}, {'B', 10, 'B'}, {'B', 0, 'A'}},
        {{'A', 5, 'A'}, {'B', 5, 'A'}, {'A', 0, 'B'}},
        {{'A', 5, 'A'}, {'A', 1, 'A'}, {'B', 3, 'A'}, {'A', 0, 'B'}},
        {{'A', 5, 'A'}, {'A', 0, ' '}, {'C', 0, ' '}, {'B', 2, 'B'}},
        {{'A', 5, 'A'}, {'B', 2, 'A'}, {'B', 0, 'A'}},
    };
    for (std::size_t c = 0; c < cases.size(); ++c) {
        std::map<char, Target*> targets;
        for (char name : {'A', 'B', 'C'}) {
            // All three stand at the same place, so distance cannot influence the choice. The case
            // number keeps the names apart, as in B2.
            targets[name] = MakeTarget(std::string(1, name) + std::to_string(c), {0, 0, 20});
        }
        for (const Step& step : cases[c]) {
            if (step.priority > 0) {
                tutorial->EnqueueArrowTarget(targets[step.target], ArrowType::Blue, step.priority);
            } else {
                tutorial->DequeueArrowTarget(targets[step.target]);
            }
            // The blank is turned into null before the map is asked. Looking it up with [] would
            // insert a null target, which the loop below would then dereference.
            game::ITutorialReceiver* expected = step.shown == ' ' ? nullptr : targets[step.shown];
            EXPECT_EQ(arrow->Target(), expected) << "case " << c;
            EXPECT_EQ(arrow->GetGameObject().ActiveSelf(), expected != nullptr) << "case " << c;
            for (auto& [name, target] : targets) {
                EXPECT_EQ(target->IsTutorialActive(), target == expected)
                    << "case " << c << " target " << name;
            }
        }
        // The controller and its queue live for the whole test, so an entry left over here, such
        // as A in the first case, would compete in the next case.
        for (auto& [name, target] : targets) {
            tutorial->DequeueArrowTarget(target);
        }
    }
}

TEST_F(GuidanceArrowTest, ADestroyedTargetNeverKeepsTheArrowOff) {
    Target* low = MakeTarget("Low", {0, 0, 20});
    Target* high = MakeTarget("High", {0, 0, -20});
    tutorial->EnqueueArrowTarget(low, ArrowType::TaskWhite, 1);
    tutorial->EnqueueArrowTarget(high, ArrowType::Wrench, 15);
    // If High were not on show, destroying it would prove nothing about the arrow, so the test
    // stops here.
    ASSERT_EQ(arrow->Target(), high);
    // The wrench is collected and destroyed without its owner dequeuing it.
    engine::Object::DestroyImmediate(&high->GetGameObject());
    RunFrames(1);
    // The arrow is off although Low is still queued: losing the target does not by itself bring up
    // the next entry.
    EXPECT_FALSE(arrow->GetGameObject().ActiveSelf());
    // The next request drops the dead entry and shows what is left.
    Target* other = MakeTarget("Other", {20, 0, 0});
    // Priority 0 is accepted as a real entry. It ranks below Low's 1, so Low is shown and not the
    // newcomer.
    tutorial->EnqueueArrowTarget(other, ArrowType::Blue, 0);
    EXPECT_EQ(arrow->Target(), low);
    // Low and Other remain; with High's dead entry there would be three.
    EXPECT_EQ(tutorial->ArrowQueue().ArrowPriorities().size(), 2u);
    // Destroyed receivers are never queued; during teardown nothing is.
    tutorial->EnqueueArrowTarget(nullptr, ArrowType::Blue, 50);
    tutorial->BeingDestroyed = true;
    tutorial->EnqueueArrowTarget(other, ArrowType::Blue, 50);
    // Low stays both queued and shown, so a dequeue is ignored as well once BeingDestroyed is set.
    tutorial->DequeueArrowTarget(low);
    EXPECT_EQ(arrow->Target(), low);
    EXPECT_EQ(tutorial->ArrowQueue().ArrowPriorities().size(), 2u);
}

TEST_F(GuidanceArrowTest, EachKindHasItsLook) {
    struct Case {
        ArrowType type;
        const char* material;
        float scale;
        bool jiggle;
        bool emblem;
    };
    const Case cases[] = {{ArrowType::Green, "Green", 78, true, false},
                          {ArrowType::Blue, "Blue", 50, false, false},
                          {ArrowType::Yellow, "Yellow", 50, true, false},
                          {ArrowType::Wrench, "Wrench", 78, true, true},
                          {ArrowType::TaskWhite, "White", 50, false, false}};
    Target* target = MakeTarget("Target", {0, 0, 20});
    // One arrow goes through all the kinds in turn, so each step must also undo the one before.
    // TaskWhite after Wrench has to bring the scale from 78 down to 50, stop the jiggle and switch
    // the emblem off.
    for (const Case& c : cases) {
        arrow->SetTarget(target, c.type);
        EXPECT_EQ(arrow->renderer->SharedMaterial()->Name(), c.material);
        EXPECT_EQ(arrow->GetTransform().LocalScale(), Vector3(c.scale, c.scale, c.scale)) << c.material;
        EXPECT_EQ(arrow->anim->GetBool("Jiggle"), c.jiggle) << c.material;
        EXPECT_EQ(arrow->wrenchObject->ActiveSelf(), c.emblem) << c.material;
    }
}

TEST_F(GuidanceArrowTest, TheArrowCirclesTheVehicleAndHidesNearTheTarget) {
    Target* first = MakeTarget("First", {0, 0, 20});
    Target* second = MakeTarget("Second", {20, 0, 0});
    arrow->SetTarget(first, ArrowType::Green);
    RunFrames(1);
    // Expected places are counted from where the player stands after the frame, not from the world
    // origin.
    const Vector3 centre = player->GetTransform().Position();
    // First is straight ahead on z and farther away than the radius, so the arrow stands the full
    // 4 units out.
    EXPECT_EQ(arrow->GetTransform().Position(), centre + Vector3(0, 0, 4));
    // It lies flat, its up axis pointing at the target.
    EXPECT_EQ(arrow->GetTransform().Rotation() * Vector3::Up(), Vector3(0, 0, 1));
    EXPECT_FALSE(arrow->IsHidden());

    // Within minDistance the graphic hides but the target stays; beyond it, it shows again.
    first->GetTransform().SetPosition(centre + Vector3(0, 0, 2));
    RunFrames(1);
    EXPECT_TRUE(arrow->IsHidden());
    EXPECT_FALSE(arrow->gfxTransform->ActiveSelf());
    EXPECT_EQ(arrow->Target(), first);
    // At a distance of 2 the radius of 4 would put the arrow beyond the target, so it sits on the
    // target instead.
    EXPECT_EQ(arrow->GetTransform().Position(), centre + Vector3(0, 0, 2));
    first->GetTransform().SetPosition(centre + Vector3(0, 0, 10));
    RunFrames(1);
    EXPECT_FALSE(arrow->IsHidden());

    // Switching targets lets go of the first; only the shown one's completion switches the arrow off.
    arrow->SetTarget(second, ArrowType::Blue);
    EXPECT_FALSE(first->IsTutorialActive());
    EXPECT_TRUE(second->IsTutorialActive());
    // The flag is raised by hand so that First looks like a live target again. Its completion must
    // still be ignored, as the arrow has moved on to Second.
    first->SetIsTutorialActive(true);
    first->Complete();
    EXPECT_EQ(arrow->Target(), second);
    second->Complete();
    EXPECT_EQ(arrow->Target(), nullptr);
    EXPECT_FALSE(second->IsTutorialActive());
    EXPECT_FALSE(arrow->GetGameObject().ActiveSelf());
}

TEST_F(GuidanceArrowTest, ATextFloatsOverItsTargetWhileTheVehicleIsAway) {
    Target* target = MakeTarget("Target", {10, 0, 0});
    GameObject* object = GameObject::Create("Text");
    // The object starts inactive, so finding it active later shows that SetTarget switched it on.
    object->SetActive(false);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->GetTransform().SetParent(&object->GetTransform(), false);
    auto* text = object->AddComponent<game::TutorialTextDisplayer>();
    text->canvasTransform = canvas;
    text->displayText = canvas->AddComponent<engine::Text>();
    text->SetTarget(target, "Drive <color=yellow>here</color>");
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_TRUE(target->IsTutorialActive());
    EXPECT_EQ(text->displayText->GetText(), "Drive <color=yellow>here</color>");
    RunFrames(2);
    EXPECT_EQ(object->GetTransform().Position(), Vector3(10, 0, 0));
    // The target stands at y 0, so the canvas height is just the receiver's offset of 2.75.
    EXPECT_FLOAT_EQ(canvas->GetTransform().Position().y, 2.75f);
    EXPECT_TRUE(canvas->ActiveSelf());

    // Only the horizontal distance counts.
    player->GetTransform().SetPosition({9, 30, 0});
    RunFrames(1);
    EXPECT_FALSE(canvas->ActiveSelf());

    // Completion destroys the text and leaves the target's flag to its owner.
    engine::Ref<GameObject> held(object);
    target->Complete();
    RunFrames(1);
    EXPECT_FALSE(held);
    // The arrow clears this flag when its target completes; the text does not.
    EXPECT_TRUE(target->IsTutorialActive());
}

} // namespace
} // namespace vehicle_fixtures
