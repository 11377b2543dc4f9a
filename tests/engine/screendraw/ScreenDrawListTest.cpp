/*
 * Builds screen draw lists from small UI trees and checks the vertices, batches and clip
 * rectangles that come out. The fixture holds one canvas on a 200 x 400 screen; Element and
 * Picture add children, Build turns the tree into the list, and Around measures a range of
 * vertices. FixedGlyphs replaces a real font, so text positions can be worked out by hand. A plain
 * picture or a letter takes six vertices, and coordinates grow to the right and up. Two tests ask
 * the text layout and the canvas scaler directly, without a draw list.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/screendraw/ScreenDrawList.h"
#include "engine/screendraw/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticleSystem.h"
#include "engine/ui/UISystem.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Rect;
using engine::Vector2;

// Every letter is a box half the font size wide and 0.8 of it tall, on the baseline; lines are the font
// size apart with the baseline at 0.8 of it.
class FixedGlyphs : public engine::GlyphSource {
public:
    // Returns true for every character, so no text meets a missing glyph. At size 20 a letter is
    // 10 wide and 16 tall.
    bool Glyph(char32_t c, float size, engine::GlyphMetrics& out) override {
        const float width = c == U' ' ? 0.0f : size * 0.5f; // a space takes room but shows nothing
        out = {size * 0.5f, 0, 0, width, size * 0.8f, 0.1f, 0.1f, 0.2f, 0.2f};
        return true;
    }
    float Ascent(float size) const override { return size * 0.8f; }
    float LineHeight(float size) const override { return size; }
    void WhiteTexel(float& u, float& v) const override { u = v = 0.0f; }
};

// A 200 x 400 pixel screen with a canvas in pixels.
class ScreenDrawListTest : public testing_support::EngineTest {
protected:
    ScreenDrawListTest() {
        engine::Screen::SetSize(200, 400);
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }

    // Both anchors are the parent's lower left corner and the pivot is the element's own, so an
    // element at (10, 10) sized (50, 50) covers 10 to 60 on both axes.
    GameObject* Element(GameObject& parent, const char* name, Vector2 at, Vector2 size) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform().SetParent(&parent.GetTransform(), false);
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition(at);
        rect->SetSizeDelta(size);
        return object;
    }
    engine::Image* Picture(GameObject& parent, const char* name, Vector2 at, Vector2 size,
                           const Color& color) {
        auto* image = Element(parent, name, at, size)->AddComponent<engine::Image>();
        image->SetColor(color);
        return image;
    }
    // Rebuilds the same list from the current tree, so a second call replaces the earlier result.
    const engine::ScreenDrawList& Build() {
        static const std::vector<engine::document::Document*> none;
        list.Build(engine->GetService<engine::UISystem>(), none, glyphs, 200, 400);
        return list;
    }
    // The smallest box around the vertices from first, count of them.
    Rect Around(int first, int count) const {
        // The limits start inside out so that the first vertex sets all four. With a count of 0
        // they stay so and the width is negative, which no expected box matches.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (int i = first; i < first + count; ++i) {
            const engine::ScreenVertex& v = list.Vertices()[i];
            x0 = std::min(x0, v.x);
            y0 = std::min(y0, v.y);
            x1 = std::max(x1, v.x);
            y1 = std::max(y1, v.y);
        }
        return Rect(x0, y0, x1 - x0, y1 - y0);
    }

    GameObject* canvas = nullptr;
    FixedGlyphs glyphs;
    engine::ScreenDrawList list;
};

TEST_F(ScreenDrawListTest, CanvasesDrawBottomFirstWithGroupAlphaAndGreyedImages) {
    GameObject* top = GameObject::Create("Top");
    top->AddComponent<engine::Canvas>()->SetSortingOrder(5);
    Picture(*top, "Over", {0, 0}, {10, 10}, Color(1, 0, 0));
    // Half transparent under a group of 0.5, so its vertices carry 0.5 * 0.5 = 0.25.
    engine::Image* under = Picture(*canvas, "Under", {0, 0}, {20, 20}, Color(0, 0, 1, 0.5f));
    canvas->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
    // The saturation goes on a copy, so other images using the same material keep theirs.
    auto grey = std::make_shared<engine::Material>(*under->GetMaterial());
    grey->SetFloat("_HsvSaturation", 0.0f);
    under->SetMaterial(grey);
    Picture(*canvas, "Hidden", {0, 0}, {20, 20}, Color(0, 1, 0))->GetGameObject().SetActive(false);

    Build();
    // Two quads: Under at 0 to 5 and Over at 6 to 11. Hidden is inactive and adds none.
    ASSERT_EQ(list.Vertices().size(), 12u);
    EXPECT_FLOAT_EQ(list.Vertices()[0].color.b, 1.0f) << "the lower canvas first";
    EXPECT_FLOAT_EQ(list.Vertices()[0].color.a, 0.25f);
    EXPECT_FLOAT_EQ(list.Vertices()[0].saturation, 0.0f);
    EXPECT_FLOAT_EQ(list.Vertices()[6].color.r, 1.0f);
    EXPECT_EQ(Around(6, 6).width, 10.0f);
}

TEST_F(ScreenDrawListTest, FillsShowTheirShare) {
    struct Case {
        engine::FillMethod method;
        int origin;
        float amount;
        Rect expected; // the box around what shows, of a 100 x 100 image at (0, 0)
    };
    // A quarter of a horizontal fill is 25 wide, from the left for origin 0 and from the right, 75
    // to 100, for origin 1. Radial360 turns clockwise around the centre (50, 50): a quarter from
    // the bottom covers the lower left square, and half from the top covers the right side.
    // Radial90 has to stay last, as the area check after the loop reads the final build.
    const Case cases[] = {
        {engine::FillMethod::Horizontal, 0, 0.25f, Rect(0, 0, 25, 100)},
        {engine::FillMethod::Horizontal, 1, 0.25f, Rect(75, 0, 25, 100)},
        {engine::FillMethod::Vertical, 1, 0.5f, Rect(0, 50, 100, 50)},
        {engine::FillMethod::Radial360, 0, 0.25f, Rect(0, 0, 50, 50)},
        {engine::FillMethod::Radial360, 2, 0.5f, Rect(50, 0, 50, 100)},
        {engine::FillMethod::Radial180, 0, 0.5f, Rect(0, 0, 50, 100)},
        {engine::FillMethod::Radial90, 0, 0.5f, Rect(0, 0, 100, 100)},
    };
    engine::Image* image = Picture(*canvas, "Fill", {0, 0}, {100, 100}, Color(1, 1, 1));
    image->SetType(engine::ImageType::Filled);
    for (const Case& c : cases) {
        image->SetFillMethod(c.method);
        image->SetFillOrigin(static_cast<engine::FillOrigin>(c.origin));
        image->SetFillAmount(c.amount);
        Build();
        const Rect box = Around(0, static_cast<int>(list.Vertices().size()));
        const std::string label = std::to_string(static_cast<int>(c.method)) + "/" + std::to_string(c.origin);
        EXPECT_NEAR(box.x, c.expected.x, 0.01f) << label;
        EXPECT_NEAR(box.y, c.expected.y, 0.01f) << label;
        EXPECT_NEAR(box.width, c.expected.width, 0.01f) << label;
        EXPECT_NEAR(box.height, c.expected.height, 0.01f) << label;
    }
    // Half of a corner fill is a triangle of half the square.
    float area = 0.0f;
    // The bounding box of the corner fill is the whole image, so only the area tells half from
    // full. Each three vertices form a triangle; half the absolute cross product of two sides is
    // its area, whichever way it winds, and the sum is 100 * 100 / 2 = 5000.
    for (std::size_t i = 0; i < list.Vertices().size(); i += 3) {
        const auto& a = list.Vertices()[i];
        const auto& b = list.Vertices()[i + 1];
        const auto& c = list.Vertices()[i + 2];
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    EXPECT_NEAR(area, 5000.0f, 1.0f);
}

TEST_F(ScreenDrawListTest, TextWrapsBetweenWordsAndSitsByItsAlignment) {
    auto* text = Element(*canvas, "Label", {0, 0}, {100, 100})->AddComponent<engine::Text>();
    text->SetFontSize(20); // letters 10 wide: ten to a line
    // The first two words take 9 places, 90 wide; with " ijk" the line would need 130 of the 100
    // available, so it breaks there.
    text->SetText("abc defgh ijk");
    text->SetAlignment(engine::TextAlignment::LowerRight);
    Build();
    // Two lines, "abc defgh" (90) and "ijk" (30), each six vertices a letter.
    ASSERT_EQ(list.Vertices().size(), 6u * 11);
    const Rect first = Around(0, 6 * 8);
    const Rect second = Around(6 * 8, 6 * 3);
    EXPECT_NEAR(first.x + first.width, 100.0f, 0.01f) << "right aligned";
    EXPECT_NEAR(second.x, 70.0f, 0.01f);
    // The descent is 20 - 16 = 4, so the letters stand at y 4 and those of the line above at 24.
    EXPECT_NEAR(second.y, 20 - 20 * 0.8f, 0.01f)
        << "the last line sits on the bottom, its baseline a descent up";
    EXPECT_GT(first.y, second.y);

    text->SetWordWrapping(false);
    text->SetAlignment(engine::TextAlignment::UpperLeft);
    // The limit counts the space, so five characters leave four letters.
    text->SetMaxVisibleCharacters(5);
    Build();
    ASSERT_EQ(list.Vertices().size(), 6u * 4) << "a, b, c, (space), d";
    EXPECT_NEAR(Around(0, 24).y + Around(0, 24).height, 100.0f, 0.01f) << "the first line's top at the top";
}

TEST_F(ScreenDrawListTest, InlineSpritesDrawTheirPicturesAndATintWithout) {
    auto picture = std::make_shared<engine::Texture>();
    picture->width = picture->height = 2;
    picture->pixels.assign(2 * 2 * 4, 255);
    auto coin = std::make_shared<engine::Sprite>();
    coin->texture = picture;
    auto set = std::make_shared<engine::TextSpriteAsset>();
    set->sprites = {coin, std::make_shared<engine::Sprite>()};
    auto* text = Element(*canvas, "Payout", {0, 0}, {200, 100})->AddComponent<engine::Text>();
    text->SetSpriteAsset(set);
    text->SetFontSize(20);
    // Each tag stands for one sprite and none of its letters are drawn, so three shapes result.
    text->SetText("<sprite=0>1<sprite=1>");
    Build();
    // The coin from its picture, the digit and the blank sprite from the font atlas's white.
    ASSERT_EQ(list.Vertices().size(), 18u);
    const auto textured = std::find_if(list.Batches().begin(), list.Batches().end(),
                                       [&](const engine::ScreenBatch& b) { return b.texture == picture; });
    ASSERT_NE(textured, list.Batches().end());
    EXPECT_EQ(textured->count, 6);
    EXPECT_EQ(textured->first, 0);
    EXPECT_NEAR(Around(0, 6).width, 18.0f, 0.01f) << "a square of nine tenths of the font size";
}

TEST_F(ScreenDrawListTest, PayoutParticlesDrawTheirPictureWhereTheyFly) {
    GameObject* payout = Element(*canvas, "Payout", {90, 190}, {20, 20});
    payout->GetComponent<engine::RectTransform>()->SetPivot({0.5f, 0.5f});
    auto* particles = payout->AddComponent<engine::UIParticleSystem>();
    auto picture = std::make_shared<engine::Texture>();
    picture->width = picture->height = 2;
    picture->pixels.assign(2 * 2 * 4, 255);
    auto coin = std::make_shared<engine::Sprite>();
    coin->texture = picture;
    particles->SetSprite(coin);
    particles->SetBurstCount(3);
    Build();
    EXPECT_TRUE(list.Vertices().empty()) << "nothing shows before a burst";
    particles->Play();
    Build();
    ASSERT_EQ(list.Vertices().size(), 3u * 6);
    for (int i = 0; i < 3; ++i) {
        const Rect square = Around(6 * i, 6);
        // Compared with the system's own positions, so the test holds wherever the burst sends
        // them. A position is the middle of a 20 wide square, 10 from its edges.
        const engine::Vector2 at = particles->Particles()[i].position;
        EXPECT_NEAR(square.x + 10, at.x, 0.01f);
        EXPECT_NEAR(square.y + 10, at.y, 0.01f);
        EXPECT_NEAR(square.width, 20, 0.01f) << "the element's size";
    }
    const auto textured = std::find_if(list.Batches().begin(), list.Batches().end(),
                                       [&](const engine::ScreenBatch& b) { return b.texture == picture; });
    ASSERT_NE(textured, list.Batches().end());
    EXPECT_EQ(textured->count, 3 * 6) << "one run of the picture";
}

TEST_F(ScreenDrawListTest, TextBreaksOnlyAtSpacesAndBestFitFindsTheSizeThatFits) {
    struct Case {
        const char* text;
        float width, height;
        bool autoSize;
        float min, max;
        float size; // the size laid out at
        int lines;
        bool fits;
    };
    // Letters are half their size wide, lines their size tall; the label's own size is 20.
    const Case cases[] = {
        {"WATCH", 40, 100, false, 0, 0, 20, 1, false}, // a word wider than its box runs out whole
        {"WATCH", 40, 100, true, 10, 20, 16, 1, true}, // best fit shrinks it to the width
        {"FREE AD", 40, 100, false, 0, 0, 20, 2, true},
        {"abc def", 100, 10, true, 5, 20, 10, 1, true},      // and to the height
        {"abcdefghij", 20, 100, true, 10, 20, 10, 1, false}, // never below its smallest size
        {"ab cd ef", 200, 100, true, 10, 30, 30, 1, true},   // starts from its largest size
    };
    auto* text = Element(*canvas, "Label", {0, 0}, {10, 10})->AddComponent<engine::Text>();
    text->SetFontSize(20);
    engine::TextLayout layout;
    // WATCH is 50 wide at size 20, over its 40, and exactly 40 at size 16. FREE is exactly 40, so
    // AD goes to a second line. For abc def the height of 10 sets the size, as the width is then
    // only 35. Ten letters at the smallest size 10 still need 50 of 20. ab cd ef at 30 takes 8 *
    // 15 = 120 of 200, so it keeps the largest size.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        text->SetText(c.text);
        text->SetEnableAutoSizing(c.autoSize);
        text->SetFontSizeMin(c.min);
        text->SetFontSizeMax(c.max);
        layout.LayLabel(*text, 1.0f, c.width, c.height, glyphs);
        // SizeScale is relative to the font size of 20: size 16 gives 0.8.
        EXPECT_NEAR(layout.SizeScale() * 20.0f, c.size, 0.5f) << "within half a pixel";
        EXPECT_EQ(static_cast<int>(layout.Lines().size()), c.lines);
        EXPECT_EQ(layout.FitsIn(c.width, c.height, glyphs), c.fits);
    }
}

TEST_F(ScreenDrawListTest, WorldCanvasesDrawWhereTheCameraSeesThemUnderTheScreensAndTakeNoPointer) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    // Matches the size Build passes, so the points projected below are in the same pixels as the
    // vertices.
    camera->SetPixelSize(200, 400);
    list.SetCamera(camera);
    // A 4 x 2 sign ten units ahead, its image filling it.
    GameObject* sign = GameObject::Create("Sign");
    auto* world = sign->AddComponent<engine::Canvas>();
    world->SetRenderMode(engine::RenderMode::WorldSpace);
    auto* plane = sign->GetComponent<engine::RectTransform>();
    plane->SetSizeDelta({4, 2});
    sign->GetTransform().SetPosition(engine::Vector3(0, 0, 10));
    // Zero size, with the anchors stretched to (1, 1) on the next line, makes the board as large
    // as the sign.
    engine::Image* board = Picture(*sign, "Board", {0, 0}, {0, 0}, Color(0, 1, 0));
    board->GetRectTransform().SetAnchorMax({1, 1});
    Picture(*canvas, "Screen", {0, 0}, {5, 5}, Color(1, 0, 0));

    Build();
    ASSERT_EQ(list.Vertices().size(), 12u);
    EXPECT_FLOAT_EQ(list.Vertices()[0].color.g, 1.0f) << "the world under the screens";
    const Rect seen = Around(0, 6);
    // The sign is centred on x 0 and y 0, so half its 4 x 2 size gives the corners (-2, -1) and
    // (2, 1).
    const engine::Vector3 left = camera->WorldToScreenPoint(engine::Vector3(-2, -1, 10));
    const engine::Vector3 right = camera->WorldToScreenPoint(engine::Vector3(2, 1, 10));
    EXPECT_NEAR(seen.x, left.x, 0.01f);
    EXPECT_NEAR(seen.y, left.y, 0.01f);
    EXPECT_NEAR(seen.x + seen.width, right.x, 0.01f);
    EXPECT_NEAR(seen.y + seen.height, right.y, 0.01f);
    EXPECT_NEAR(seen.x + seen.width * 0.5f, 100.0f, 0.01f) << "straight ahead, mid-screen";
    auto* events = GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    // The point is the middle of the screen, where the sign is seen; Screen covers only the lower
    // left 5 x 5.
    EXPECT_TRUE(events->RaycastAll({100, 200}).empty());

    sign->GetTransform().SetPosition(engine::Vector3(0, 0, -10));
    Build();
    EXPECT_EQ(list.Vertices().size(), 6u) << "behind the camera it is not drawn";
}

TEST_F(ScreenDrawListTest, AScrollViewsViewportClipsItsContent) {
    GameObject* view = Element(*canvas, "Scroll", {10, 10}, {50, 50});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    GameObject* content = Element(*view, "Content", {0, 0}, {50, 300});
    scroll->SetContent(content->GetComponent<engine::RectTransform>());
    Picture(*content, "Row", {0, 0}, {50, 20}, Color(1, 1, 1));
    Picture(*canvas, "After", {0, 0}, {5, 5}, Color(1, 1, 1));
    Build();
    // The clip belongs to the batch, so Row and After need one each. Outside the view the clip is
    // the full screen width.
    ASSERT_EQ(list.Batches().size(), 2u);
    const Rect clip = list.Batches()[0].clip;
    EXPECT_EQ(clip.x, 10.0f);
    EXPECT_EQ(clip.width, 50.0f);
    EXPECT_EQ(list.Batches()[0].count, 6);
    EXPECT_EQ(list.Batches()[1].clip.width, 200.0f) << "what follows the view is not clipped";
}

TEST_F(ScreenDrawListTest, TheScalerKeepsTheReferenceLayout) {
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    // The results follow from a reference of 1080 x 1920: 540 / 1080 and 960 / 1920 are both 0.5.
    EXPECT_FLOAT_EQ(scaler->ScaleFor(540, 960), 0.5f);
    // Here the axes disagree, 0.5 against 1, and the starting match follows the width; a match of
    // 1 follows the height.
    EXPECT_FLOAT_EQ(scaler->ScaleFor(540, 1920), 0.5f);
    scaler->SetMatchWidthOrHeight(1.0f);
    EXPECT_FLOAT_EQ(scaler->ScaleFor(540, 1920), 1.0f);
    scaler->SetMatchWidthOrHeight(0.5f);
    // The two scales are 2 and 0.5. Their geometric mean is sqrt(2 * 0.5) = 1, where a plain
    // average would give 1.25.
    EXPECT_NEAR(scaler->ScaleFor(2160, 960), 1.0f, 1e-5f);
    RunFrames(1);
    EXPECT_NEAR(canvas->GetComponent<engine::Canvas>()->ScaleFactor(),
                std::sqrt((200.0f / 1080) * (400.0f / 1920)), 1e-5f);
    // Expand shows the whole phone layout: a landscape window at the height's scale, as a phone.
    scaler->SetScreenMatchMode(engine::ScreenMatchMode::Expand);
    // Expand takes the smaller scale: 720 / 1920 = 0.375 against 1280 / 1080, about 1.19. At 405
    // wide both are 0.375.
    EXPECT_FLOAT_EQ(scaler->ScaleFor(1280, 720), 0.375f);
    EXPECT_FLOAT_EQ(scaler->ScaleFor(405, 720), 0.375f);
}

} // namespace
