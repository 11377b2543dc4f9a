/*
 * Reads picture fields straight from Json values and checks what the field holds afterwards. A
 * good value replaces the field, a bad one makes ReadValue return false, logs a line and leaves
 * the earlier value alone. LogCapture is created before the reads so that it can count their
 * messages.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/SpriteField.h"
#include "engine/ui/TextSpriteAssetField.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Json;

/// Reads values outside any file: no references resolve.
class PlainContext final : public engine::ReadContext {
protected:
    engine::Object* FindLocal(int) override { return nullptr; }
    engine::Object* LoadAsset(const std::string&) override { return nullptr; }
};

TEST(PictureFieldsTest, APictureIsItsNameAndABadOneIsLoggedAndKeepsTheField) {
    testing_support::LogCapture log;
    PlainContext context;
    std::shared_ptr<const engine::Sprite> sprite;
    ASSERT_TRUE(engine::ReadValue(Json("World_Harbour"), sprite, context));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name, "World_Harbour");
    // The sprite read above stays in the field through both refusals, which the name check after
    // them relies on.
    EXPECT_FALSE(engine::ReadValue(Json(3), sprite, context));
    EXPECT_FALSE(engine::ReadValue(Json(""), sprite, context));
    EXPECT_EQ(sprite->name, "World_Harbour");
    EXPECT_EQ(log.CountContaining("expected a picture name"), 2);
    // Null is a valid value, not an error: the read succeeds and clears the field.
    ASSERT_TRUE(engine::ReadValue(Json(nullptr), sprite, context));
    EXPECT_EQ(sprite, nullptr);
}

TEST(PictureFieldsTest, AnInlineSetKeepsItsPicturesByIndexOrIsRefusedWhole) {
    testing_support::LogCapture log;
    PlainContext context;
    std::shared_ptr<const engine::TextSpriteAsset> icons;
    ASSERT_TRUE(engine::ReadValue(Json::parse(R"({"name": "Icons", "sprites": ["Wrench", "Gem", "Cash"]})"),
                                  icons, context));
    ASSERT_NE(icons, nullptr);
    EXPECT_EQ(icons->name, "Icons");
    ASSERT_EQ(icons->sprites.size(), 3u);
    EXPECT_EQ(icons->sprites[2]->name, "Cash");
    // A bad entry would shift every later index: the whole set is refused.
    EXPECT_FALSE(engine::ReadValue(Json::parse(R"({"name": "Icons", "sprites": ["Wrench", 7, "Cash"]})"),
                                   icons, context));
    // A bare array is refused as well, since an inline set has to be an object.
    EXPECT_FALSE(engine::ReadValue(Json::parse(R"(["Wrench"])"), icons, context));
    // Still the three pictures of the first read: a refused set replaces nothing, not even the
    // entries before the bad one.
    EXPECT_EQ(icons->sprites.size(), 3u);
    // One line for the entry 7 and one for the bare array.
    EXPECT_EQ(log.CountContaining("expected"), 2);
}

} // namespace
