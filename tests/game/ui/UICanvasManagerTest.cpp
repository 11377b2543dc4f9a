/*
 * Tests the screen registry on its own, first its stack of open screens and then its schedule of
 * pack offers. Counting screens record how often they are told to open and close, which separates
 * a real second call from a harmless repeat. The offer tests build five pop-ups on top of the same
 * registry and steer it through the current level and the stored prefs, then look at which pop-up
 * came on.
 */
#include <array>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "game/control/GameManager.h"
#include "game/ui/UICanvasManager.h"
#include "tests/support/EngineTest.h"

namespace {

using game::UICanvasElement;
using game::UICanvasManager;

/// A screen that counts its openings and closings.
class CountingScreen : public UICanvasElement {
public:
    // The counter goes up on every call, even when the screen is already on, so the tests can tell
    // how many calls the registry passed on.
    void Activate() override {
        ++activations;
        SwitchOn();
    }
    void Deactivate() override {
        ++deactivations;
        SwitchOff();
    }
    int activations = 0;
    int deactivations = 0;
};
class OtherScreen : public CountingScreen {};
class DerivedScreen : public CountingScreen {};

/// A registry over a counting screen, a derived one listed first, and another screen.
class RegistryTest : public testing_support::EngineTest {
protected:
    RegistryTest() {
        engine::GameObject* root = engine::GameObject::Create("Canvases");
        // The root stays off until the three screens are listed, so the registry is enabled with a
        // complete list.
        root->SetActive(false);
        registry = root->AddComponent<UICanvasManager>();
        // The derived screen is listed ahead of its base type. A lookup that accepted subclasses
        // would return it when asked for CountingScreen.
        derived = Screen<DerivedScreen>("Derived", root);
        screen = Screen<CountingScreen>("Screen", root);
        other = Screen<OtherScreen>("Other", root);
        root->SetActive(true);
    }
    template <typename T>
    T* Screen(const char* name, engine::GameObject* root) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->GetTransform().SetParent(&root->GetTransform());
        T* made = object->AddComponent<T>();
        registry->allCanvases.emplace_back(made);
        return made;
    }
    // Copies the open screens, oldest first, into plain pointers that can be compared with a
    // literal list.
    std::vector<UICanvasElement*> Stack() const {
        std::vector<UICanvasElement*> open;
        for (const auto& canvas : registry->CurrentCanvasStack()) {
            open.push_back(canvas.Get());
        }
        return open;
    }

    UICanvasManager* registry = nullptr;
    DerivedScreen* derived = nullptr;
    CountingScreen* screen = nullptr;
    OtherScreen* other = nullptr;
};

TEST_F(RegistryTest, ScreensStartClosedAndAreFoundByExactType) {
    EXPECT_FALSE(screen->GetGameObject().ActiveSelf());
    EXPECT_FALSE(derived->GetGameObject().ActiveSelf());
    EXPECT_EQ(registry->GetCanvasOfType<CountingScreen>(), screen);
    EXPECT_EQ(registry->GetCanvasOfType<DerivedScreen>(), derived);
    EXPECT_EQ(UICanvasManager::Instance(), registry);
}

TEST_F(RegistryTest, OpeningTwiceActivatesOnceAndClosingTwiceDeactivatesTwice) {
    EXPECT_EQ(registry->ActivateCanvas<CountingScreen>(), screen);
    // The second opening returns the same screen but neither activates it again nor adds a second
    // entry to the stack.
    EXPECT_EQ(registry->ActivateCanvas<CountingScreen>(), screen);
    EXPECT_EQ(screen->activations, 1);
    EXPECT_EQ(Stack(), std::vector<UICanvasElement*>{screen});
    registry->DeactivateCanvas<CountingScreen>();
    registry->DeactivateCanvas<CountingScreen>();
    // Closing is passed on even when the screen is not open, unlike opening, so a screen's
    // Deactivate has to cope with being called twice.
    EXPECT_EQ(screen->deactivations, 2);
    EXPECT_TRUE(Stack().empty());
    // A screen the scene does not hold: nothing happens.
    registry->DeactivateCanvas<game::UICanvasElement>();
    EXPECT_EQ(registry->ActivateCanvas<game::UICanvasElement>(), nullptr);
}

