// Lays out every screen of every shipped scene at a phone's and a desktop window's size and reports what
// a player would see go wrong: text that does not fit its box, buttons over buttons, pictures without a
// picture. Each failure names scene: screen: element.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/font/FontAtlas.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "engine/screendraw/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/RegisterGameTypes.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Rect;

// The font the window draws screen texts with.
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Buttons may touch; an overlap smaller than this many pixels each way is a shared edge.
constexpr float kTouch = 1.0f;

// Elements with these in their names stand for pictures.
constexpr const char* kPictureNames[] = {"Icon", "Hand"};

struct ScreenSize {
    int width;
    int height;
};
// A phone held upright and a landscape desktop window.
constexpr ScreenSize kSizes[] = {{405, 720}, {1280, 720}};

std::vector<std::string> ShippedScenes() {
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(engine::Application::PackagedFolder() / "scenes")) {
        if (entry.path().extension() == ".json") {
            names.push_back(entry.path().stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The object's path below the screen, the screen itself by its name.
std::string PathBelow(const GameObject& object, const GameObject& screen) {
    if (&object == &screen) {
        return screen.Name();
    }
    std::string path = object.Name();
    for (const engine::Transform* up = object.GetTransform().Parent();
         up != nullptr && &up->GetGameObject() != &screen; up = up->Parent()) {
        path = up->GetGameObject().Name() + "/" + path;
    }
    return path;
}

bool Overlap(const Rect& a, const Rect& b) {
    const float x = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float y = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return x > kTouch && y > kTouch;
}

class ScreenCheck {
public:
    ScreenCheck(std::string where, GameObject& screen, engine::FontAtlas& font, engine::Text& probe)
        : where_(std::move(where)), screen_(screen), font_(font), probe_(probe) {}

    std::vector<std::string> Run() {
        Visit(screen_, true);
        for (std::size_t i = 0; i < buttons_.size(); ++i) {
            for (std::size_t j = i + 1; j < buttons_.size(); ++j) {
                if (Overlap(buttons_[i].second, buttons_[j].second)) {
                    Fail(*buttons_[i].first, "button overlaps " + PathBelow(*buttons_[j].first, screen_));
                }
            }
        }
        return failures_;
    }

private:
    // Texts and pictures are checked also where their part is hidden until the game shows it; buttons
    // only among the parts shown together.
    void Visit(const GameObject& object, bool shown) {
        shown = shown && (object.ActiveSelf() || &object == &screen_);
        if (const auto* text = object.GetComponent<engine::Text>(); text != nullptr && text->Enabled()) {
            CheckText(*text);
        }
        if (const auto* image = object.GetComponent<engine::Image>(); image != nullptr && image->Enabled()) {
            CheckImage(*image);
        }
        if (const auto* button = object.GetComponent<engine::Button>();
            shown && button != nullptr && button->Enabled()) {
            buttons_.emplace_back(&object, object.GetComponent<engine::RectTransform>()->ScreenRect());
        }
        const engine::Transform& transform = object.GetTransform();
        for (int i = 0; i < transform.ChildCount(); ++i) {
            Visit(transform.GetChild(i)->GetGameObject(), shown);
        }
    }

    // A label of a part not yet shown has not parsed its text: a probe with its settings lays it out.
    void CheckText(const engine::Text& text) {
        probe_.SetFontSize(text.FontSize());
        // Borrowed for the layout only: the label keeps its set.
        probe_.SetSpriteAsset(
            std::shared_ptr<const engine::TextSpriteAsset>(std::shared_ptr<void>(), text.SpriteAsset()));
        probe_.SetText(text.GetText());
        probe_.SetWordWrapping(text.WordWrapping());
        probe_.SetEnableAutoSizing(text.EnableAutoSizing());
        probe_.SetFontSizeMin(text.FontSizeMin());
        probe_.SetFontSizeMax(text.FontSizeMax());
        if (probe_.CharacterCount() == 0) {
            return;
        }
        const engine::RectTransform& rect = text.GetRectTransform();
        const Rect box = rect.ScreenRect();
        layout_.LayLabel(probe_, rect.PixelsPerUnit().y, box.width, box.height, font_);
        if (!layout_.FitsIn(box.width, box.height, font_)) {
            Fail(text.GetGameObject(), "text \"" + probe_.ParsedText() + "\" needs " +
                                           std::to_string(static_cast<int>(layout_.Width())) + " x " +
                                           std::to_string(static_cast<int>(layout_.Height(font_))) +
                                           " pixels in " + std::to_string(static_cast<int>(box.width)) +
                                           " x " + std::to_string(static_cast<int>(box.height)));
        }
    }

    // A plain shape (a panel, a bar, a button) needs no sprite; an element named as a picture does.
    void CheckImage(const engine::Image& image) {
        const std::string& name = image.GetGameObject().Name();
        const bool picture =
            std::any_of(std::begin(kPictureNames), std::end(kPictureNames),
                        [&](const char* word) { return name.find(word) != std::string::npos; });
        if (picture && image.GetSprite() == nullptr) {
            Fail(image.GetGameObject(), "image without a sprite");
        }
    }

    void Fail(const GameObject& object, const std::string& what) {
        failures_.push_back(where_ + ": " + PathBelow(object, screen_) + ": " + what);
    }

    std::string where_;
    GameObject& screen_;
    engine::FontAtlas& font_;
    engine::Text& probe_;
    engine::TextLayout layout_;
    std::vector<std::pair<const GameObject*, Rect>> buttons_;
    std::vector<std::string> failures_;
};

class ScreenCheckTest : public testing_support::EngineTest {
protected:
    ScreenCheckTest() {
        game::RegisterGameTypes();
        fontLoaded = font.Load(kFont);
    }

    // The screen laid out at each size, what is wrong named "scene at size: screen: element: problem".
    std::vector<std::string> Check(const std::string& scene, engine::Canvas& canvas, engine::Text& probe) {
        std::vector<std::string> failures;
        // A screen never shown has not woken up to add its own rectangle.
        engine::RequireRectTransform(canvas.GetGameObject());
        for (const ScreenSize size : kSizes) {
            engine::Screen::SetSize(size.width, size.height);
            if (const auto* scaler = canvas.GetComponent<engine::CanvasScaler>()) {
                canvas.SetScaleFactor(
                    scaler->ScaleFor(static_cast<float>(size.width), static_cast<float>(size.height)));
            }
            const std::string where = scene + " at " + std::to_string(size.width) + "x" +
                                      std::to_string(size.height) + ": " + canvas.GetGameObject().Name();
            for (std::string& failure : ScreenCheck(where, canvas.GetGameObject(), font, probe).Run()) {
                failures.push_back(std::move(failure));
            }
        }
        return failures;
    }

    engine::FontAtlas font;
    bool fontLoaded = false;
};

TEST_F(ScreenCheckTest, EveryScreenOfEveryShippedSceneFitsAPhoneAndADesktopWindow) {
    ASSERT_TRUE(fontLoaded);
    std::vector<std::string> failures;
    int screens = 0;
    for (const std::string& scene : ShippedScenes()) {
        engine::SceneManager::Current().LoadScene(scene);
        engine::Text* probe = GameObject::Create("Probe")->AddComponent<engine::Text>();
        for (engine::Canvas* canvas : engine->FindObjectsOfType<engine::Canvas>(true)) {
            const engine::Transform* parent = canvas->GetGameObject().GetTransform().Parent();
            if (parent != nullptr && parent->GetGameObject().GetComponentInParent<engine::Canvas>(true)) {
                continue; // a canvas inside a screen is part of it
            }
            ++screens;
            for (std::string& failure : Check(scene, *canvas, *probe)) {
                failures.push_back(std::move(failure));
            }
        }
    }
    EXPECT_GT(screens, 0);
    std::string report;
    for (const std::string& failure : failures) {
        report += failure + "\n";
    }
    EXPECT_TRUE(failures.empty()) << failures.size() << " problems:\n" << report;
}

TEST_F(ScreenCheckTest, ReportsCutTextOverlappingButtonsAndPicturesWithoutSprites) {
    ASSERT_TRUE(fontLoaded);
    // A phone-sized screen: a caption too long for its button, a button over it, a picture left blank;
    // a button hidden until needed may share its place, and a best-fit caption shrinks to fit.
    GameObject* screen = GameObject::Create("Shop");
    screen->SetActive(false);
    auto* canvas = screen->AddComponent<engine::Canvas>();
    screen->AddComponent<engine::CanvasScaler>()->SetScreenMatchMode(engine::ScreenMatchMode::Expand);
    const auto element = [](GameObject& parent, const char* name, engine::Vector2 at, engine::Vector2 size) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform().SetParent(&parent.GetTransform(), false);
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->SetAnchoredPosition(at);
        rect->SetSizeDelta(size);
        return object;
    };
    GameObject* buy = element(*screen, "Buy", {0, 0}, {300, 120});
    buy->AddComponent<engine::Button>();
    auto* caption = element(*buy, "Caption", {0, 0}, {300, 120})->AddComponent<engine::Text>();
    caption->SetText("UNBELIEVABLE");
    caption->SetFontSize(80);
    element(*screen, "Sell", {200, 0}, {300, 120})->AddComponent<engine::Button>();
    GameObject* alternative = element(*screen, "Video", {0, 0}, {300, 120});
    alternative->AddComponent<engine::Button>();
    alternative->SetActive(false);
    auto* fitted = element(*alternative, "Caption", {0, 0}, {300, 120})->AddComponent<engine::Text>();
    fitted->SetText("UNBELIEVABLE");
    fitted->SetEnableAutoSizing(true);
    fitted->SetFontSizeMin(20);
    fitted->SetFontSizeMax(80);
    element(*screen, "Coin Icon", {0, 300}, {100, 100})->AddComponent<engine::Image>();
    engine::Text* probe = GameObject::Create("Probe")->AddComponent<engine::Text>();

    const std::vector<std::string> failures = Check("Town", *canvas, *probe);
    std::string all;
    for (const std::string& failure : failures) {
        all += failure + "\n";
    }
    ASSERT_EQ(failures.size(), 6u) << "three problems at each size:\n" << all;
    EXPECT_EQ(failures[0].rfind("Town at 405x720: Shop: Buy/Caption: text \"UNBELIEVABLE\" needs ", 0), 0u)
        << failures[0];
    EXPECT_EQ(failures[1], "Town at 405x720: Shop: Coin Icon: image without a sprite");
    EXPECT_EQ(failures[2], "Town at 405x720: Shop: Buy: button overlaps Sell");
    EXPECT_EQ(failures[5], "Town at 1280x720: Shop: Buy: button overlaps Sell");
}

} // namespace
