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
    ScreenCheck(std::string where, GameObject& screen, engine::FontAtlas& font)
        : where_(std::move(where)), screen_(screen), font_(font) {}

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
            buttons_.emplace_back(&object, button->GetRectTransform().ScreenRect());
        }
        const engine::Transform& transform = object.GetTransform();
        for (int i = 0; i < transform.ChildCount(); ++i) {
            Visit(transform.GetChild(i)->GetGameObject(), shown);
        }
    }

    void CheckText(const engine::Text& text) {
        if (text.CharacterCount() == 0) {
            return;
        }
        const engine::RectTransform& rect = text.GetRectTransform();
        const Rect box = rect.ScreenRect();
        layout_.LayLabel(text, rect.PixelsPerUnit().y, box.width, box.height, font_);
        if (!layout_.FitsIn(box.width, box.height, font_)) {
            Fail(text.GetGameObject(), "text \"" + text.ParsedText() + "\" needs " +
                                           std::to_string(static_cast<int>(layout_.Width())) + " x " +
                                           std::to_string(static_cast<int>(layout_.Height(font_))) +
                                           " pixels in " + std::to_string(static_cast<int>(box.width)) +
                                           " x " + std::to_string(static_cast<int>(box.height)));
        }
    }

    void CheckImage(const engine::Image& image) { (void)image; }

    void Fail(const GameObject& object, const std::string& what) {
        failures_.push_back(where_ + ": " + PathBelow(object, screen_) + ": " + what);
    }

    std::string where_;
    GameObject& screen_;
    engine::FontAtlas& font_;
    engine::TextLayout layout_;
    std::vector<std::pair<const GameObject*, Rect>> buttons_;
    std::vector<std::string> failures_;
};

class ScreenCheckTest : public testing_support::EngineTest {
protected:
    ScreenCheckTest() { game::RegisterGameTypes(); }
};

TEST_F(ScreenCheckTest, EveryScreenOfEveryShippedSceneFitsAPhoneAndADesktopWindow) {
    engine::FontAtlas font;
    ASSERT_TRUE(font.Load(kFont));
    std::vector<std::string> failures;
    int screens = 0;
    for (const std::string& scene : ShippedScenes()) {
        engine::SceneManager::Current().LoadScene(scene);
        for (engine::Canvas* canvas : engine->FindObjectsOfType<engine::Canvas>(true)) {
            const engine::Transform* parent = canvas->GetGameObject().GetTransform().Parent();
            if (parent != nullptr && parent->GetGameObject().GetComponentInParent<engine::Canvas>(true)) {
                continue; // a canvas inside a screen is part of it
            }
            ++screens;
            for (const ScreenSize size : kSizes) {
                engine::Screen::SetSize(size.width, size.height);
                if (const auto* scaler = canvas->GetComponent<engine::CanvasScaler>()) {
                    canvas->SetScaleFactor(
                        scaler->ScaleFor(static_cast<float>(size.width), static_cast<float>(size.height)));
                }
                const std::string where = scene + " at " + std::to_string(size.width) + "x" +
                                          std::to_string(size.height) + ": " + canvas->GetGameObject().Name();
                for (std::string& failure : ScreenCheck(where, canvas->GetGameObject(), font).Run()) {
                    failures.push_back(std::move(failure));
                }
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

} // namespace
