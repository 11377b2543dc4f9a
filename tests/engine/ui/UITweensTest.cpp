/*
 * Runs fade and fill tweens on a canvas group and an image, and checks that they land on their end
 * values and go inactive, also when their target is destroyed midway.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"
#include "tests/engine/ui/UITest.h"

namespace ui_tests {
namespace {

using engine::GameObject;

class UITweensTest : public UITest {};

TEST_F(UITweensTest, FadesAndFillsReachTheirEndsAndStopWithTheirTarget) {
    GameObject* canvas = MakeCanvas("Screen", 0, 1.0f);
    auto* group = canvas->AddComponent<engine::CanvasGroup>();
    GameObject* bar = MakeImage("Bar", *canvas, {0, 0}, {100, 10});
    auto* image = bar->GetComponent<engine::Image>();
    image->SetFillAmount(0.0f);

    engine::DOFade(*group, 0.0f, 0.5f);
    // This fade and the fill below share one image but change different properties, so both must
    // finish.
    engine::DOFade(*image, 0.25f, 0.5f);
    engine::Tween fill = engine::DOFillAmount(*image, 1.0f, 0.5f);
    RunFrames(40);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.25f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f);
    EXPECT_FALSE(fill.IsActive());

    engine::Tween late = engine::DOFillAmount(*image, 0.0f, 1.0f);
    // This destroys the image too, so from here on the tween handle is what gets checked.
    engine::Object::DestroyImmediate(bar);
    RunFrames(5);
    EXPECT_FALSE(late.IsActive());
}

} // namespace
} // namespace ui_tests
