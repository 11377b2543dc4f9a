/*
 * Checks the JSON forms of the small value types (vectors, rectangles, colours, asset references)
 * in both directions: the exact text written, and what a read leaves in a value that already holds
 * something. Reads mostly go through ReadFrom, which reads a literal over a starting value, so a
 * test can tell a component that was set from one left alone. Bad input takes two routes: a vector
 * with an unusable component throws ConfigReadError, while a colour or asset reference given
 * unusable text or the wrong kind of JSON keeps its old value.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "kit/configuration/ConfigSerializer.h"

namespace {

namespace cfg = Tarvik::Sdk::Configuration;
using cfg::Json;

// The existing value is a by-value copy that ReadJson changes in place, so one starting value can
// serve many cases. Without a second argument the read starts from T{}.
template <typename T>
T ReadFrom(const char* text, T existing = T{}) {
    cfg::ReadJson(Json::parse(text), existing);
    return existing;
}

TEST(CustomConvertersTest, WrittenFormsReadBack) {
    // The comparison is of exact text, so member order and number kind both count: the float types
    // write 1.0 where the Int types write 1.
    EXPECT_EQ(cfg::WriteJson(cfg::Vector2{1, 2}).dump(), R"({"x":1.0,"y":2.0})");
    EXPECT_EQ(cfg::WriteJson(cfg::Vector3{1, 2, 3}).dump(), R"({"x":1.0,"y":2.0,"z":3.0})");
    EXPECT_EQ(cfg::WriteJson(cfg::Vector4{1, 2, 3, 4}).dump(), R"({"x":1.0,"y":2.0,"z":3.0,"w":4.0})");
    EXPECT_EQ(cfg::WriteJson(cfg::Vector2Int{1, -2}).dump(), R"({"x":1,"y":-2})");
    EXPECT_EQ(cfg::WriteJson(cfg::Vector3Int{1, 2, 3}).dump(), R"({"x":1,"y":2,"z":3})");
    EXPECT_EQ(cfg::WriteJson(cfg::Rect{1, 2, 3, 4}).dump(), R"({"x":1.0,"y":2.0,"w":3.0,"h":4.0})");
    EXPECT_EQ(cfg::WriteJson(cfg::RectInt{1, 2, 3, 4}).dump(), R"({"x":1,"y":2,"w":3,"h":4})");
    // The initialiser order is left, right, top, bottom, which differs from the written order: {1,
    // 2, 3, 4} comes out as top 3, bottom 4, right 2, left 1.
    EXPECT_EQ(cfg::WriteJson(cfg::RectOffset{1, 2, 3, 4}).dump(),
              R"({"top":3,"bottom":4,"right":2,"left":1})");
    EXPECT_EQ(cfg::WriteJson(cfg::Color32{255, 0, 16, 128}).dump(), R"("#FF001080")");
    EXPECT_EQ(cfg::WriteJson(std::optional<cfg::AssetReference>(cfg::AssetReference{"abc"})).dump(),
              R"("abc")");

    // decay_t strips const and the reference, so back is a fresh, writable default. A component
    // lost on the way would keep its default and fail the comparison.
    const auto roundTrip = [](const auto& value) {
        std::decay_t<decltype(value)> back{};
        cfg::ReadJson(cfg::WriteJson(value), back);
        EXPECT_EQ(back, value) << cfg::WriteJson(value).dump();
    };
    roundTrip(cfg::Vector2{0.5f, -2});
    roundTrip(cfg::Vector3{1, 2, 3});
    roundTrip(cfg::Vector4{1, 2, 3, 4.25f});
    roundTrip(cfg::Vector2Int{7, -8});
    roundTrip(cfg::Vector3Int{1, 2, 3});
    roundTrip(cfg::Rect{1, 2, 3, 4});
    roundTrip(cfg::RectInt{-1, 2, 30, 40});
    roundTrip(cfg::RectOffset{1, 2, 3, 4});
    roundTrip(cfg::Color32{1, 2, 3, 4});
    // Colours are written as bytes, so only multiples of 1/255 come back exactly; 0.5 would return
    // as 128/255.
    roundTrip(cfg::Color{1, 0, 0, 128 / 255.0f});
    roundTrip(std::optional<cfg::AssetReference>(cfg::AssetReference{"guid"}));
    roundTrip(std::optional<cfg::AssetReference>());
}

TEST(CustomConvertersTest, ObjectFormsStartFromTheExistingValue) {
    EXPECT_EQ(ReadFrom<cfg::Vector3>(R"({"x": 1})", {5, 5, 5}), (cfg::Vector3{1, 5, 5}));
    EXPECT_EQ(ReadFrom<cfg::Vector3>(R"({"x": 1})"), (cfg::Vector3{1, 0, 0}));
    // Member names are case-sensitive and null leaves a component alone, so neither entry changes
    // anything.
    EXPECT_EQ(ReadFrom<cfg::Vector3>(R"({"X": 1, "y": null})", {5, 5, 5}), (cfg::Vector3{5, 5, 5}));
    // An unknown member is skipped with all its content; the nested x and y must not reach the
    // vector.
    EXPECT_EQ(ReadFrom<cfg::Vector2>(R"({"skip": {"x": 9, "deep": [1, {"y": 9}]}, "y": 2})"),
              (cfg::Vector2{0, 2}));
    EXPECT_EQ(ReadFrom<cfg::Vector2>(R"({"x": "2.5"})"), (cfg::Vector2{2.5f, 0}));
    // A fraction is accepted for an integer component and loses its fractional part: 2.5 gives 2.
    EXPECT_EQ(ReadFrom<cfg::Vector2Int>(R"({"x": 2.5, "y": "7"})"), (cfg::Vector2Int{2, 7}));
    EXPECT_EQ(ReadFrom<cfg::Rect>(R"({"w": 3, "h": 4, "width": 9})"), (cfg::Rect{0, 0, 3, 4}));
    EXPECT_EQ(ReadFrom<cfg::RectOffset>(R"({"left": 1, "bottom": 4, "top": 3, "right": 2})"),
              (cfg::RectOffset{1, 2, 3, 4}));
    EXPECT_EQ(ReadFrom<cfg::Vector4>(R"({"w": 4})", {1, 2, 3, 0}), (cfg::Vector4{1, 2, 3, 4}));
    EXPECT_EQ(ReadFrom<cfg::Vector3Int>(R"({"z": -3})", {1, 1, 1}), (cfg::Vector3Int{1, 1, -3}));
    EXPECT_EQ(ReadFrom<cfg::RectInt>(R"({"y": 2})", {1, 1, 1, 1}), (cfg::RectInt{1, 2, 1, 1}));
}

TEST(CustomConvertersTest, AComponentThatIsNotANumberFailsTheWholeValue) {
    // In the first three texts x is valid and comes before the bad y, so the unchanged {5, 5}
    // shows that nothing is stored until the whole value has been read.
    for (const char* text :
         {R"({"x": 1, "y": true})", R"({"x": 1, "y": "far"})", R"({"x": 1, "y": {}})", "[1, 2]", "3"}) {
        cfg::Vector2 value{5, 5};
        EXPECT_THROW(cfg::ReadJson(Json::parse(text), value), cfg::ConfigReadError) << text;
        EXPECT_EQ(value, (cfg::Vector2{5, 5})) << text;
    }
    // 3000000000 is above 2147483647, the 32-bit signed maximum, and is refused, unlike colour
    // bytes, which wrap.
    cfg::Vector2Int tooLarge{};
    EXPECT_THROW(cfg::ReadJson(Json::parse(R"({"x": 3000000000})"), tooLarge), cfg::ConfigReadError);
}

TEST(CustomConvertersTest, ColoursReadObjectsAndHtmlText) {
    struct Case {
        const char* json;
        cfg::Color32 expected;
    };
    const cfg::Color32 existing{1, 2, 3, 4};
    // Short forms double each digit, so the 8 in #F008 becomes 0x88 = 136, and a missing alpha
    // becomes 255. Object components wrap to a byte: 300 - 256 = 44, and -1 gives 255. The four
    // components of existing differ, so a kept one is easy to recognise.
    const Case cases[] = {
        {R"("#FF000080")", {255, 0, 0, 128}},
        {R"("#ff0000")", {255, 0, 0, 255}},
        {R"("#F008")", {255, 0, 0, 136}},
        {R"("#0F0")", {0, 255, 0, 255}},
        {R"("Orange")", {255, 165, 0, 255}},
        {R"("#GG0000")", existing},
        {R"("#12345")", existing},
        {R"("red ")", existing},
        {R"({"r": 300, "a": -1})", {44, 2, 3, 255}},
        {R"({"g": 256, "b": null})", {1, 0, 3, 4}},
        {R"(17)", existing},
        {R"([255])", existing},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadFrom<cfg::Color32>(c.json, existing), c.expected) << c.json;
    }

    const cfg::Color fromText = ReadFrom<cfg::Color>(R"("#FF000080")");
    EXPECT_EQ(fromText, (cfg::Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(cfg::WriteJson(fromText).dump(), R"("#FF000080")");
    EXPECT_EQ(ReadFrom<cfg::Color>(R"({"r": 0.5, "a": 1})", {0, 1, 0, 0}), (cfg::Color{0.5f, 1, 0, 1}));
    EXPECT_EQ(ReadFrom<cfg::Color>(R"("nope")", {0, 1, 0, 0}), (cfg::Color{0, 1, 0, 0}));
    EXPECT_EQ(ReadFrom<cfg::Color>("true", {0, 1, 0, 0}), (cfg::Color{0, 1, 0, 0}));

    // Written colours clamp to 0..1 and round to the nearest byte.
    EXPECT_EQ(cfg::WriteJson(cfg::Color{1.5f, -1, 0.5f, 0.2f}).dump(), R"("#FF008033")");
}

TEST(CustomConvertersTest, AssetReferencesTakeAnyTextAndIgnoreOtherKinds) {
    using Reference = std::optional<cfg::AssetReference>;
    EXPECT_EQ(ReadFrom<Reference>(R"("")", cfg::AssetReference{"old"}), (cfg::AssetReference{""}));
    // Only a JSON string sets a reference. An object is not searched for one, and null does not
    // clear the old reference.
    EXPECT_EQ(ReadFrom<Reference>(R"({"guid": "x"})", cfg::AssetReference{"old"}),
              (cfg::AssetReference{"old"}));
    EXPECT_EQ(ReadFrom<Reference>("null", cfg::AssetReference{"old"}), (cfg::AssetReference{"old"}));
    EXPECT_FALSE(ReadFrom<Reference>("7").has_value());
}

} // namespace
