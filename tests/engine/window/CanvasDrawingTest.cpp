/*
 * Draws canvases in a real window and checks the captured pixels against the rectangles the layout
 * reports. Elements are placed in 1080 x 1920 reference units, the canvas scaler fits them to the
 * window, and tests sample pixels inside and just outside the resulting rectangles. The last test
 * sends SDL mouse events through the window to click the button. Tests open the window before
 * building a screen, and draw a frame before reading pixels.
 */
#include <SDL.h>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/window/WindowFixture.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using testing_support::Pixel;

// A screen laid out for 1080 x 1920: a blue button low in the middle, a white panel with a black label
// near the top, and a green quarter-filled radial fill on the left.
class CanvasDrawingTest : public testing_support::WindowFixture {
protected:
    void BuildScreen() {
        GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();
        button = Element(*canvas, "Button", {540, 300}, {600, 200}, Color(0.1f, 0.2f, 0.9f));
        button->AddComponent<engine::Button>()->OnClick().Add([this] { ++clicks; });
        panel = Element(*canvas, "Panel", {540, 1600}, {900, 300}, Color(1, 1, 1));
        // Placed at half the panel's 900 x 300 and given the same size, the label covers the panel
        // exactly, so its centred text falls in the panel's middle.
        GameObject* label = Element(*panel, "Label", {450, 150}, {900, 300}, Color::Clear());
        // Element gives its object an image, which is switched off here so that the label draws
        // its text alone.
        label->GetComponent<engine::Image>()->SetEnabled(false);
        auto* text = label->AddComponent<engine::Text>();
        // The colour tag makes the letters black whatever the text component's own colour is.
        text->SetText("<color=#000000>PLAY</color>");
        text->SetFontSize(160);
        text->SetAlignment(engine::TextAlignment::MiddleCenter);
        fill = Element(*canvas, "Fill", {300, 900}, {400, 400}, Color(0.1f, 0.9f, 0.1f));
        auto* image = fill->GetComponent<engine::Image>();
        image->SetType(engine::ImageType::Filled);
        image->SetFillMethod(engine::FillMethod::Radial360);
        image->SetFillAmount(0.25f);
    }

    // An image at a position from the canvas's bottom left, in reference units.
    GameObject* Element(GameObject& parent, const char* name, Vector2 at, Vector2 size, const Color& color) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform().SetParent(&parent.GetTransform(), false);
        auto* rect = object->AddComponent<engine::RectTransform>();
        // With both anchors in the parent's bottom left corner, the position is a plain offset
        // from that corner to the element's centre.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetAnchoredPosition(at);
        rect->SetSizeDelta(size);
        object->AddComponent<engine::Image>()->SetColor(color);
        return object;
    }

    engine::Rect RectOf(GameObject* object) {
        return object->GetComponent<engine::RectTransform>()->ScreenRect();
    }
    // The button's colour comes out near (26, 51, 230). The limit on red keeps the white panel,
    // which is just as strong in blue, from passing.
    static bool IsBlue(const Pixel& p) { return p.b > 150 && p.r < 80; }
    static bool IsGreen(const Pixel& p) { return p.g > 150 && p.r < 80 && p.b < 80; }
    static bool IsDark(const Pixel& p) { return p.r < 100 && p.g < 100 && p.b < 100; }

    GameObject* button = nullptr;
    GameObject* panel = nullptr;
    GameObject* fill = nullptr;
    int clicks = 0;
};

