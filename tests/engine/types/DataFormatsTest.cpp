/*
 * Checks how fields written as JSON turn into bytes, curves and callback bindings, and how the
 * physics settings file fills the layer table. The field tests wrap a snippet of JSON in a
 * template of one object, instantiate it and read the resulting component. Bad input is expected
 * to leave the field empty and to log one exact line naming the template, the object and the
 * field. The settings test works on the engine's global layer state instead.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/Template.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/scene/Instantiate.h"
#include "tests/engine/types/TypesFixture.h"

namespace types_fixtures {
namespace {

using engine::Json;

class DataFormatsTest : public TypesTest {
protected:
    /// A holder made from a one-object template (with id 1) with the given fields.
    Holder* Make(const char* fields) {
        const Json component{{"type", "Holder"}, {"fields", Json::parse(fields)}};
        // The path and the object name given here are the start of the expected log lines, and id
        // 1 is what {"ref": 1} in a snippet points to.
        const engine::Template made(
            "templates/Data", Json{{"name", "Data"}, {"id", 1}, {"components", Json::array({component})}});
        engine::GameObject* object = engine::Instantiate(made);
        return object != nullptr ? object->GetComponent<Holder>() : nullptr;
    }
};

TEST_F(DataFormatsTest, ByteArraysAreBase64OrASideFile) {
    const std::vector<std::uint8_t> level = {0, 1, 2, 250, 255};
    struct Case {
        const char* fields;
        std::vector<std::uint8_t> bytes;
        const char* line;
    };
    // A null line means that the log must stay empty. The first two texts differ only in their
    // padding, and both are accepted. "AAECA" fails because a fifth character leaves 6 bits over,
    // too few for a byte.
    const Case cases[] = {
        {R"({"bytes": "AAEC+v8="})", level, nullptr},
        {R"({"bytes": "AAEC+v8"})", level, nullptr},
        {R"({"bytes": ""})", {}, nullptr},
        {R"({"bytes": {"file": "bytes/Level.bin"}})", level, nullptr},
        {R"({"bytes": "AA*C"})", {}, "templates/Data.json: Data: Holder.bytes: the text is not Base64"},
        {R"({"bytes": "AAECA"})", {}, "templates/Data.json: Data: Holder.bytes: the text is not Base64"},
        {R"({"bytes": {"file": "bytes/Nowhere.bin"}})",
         {},
         "templates/Data.json: Data: Holder.bytes: side file 'bytes/Nowhere.bin' could not be read"},
        {R"({"bytes": [1, 2]})",
         {},
         "templates/Data.json: Data: Holder.bytes: expected Base64 text or {\"file\": path}, got [1,2]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // Without this, lines from an earlier case would spoil the counts below.
        log.Clear();
        Holder* holder = Make(c.fields);
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->bytes, c.bytes);
        if (c.line != nullptr) {
            EXPECT_EQ(log.Count(c.line), 1);
        } else {
            EXPECT_EQ(log.Lines().size(), 0u);
        }
    }
}

TEST_F(DataFormatsTest, CurvesAreListsOfKeys) {
    Holder* holder = Make(R"({"curve": [[1, 10], [0, 0, 0, 20], [2, 10, 0, 0]]})");
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->curve.Length(), 3);
    // Put in time order; the tangents given shape the first span.
    EXPECT_EQ(holder->curve.Keys()[0].time, 0.0f);
    EXPECT_EQ(holder->curve.Keys()[0].outTangent, 20.0f);
    // The value stays at 10 between two keys of 10 only if the key written with two numbers leaves
    // with a flat tangent.
    EXPECT_FLOAT_EQ(holder->curve.Evaluate(1.5f), 10.0f);
    // The out tangent of 20 lifts the middle of the span to 5 + 20 / 8 = 7.5; flat tangents would
    // give 5.
    EXPECT_GT(holder->curve.Evaluate(0.5f), 5.0f);

    log.Clear();
    holder = Make(R"({"curve": [[0, 1], [1]]})");
    // One bad key discards the whole list, including the valid key before it.
    EXPECT_EQ(holder->curve.Length(), 0);
    EXPECT_EQ(log.Count("templates/Data.json: Data: Holder.curve: expected a list of keys [time, value] or "
                        "[time, value, inTangent, outTangent], got [1]"),
              1);
}

TEST_F(DataFormatsTest, ABindingListRaisedWithAValuePassesItWhereNoArgumentIsGiven) {
    Holder* holder = Make(R"({"onChange": [{"target": {"ref": 1}, "operation": "Receive"},
                                           {"target": {"ref": 1}, "operation": "Receive", "argument": 7}]})");
    ASSERT_NE(holder, nullptr);
    // The raised value goes to the first binding, while the second keeps its own 7. Raised without
    // a value, the first receives 0.
    holder->onChange.Invoke(engine::Argument(2.5f));
    holder->onChange.Invoke();
    EXPECT_EQ(holder->received, (std::vector<float>{2.5f, 7.0f, 0.0f, 7.0f}));
}

TEST_F(DataFormatsTest, PhysicsSettingsNameLayersAndIgnorePairs) {
    // Applying succeeds even though four entries of the file are rejected below; the valid ones
    // still take effect.
    EXPECT_TRUE(engine::PhysicsSettings::Apply());
    EXPECT_EQ(engine::LayerMask::NameToLayer("Player"), 8);
    EXPECT_EQ(engine::LayerMask::LayerToName(19), "Loose");
    EXPECT_EQ(engine::LayerMask::NameToLayer("Default"), 0);
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(19, 9));
    // An ignored pair holds in both orders, and a layer can also be paired with itself.
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(9, 19));
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(19, 19));
    EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(9, 9));
    EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(8, 9));
    const char* lines[] = {
        "settings/Physics.json: layers: '40': expected a layer number 0 to 31 and a name",
        "settings/Physics.json: layers: 'x': expected a layer number 0 to 31 and a name",
        "settings/Physics.json: ignoredPairs: [\"Player\",\"Nowhere\"] is not a pair of known layers",
        "settings/Physics.json: ignoredPairs: [1] is not a pair of known layers",
    };
    for (const char* line : lines) {
        EXPECT_EQ(log.Count(line), 1) << line;
    }
    // Only a missing file makes it return false.
    EXPECT_FALSE(engine::PhysicsSettings::Apply("settings/Nowhere"));
    EXPECT_EQ(log.Count("settings/Nowhere.json: file not found"), 1);
}

} // namespace
} // namespace types_fixtures
