/*
 * Tests the limits on JSON nesting and object size, and the shortening of error texts. Small
 * builders generate documents from the limit constants themselves, so the boundary cases move with
 * the limits. ParseBoundedJson must refuse an oversized document with invalid_argument, while text
 * within the limits that is malformed fails with the parser's own error.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "kit/core/BoundedJson.h"
#include "kit/core/ExceptionText.h"

namespace {

namespace foundation = Tarvik::Sdk::Foundation;
using foundation::kMaxJsonDepth;

// An object of this many members, each holding the value.
std::string Members(int count, const std::string& value = "1") {
    // Numbered names keep the members distinct: a count of 2 gives {"m0": 1,"m1": 1}.
    std::string text = "{";
    for (int i = 0; i < count; ++i) {
        text += (i == 0 ? "\"m" : ",\"m") + std::to_string(i) + "\": " + value;
    }
    return text + "}";
}

// An array of this many items.
std::string Items(int count) {
    // The text starts with one item, so the loop adds count - 1 more.
    std::string text = "[0";
    for (int i = 1; i < count; ++i) {
        text += ",0";
    }
    return text + "]";
}

std::string Nested(int depth, const std::string& inside = "") {
    return std::string(size_t(depth), '[') + inside + std::string(size_t(depth), ']');
}

TEST(BoundedJsonTest, NestingAndMembersPastTheLimitsAreRefusedBeforeParsing) {
    struct Case {
        const char* name;
        std::string text;
        bool refused;
    };
    // An object inside kMaxJsonDepth - 1 arrays makes exactly kMaxJsonDepth levels. The per-object
    // row holds two full inner objects, over twice the member limit in total, yet passes because
    // no single object exceeds it.
    const Case cases[] = {
        {"at the limit", Nested(kMaxJsonDepth), false},
        {"objects and arrays count alike", Nested(kMaxJsonDepth - 1, R"({"a": 1})"), false},
        {"one past the limit", Nested(kMaxJsonDepth + 1), true},
        {"objects past the limit", Nested(kMaxJsonDepth, R"({"a": 1})"), true},
        {"hostile", Nested(100000), true},
        {"brackets inside text do not count", "[\"" + std::string(200, '[') + "\"]", false},
        {"an escaped quote does not end the text", R"(["\"[[[[[[", 1])", false},
        {"members at the limit", Members(foundation::kMaxJsonObjectMembers), false},
        {"members past the limit", Members(foundation::kMaxJsonObjectMembers + 1), true},
        {"members count per object", Members(2, Members(foundation::kMaxJsonObjectMembers)), false},
        {"an inner object past the limit", "[" + Members(foundation::kMaxJsonObjectMembers + 1) + "]", true},
        {"arrays have no member limit", Items(100000), false},
        {"commas inside text do not count", R"({"a": ")" + std::string(5000, ',') + R"("})", false},
    };
    for (const Case& c : cases) {
        if (c.refused) {
            EXPECT_THROW(foundation::ParseBoundedJson(c.text), std::invalid_argument) << c.name;
        } else {
            EXPECT_NO_THROW(foundation::ParseBoundedJson(c.text)) << c.name;
        }
    }
    // parse_error does not derive from std::invalid_argument, so the two kinds of failure cannot
    // be mistaken for each other.
    EXPECT_THROW(foundation::ParseBoundedJson("{broken"), nlohmann::ordered_json::parse_error);
    EXPECT_EQ(foundation::JsonDepth(foundation::ParseBoundedJson(Nested(kMaxJsonDepth))), kMaxJsonDepth);
    // The four levels are the outer object, its array, the object inside that and the empty array,
    // which counts although it holds nothing. A bare scalar has depth 0.
    EXPECT_EQ(foundation::JsonDepth(foundation::ParseBoundedJson(R"({"a": [1, {"b": []}], "c": 2})")), 4);
    EXPECT_EQ(foundation::JsonDepth(nlohmann::ordered_json(3)), 0);
}

// The limit counts bytes, and the "..." is added on top of it, so a cut text can be three bytes
// longer than the limit. Each byte of an invalid sequence becomes its own "?": ED A0 80 gives
// three.
TEST(BoundedJsonTest, ErrorTextsAreCutAtACharacterAndStayValidText) {
    const size_t limit = foundation::kMaxErrorTextLength;
    EXPECT_EQ(foundation::ShortErrorText("short"), "short");
    EXPECT_EQ(foundation::ShortErrorText(std::string(limit, 'x')), std::string(limit, 'x'));
    EXPECT_EQ(foundation::ShortErrorText(std::string(50'000'000, 'x')),
              std::string(limit, 'x').append("..."));
    // A two-byte character that would straddle the cut is left out whole.
    const std::string straddling = std::string(limit - 1, 'x').append("\xC3\xA9");
    // The input is limit + 1 bytes long. Cutting at the limit would keep C3 without its A9, so the
    // cut moves back one byte.
    EXPECT_EQ(foundation::ShortErrorText(straddling), std::string(limit - 1, 'x').append("..."));
    EXPECT_EQ(foundation::ShortErrorText("caf\xC3\xA9"), "caf\xC3\xA9");
    // Bytes that are not UTF-8 (a stray continuation, an overlong form, a surrogate, a cut sequence).
    EXPECT_EQ(foundation::ShortErrorText("a\x80"
                                         "b\xC0\xAF"
                                         "c\xED\xA0\x80"
                                         "d\xE2\x82"),
              "a?b??c???d??");
    // dump() throws on invalid UTF-8 by default, so completing it shows that the shortened text is
    // valid.
    EXPECT_NO_THROW(
        nlohmann::ordered_json(foundation::ShortErrorText("\xFF\xFE" + std::string(300, 'x'))).dump());
}

} // namespace