TEST_F(CanvasDrawingTest, ElementsShowAtTheirRectanglesAtEveryWindowSize) {
    struct Size {
        int width, height;
    };
    // The sizes are a quarter and a half of the reference size with the same shape, so the button
    // should be 150 and then 300 pixels wide.
    for (const Size size : {Size{270, 480}, Size{540, 960}}) {
        ASSERT_TRUE(Open(size.width, size.height)) << frontEnd->Error();
        // The objects belong to the engine, not the window, so the second pass reuses them and
        // tests that an existing screen adapts to a new size.
        if (button == nullptr) {
            BuildScreen();
        }
        DrawOneFrame();
        DrawOneFrame(); // the scaler follows the new screen in the frame's Update
        ASSERT_EQ(width, size.width);
        const float scale = static_cast<float>(size.width) / 1080.0f;
        const engine::Rect b = RectOf(button);
        EXPECT_NEAR(b.width, 600 * scale, 0.5f);
        EXPECT_TRUE(IsBlue(At(b.x + b.width / 2, b.y + b.height / 2)));
        // Four pixels beyond the left edge, and below beyond the top edge, must already be
        // background, which catches a shifted or oversized button.
        EXPECT_FALSE(IsBlue(At(b.x - 4, b.y + b.height / 2)));
        EXPECT_FALSE(IsBlue(At(b.x + b.width / 2, b.y + b.height + 4)));

        // The label's letters are dark pixels inside the white panel, none outside the label's middle.
        const engine::Rect p = RectOf(panel);
        // Counting starts two pixels inside the panel so that blended edge pixels are not taken
        // for letters.
        int dark = 0;
        for (float y = p.y + 2; y < p.y + p.height - 2; y += 1.0f) {
            for (float x = p.x + 2; x < p.x + p.width - 2; x += 1.0f) {
                dark += IsDark(At(x, y)) ? 1 : 0;
            }
        }
        EXPECT_GT(dark, 20) << size.width;
        EXPECT_FALSE(IsDark(At(p.x + 4, p.y + 4)));

        // A quarter turn clockwise from the bottom fills the lower left quarter.
        const engine::Rect f = RectOf(fill);
        const float cx = f.x + f.width / 2;
        const float cy = f.y + f.height / 2;
        // A quarter of the width from the centre puts the four samples in the middle of the four
        // quarters, away from the edges of the fill. At the small size the fill is 100 pixels wide
        // and q is 25.
        const float q = f.width / 4;
        EXPECT_TRUE(IsGreen(At(cx - q, cy - q)));
        EXPECT_FALSE(IsGreen(At(cx + q, cy - q)));
        EXPECT_FALSE(IsGreen(At(cx - q, cy + q)));
        EXPECT_FALSE(IsGreen(At(cx + q, cy + q)));
        // The old window has to go first: Open builds the new front end before the assignment
        // would destroy the previous one.
        frontEnd.reset();
    }
}

TEST_F(CanvasDrawingTest, AnImageDrawsTheRectangleOfItsSpritesTexture) {
    ASSERT_TRUE(Open(270, 480)) << frontEnd->Error();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    // Four texels: the bottom row red and green, the top row blue and white; the sprite takes the right
    // column (green below, white above).
    auto texture = std::make_shared<engine::Texture>();
    texture->width = 2;
    texture->height = 2;
    texture->pixels = {0, 0, 255, 255, 255, 255, 255, 255, 255, 0, 0, 255, 0, 255, 0, 255};
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = texture;
    sprite->rect = engine::Rect(1, 0, 1, 2);
    // The white tint leaves the texture's colours unchanged.
    GameObject* icon = Element(*canvas, "Icon", {540, 960}, {400, 400}, Color(1, 1, 1));
    icon->GetComponent<engine::Image>()->SetSprite(sprite);
    DrawOneFrame();
    DrawOneFrame();
    const engine::Rect r = RectOf(icon);
    // The two texels meet at half height and have their centres at 0.25 and 0.75. Sampling at 0.2
    // and 0.8 stays clear of the join, where filtering could mix them.
    const Pixel low = At(r.x + r.width / 2, r.y + r.height * 0.2f);
    const Pixel high = At(r.x + r.width / 2, r.y + r.height * 0.8f);
    EXPECT_TRUE(IsGreen(low)) << low.r << " " << low.g << " " << low.b;
    // Strong red and strong blue together fit just the white texel. Had the left column been
    // drawn, the blue one would fail here and the red one above.
    EXPECT_GT(high.r, 200);
    EXPECT_GT(high.b, 200);
}

TEST_F(CanvasDrawingTest, AMouseTapOnAButtonClicksItAndIsOverTheScreens) {
    ASSERT_TRUE(Open(270, 480)) << frontEnd->Error();
    BuildScreen();
    DrawOneFrame();
    const engine::Rect b = RectOf(button);
    // Window points, y down (the virtual display's points are pixels).
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = static_cast<int>(b.x + b.width / 2);
    // SDL counts y from the top. The button's centre (540, 300) is (135, 75) at scale 0.25, so the
    // event carries (135, 405).
    event.button.y = 480 - static_cast<int>(b.y + b.height / 2);
    SDL_PushEvent(&event);
    DrawOneFrame();
    EXPECT_TRUE(engine::EventSystem::Current()->IsPointerOverGameObject());
    // The same event is sent again with a new type, so the release keeps the button and position
    // of the press and counts as a click.
    event.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&event);
    DrawOneFrame();
    DrawOneFrame();
    EXPECT_EQ(clicks, 1);
}

} // namespace