TEST_F(RegistryTest, HidingAndRevertingRestoresTheOpenScreensInOrder) {
    registry->ActivateCanvas<OtherScreen>();
    registry->ActivateCanvas<CountingScreen>();
    // With null no screen is spared. Hiding switches the screens off but keeps them on the stack,
    // since the stack is what the later revert works from.
    registry->HideAllCanvas(nullptr);
    EXPECT_FALSE(other->GetGameObject().ActiveSelf());
    EXPECT_FALSE(screen->GetGameObject().ActiveSelf());
    EXPECT_EQ(Stack(), (std::vector<UICanvasElement*>{other, screen}));
    registry->RevertCanvasHide();
    EXPECT_TRUE(other->GetGameObject().ActiveSelf());
    EXPECT_TRUE(screen->GetGameObject().ActiveSelf());
    // Reverting goes through Activate again, hence two activations: one for the opening and one
    // for the return.
    EXPECT_EQ(other->activations, 2);

    registry->HideAllCanvas(screen);
    EXPECT_TRUE(screen->GetGameObject().ActiveSelf());
    // The spared screen gets no further Deactivate call; the single one counted comes from the
    // first hide.
    EXPECT_EQ(screen->deactivations, 1);
}

/// The pack offer schedule over five offers.
class PackPopupTest : public RegistryTest {
protected:
    PackPopupTest() {
        for (int i = 0; i < 5; ++i) {
            engine::GameObject* object = engine::GameObject::Create("Pack " + std::to_string(i));
            object->SetActive(false);
            popups.push_back(object->AddComponent<game::FullIAPPackPopup>());
            offers[i].IAPStatusString = "Pack" + std::to_string(i);
            // The pop-up keeps a pointer into the fixture's array, whose elements stay at the same
            // address for as long as the fixture lives.
            popups.back()->scriptableIAP = &offers[i];
            registry->allPackPopups.emplace_back(popups.back());
        }
    }
    /// Stores the offer of a pop-up as owned or not.
    void Own(int i, bool owned) { engine::Prefs::SetInt(offers[i].IAPStatusString, owned ? 1 : 0); }
    // Returns the index of the pop-up that is on, or -1 for none. It also switches that pop-up
    // off, so the next call reports only what was opened since.
    int Shown() const {
        int shown = -1;
        for (std::size_t i = 0; i < popups.size(); ++i) {
            if (popups[i]->GetGameObject().ActiveSelf()) {
                shown = static_cast<int>(i);
                popups[i]->GetGameObject().SetActive(false);
            }
        }
        return shown;
    }
    void AtLevel(int level) { game::GameManager::SetLevelOnCurrent(level); }
    std::array<game::ScriptableIAP, 5> offers;
    std::vector<game::FullIAPPackPopup*> popups;
};

TEST_F(PackPopupTest, OffersAreTakenInTurnSkippingOwnedOnes) {
    // The stored number is where the search begins. Offer 3 is owned, so 4 is shown and 5 is
    // stored. At level 7 the search begins at 5, which wraps round the five offers to 0.
    engine::Prefs::SetInt("LastPackPopup", 3);
    Own(3, true);
    AtLevel(5);
    registry->CheckPackPopup();
    EXPECT_EQ(Shown(), 4);
    EXPECT_EQ(engine::Prefs::GetInt("LastPackPopup"), 5);
    AtLevel(7);
    registry->CheckPackPopup();
    EXPECT_EQ(Shown(), 0);
    // The same level again (a reload) shows nothing.
    registry->CheckPackPopup();
    EXPECT_EQ(Shown(), -1);
}

TEST_F(PackPopupTest, LevelsOutsideTheTableShowNothingUnlessAnOfferIsForced) {
    AtLevel(4);
    registry->CheckPackPopup();
    EXPECT_EQ(Shown(), -1);
    // A level without a turn is not recorded, so the forced offer can still be shown at the same
    // level.
    EXPECT_EQ(engine::Prefs::GetInt("LastPackPopupLevel", -1), -1);
    registry->forcedPackPopup = popups[2];
    registry->CheckPackPopup();
    EXPECT_EQ(Shown(), 2);
    // A forced offer moves the turn on as well, to 2 + 1 = 3. At level 6 the forced offer is
    // nevertheless shown again, not offer 3.
    EXPECT_EQ(engine::Prefs::GetInt("LastPackPopup"), 3);
    AtLevel(6);
    registry->CheckPackPopup();
    EXPECT_EQ(Shown(), 2);
}

TEST_F(PackPopupTest, ALevelWithoutAShowableOfferStillCounts) {
    for (int i = 0; i < 5; ++i) {
        Own(i, true);
    }
    AtLevel(9);
    registry->CheckPackPopup();
    EXPECT_EQ(Shown(), -1);
    // The level is recorded although every offer was owned and nothing opened. Offers that become
    // available afterwards therefore do not appear until another level.
    EXPECT_EQ(engine::Prefs::GetInt("LastPackPopupLevel"), 9);
    for (int i = 0; i < 5; ++i) {
        Own(i, false);
    }
    registry->CheckPackPopup();
    EXPECT_EQ(Shown(), -1);
}

} // namespace
