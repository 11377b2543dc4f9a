/*
 * Tests how JSON documents are compared and combined: deep equality, the merge of a whole record,
 * and the operation that sets one value at a path. DeepEquals is checked by itself because the
 * merge tests judge their results with it. Most cases are table rows of JSON text, parsed afresh
 * for each case so that no merge sees a target changed by another. Refused operations are checked
 * on two points: the exception, and a target that stays exactly as it was.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "kit/configuration/JsonMerger.h"
#include "kit/configuration/MergePatchOperation.h"
#include "kit/core/BoundedJson.h"
#include "tests/support/SmallStack.h"

namespace {

namespace cfg = Tarvik::Sdk::Configuration;
using cfg::Json;
using cfg::JsonMerger;

// The values are kept as text so that the number kind stays visible: 1 and 1.0 parse to different
// kinds.
struct EqualityCase {
    const char* a;
    const char* b;
    bool equal;
};

TEST(JsonMergerTest, DeepEquality) {
    // In the -1 row both numbers have the same 64 bits, so casting one to the type of the other
    // would wrongly make them equal.
    const EqualityCase cases[] = {
        {"null", "null", true},
        {"null", "0", false},
        {"1", "1", true},
        {"1", "1.0", false},                   // integer and float are different kinds
        {"-1", "18446744073709551615", false}, // signed and unsigned storage compare by value
        {"5", "5", true},
        {"1.5", "1.5", true},
        {"\"a\"", "\"a\"", true},
        {"true", "1", false},
        {"[1,2]", "[1,2]", true},
        {"[1,2]", "[2,1]", false},
        {"[1]", "[1,1]", false},
        {R"({"a":1,"b":2})", R"({"b":2,"a":1})", true}, // member order does not count
        {R"({"a":1})", R"({"a":1,"b":2})", false},
        {R"({"a":{"b":[1,{"c":null}]}})", R"({"a":{"b":[1,{"c":null}]}})", true},
        {R"({"a":{"b":[1,{"c":null}]}})", R"({"a":{"b":[1,{"c":0}]}})", false},
        {R"({"a":{"b":1}})", R"({"a":{"b":1.0}})", false},
    };
    for (const EqualityCase& c : cases) {
        EXPECT_EQ(JsonMerger::DeepEquals(Json::parse(c.a), Json::parse(c.b)), c.equal)
            << c.a << " vs " << c.b;
        // The swapped call catches a one-sided comparison: one that walked only the left members
        // would accept {"a":1} against {"a":1,"b":2} but not the reverse.
        EXPECT_EQ(JsonMerger::DeepEquals(Json::parse(c.b), Json::parse(c.a)), c.equal)
            << c.b << " vs " << c.a;
    }
}

// changed is the expected return value of Merge and is separate from expected, because Merge can
// report a change while the values stay the same.
struct MergeCase {
    const char* name;
    const char* target;
    const char* content;
    bool changed;
    const char* expected;
};

TEST(JsonMergerTest, RecordMerge) {
    // Merge returns false only in the row where the content deep-equals the whole target. A subset
    // such as {"a":1} over {"a":1,"b":2} returns true although nothing differs afterwards. Null is
    // stored as a value, unlike in JSON Merge Patch, where it removes the member.
    const MergeCase cases[] = {
        {"adds a missing member", R"({"a":1})", R"({"b":2})", true, R"({"a":1,"b":2})"},
        {"adds a null member", R"({})", R"({"b":null})", true, R"({"b":null})"},
        {"null sets a member to null", R"({"a":1})", R"({"a":null})", true, R"({"a":null})"},
        {"arrays are replaced", R"({"a":[1,2,3]})", R"({"a":[4]})", true, R"({"a":[4]})"},
        {"objects merge recursively", R"({"a":{"x":1,"y":2}})", R"({"a":{"y":3}})", true,
         R"({"a":{"x":1,"y":3}})"},
        {"an object replaces a scalar", R"({"a":1})", R"({"a":{"x":1}})", true, R"({"a":{"x":1}})"},
        {"a float replaces an integer", R"({"a":1})", R"({"a":1.0})", true, R"({"a":1.0})"},
        {"a subset reports a change and keeps the values", R"({"a":1,"b":2})", R"({"a":1})", true,
         R"({"a":1,"b":2})"},
        {"deep-equal content changes nothing", R"({"a":1,"b":[1]})", R"({"b":[1],"a":1})", false,
         R"({"a":1,"b":[1]})"},
    };
    for (const MergeCase& c : cases) {
        Json target = Json::parse(c.target);
        EXPECT_EQ(JsonMerger::Merge(target, Json::parse(c.content)), c.changed) << c.name;
        // DeepEquals ignores member order, so the expected text may list members in any order, but
        // it still tells 1.0 from 1.
        EXPECT_TRUE(JsonMerger::DeepEquals(target, Json::parse(c.expected)))
            << c.name << ": " << target.dump();
    }
}

// The path is stored already built, since the rows with key parts assemble it by hand. A null
// error means that the operation must succeed; changed is compared only for those rows.
struct PathCase {
    const char* name;
    const char* target;
    cfg::PropertyPath path;
    const char* value;
    bool changed;
    const char* expected;
    const char* error; // inner message, or null
};

TEST(JsonMergerTest, PathMerge) {
    using Part = cfg::PropertyPathPart;
    // The equality test comes before the refusal of indexes: a[1] set to 2 in [1,2] returns false
    // quietly, while setting it to 5 throws. The non-text key row also expects {} afterwards, so
    // the parent "a" must not be left behind when a later part is refused.
    const PathCase cases[] = {
        {"creates the objects on the way", R"({})", *cfg::PropertyPath::TryParse("a.b"), "3", true,
         R"({"a":{"b":3}})", nullptr},
        {"an equal value is no change", R"({"a":{"b":3}})", *cfg::PropertyPath::TryParse("a.b"), "3", false,
         R"({"a":{"b":3}})", nullptr},
        {"a float is not the integer", R"({"a":{"b":3}})", *cfg::PropertyPath::TryParse("a.b"), "3.0", true,
         R"({"a":{"b":3.0}})", nullptr},
        {"an array is replaced", R"({"a":[1,2]})", *cfg::PropertyPath::TryParse("a"), "[3]", true,
         R"({"a":[3]})", nullptr},
        {"null is set", R"({"a":[1,2]})", *cfg::PropertyPath::TryParse("a"), "null", true, R"({"a":null})",
         nullptr},
        {"a text key acts as a member", R"({})", cfg::PropertyPath({Part::Member("a"), Part::Key("k")}), "1",
         true, R"({"a":{"k":1}})", nullptr},
        {"an index whose value is already equal", R"({"a":[1,2]})", *cfg::PropertyPath::TryParse("a[1]"), "2",
         false, R"({"a":[1,2]})", nullptr},
        {"an index is refused", R"({"a":[1,2]})", *cfg::PropertyPath::TryParse("a[1]"), "5", false,
         R"({"a":[1,2]})", "Path contains index which is not supported."},
        {"a non-text key is refused", R"({})", cfg::PropertyPath({Part::Member("a"), Part::Key(Json(4))}),
         "1", false, R"({})", "Path contains non-string key which is not supported."},
    };
    for (const PathCase& c : cases) {
        Json target = Json::parse(c.target);
        cfg::MergePatchOperation operation("id", c.path, Json::parse(c.value));
        if (c.error == nullptr) {
            EXPECT_EQ(operation.ApplyTo(target), c.changed) << c.name;
        } else {
            try {
                operation.ApplyTo(target);
                ADD_FAILURE() << c.name << ": no failure";
            } catch (const std::logic_error& e) {
                // The outer message names the config id and the path; the actual cause travels as
                // a nested exception.
                EXPECT_EQ(std::string(e.what()), "Failed to apply merge operation.\nConfigId: 'id'\nPath: '" +
                                                     c.path.ToString() + "'")
                    << c.name;
                // rethrow_if_nested returns normally when no cause is attached, so reaching the
                // line after it is a failure.
                try {
                    std::rethrow_if_nested(e);
                    ADD_FAILURE() << c.name << ": no inner exception";
                } catch (const std::invalid_argument& inner) {
                    EXPECT_STREQ(inner.what(), c.error) << c.name;
                }
            }
        }
        // This runs for refused rows too, where expected equals the original target.
        EXPECT_TRUE(JsonMerger::DeepEquals(target, Json::parse(c.expected)))
            << c.name << ": " << target.dump();
    }
}

TEST(JsonMergerTest, OperationsRefuseTypeNamesAndNonObjectRecordContent) {
    Json target = Json::parse(R"({"a":1})");
    // The $type name is refused wherever it appears: as a member deep in record content, inside an
    // array item, or as a name in the path. The last entry has an empty path, which addresses the
    // whole record, so its content must be an object and 3 is refused.
    const cfg::MergePatchOperation refused[] = {
        {"id", cfg::PropertyPath(), Json::parse(R"({"b":{"$type":"Evil, Module"}})")},
        {"id", *cfg::PropertyPath::TryParse("b"), Json::parse(R"([{"$type":"Evil"}])")},
        {"id", *cfg::PropertyPath::TryParse("b.$type"), Json("Evil")},
        {"id", cfg::PropertyPath(), Json(3)},
    };
    for (const cfg::MergePatchOperation& operation : refused) {
        EXPECT_THROW(operation.ApplyTo(target), std::invalid_argument) << operation.Path().ToString();
    }
    // All the operations ran against this one target, so a partial write by any of them would show
    // here.
    EXPECT_EQ(target.dump(), R"({"a":1})");
}

// Arrays nested this deep around 1, built without recursion.
Json Nested(int depth) {
    // Depth 0 gives plain 1 and depth 3 gives [[[1]]]. Each level is moved into the next, because
    // copying a JSON value recurses through its content and would be repeated at every step.
    Json value = 1;
    for (int i = 0; i < depth; ++i) {
        Json outer = Json::array();
        outer.push_back(std::move(value));
        value = std::move(outer);
    }
    return value;
}

TEST(JsonMergerTest, OperationsRefuseContentNestedPastTheLimit) {
    // The path a.b adds two object levels around the content, so kLimit - 2 arrays reach exactly
    // kLimit levels and one more array goes past it.
    constexpr int kLimit = Tarvik::Sdk::Foundation::kMaxJsonDepth;
    const cfg::PropertyPath path = *cfg::PropertyPath::TryParse("a.b");
    struct Case {
        const char* name;
        int depth;
        bool refused;
    };
    const Case cases[] = {
        {"at the limit with its path", kLimit - 2, false},
        {"one past the limit", kLimit - 1, true},
        {"hostile", 100000, true},
    };
    for (const Case& c : cases) {
        // The deep value is built and moved into the operation out here, so only ApplyTo has to
        // manage with the small stack.
        const cfg::MergePatchOperation operation("id", path, Nested(c.depth));
        Json target = Json::object();
        // The exception is caught inside the callback and only this flag carries the outcome out
        // to the checks below.
        bool refused = false;
        // A phone's worker stack: no walk over the content may recurse with its depth.
        testing_support::RunOnSmallStack([&] {
            try {
                operation.ApplyTo(target);
            } catch (const std::invalid_argument&) {
                refused = true;
            }
        });
        EXPECT_EQ(refused, c.refused) << c.name;
        // Success leaves {"a":{"b":...}}, while a refusal must not leave even the parent "a"
        // behind.
        EXPECT_EQ(target.empty(), c.refused) << c.name;
    }
}

TEST(JsonMergerTest, PathParsing) {
    const std::pair<const char*, const char*> parsed[] = {{"", ""},
                                                          {"Ads", "Ads"},
                                                          {"a.b.c", "a.b.c"},
                                                          {"Ads[0].AdUnitId", "Ads[0].AdUnitId"},
                                                          {"m[1][2]", "m[1][2]"}};
    for (const auto& [text, form] : parsed) {
        const auto path = cfg::PropertyPath::TryParse(text);
        // ASSERT ends the test here, since the next line dereferences the optional.
        ASSERT_TRUE(path.has_value()) << text;
        EXPECT_EQ(path->ToString(), form);
    }
    // These cover empty names around dots, an index with no name before it, an unclosed bracket,
    // an index that is not plain digits, and a name that follows a bracket without a dot.
    for (const char* bad : {".a", "a.", "a..b", "[0]", "a[", "a[x]", "a[-1]", "a[]", "a[1]b"}) {
        EXPECT_FALSE(cfg::PropertyPath::TryParse(bad).has_value()) << bad;
    }
}

} // namespace
