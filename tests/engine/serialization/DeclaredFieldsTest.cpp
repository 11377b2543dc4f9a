/*
 * Fills a component from JSON through its declared fields, copies one component to another, and
 * compares the results and the exact log lines. The fixture registers the types, builds a parent
 * and a child object and fills a table of ids. Read then passes JSON text to the engine, which
 * looks up references in that table through the context. Tests set starting values on the shared
 * subject, call Read or the copy function, then inspect subject and log. A bad value is expected
 * to cost one log line and leave the other fields readable.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Behaviour.h"
#include "engine/serialization/Types.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Json;

// The members have no initialisers, so they count from 0: Timer is 0, Day 1 and Forever 2. Reading
// the number 1 as Day depends on this order.
enum class Kind { Timer, Day, Forever };

// A plain struct rather than a component, with its own declaration so that the reader can descend
// into it. A fault inside a list element is then reported with the whole path, such as
// Everything.slots[0].count.
struct Slot {
    std::string name;
    int count = 0;
    std::vector<engine::Vector2Int> cells;
    static void Declare(engine::Declaration<Slot>& d) {
        d.Field("name", &Slot::name);
        d.Field("count", &Slot::count);
        d.Field("cells", &Slot::cells);
    }
};

// Mixes scalars, an enum, engine value types, nested lists and references in one component. The
// initialisers matter: the bad input tests expect kind to remain Timer and target to remain null
// after a refused value.
class Everything : public engine::Behaviour {
public:
    bool flag = false;
    int count = 0;
    float speed = 0.0f;
    double precise = 0.0;
    std::string label;
    Kind kind = Kind::Timer;
    engine::Vector2 v2;
    engine::Vector3 v3;
    engine::Vector4 v4;
    engine::Vector3Int cell;
    engine::Quaternion turn;
    engine::Color tint;
    std::vector<int> numbers;
    std::vector<Slot> slots;
    std::vector<std::vector<float>> grid;
    engine::Ref<engine::GameObject> target;
    engine::Ref<Everything> peer;
    std::vector<engine::Ref<engine::Transform>> path;

    // The string is the key looked for in the JSON and the name printed after "Everything." in log
    // lines, so renaming one changes both the test inputs and the expected messages.
    static void Declare(engine::Declaration<Everything>& d) {
        d.Field("flag", &Everything::flag);
        d.Field("count", &Everything::count);
        d.Field("speed", &Everything::speed);
        d.Field("precise", &Everything::precise);
        d.Field("label", &Everything::label);
        d.Field("kind", &Everything::kind);
        d.Field("v2", &Everything::v2);
        d.Field("v3", &Everything::v3);
        d.Field("v4", &Everything::v4);
        d.Field("cell", &Everything::cell);
        d.Field("turn", &Everything::turn);
        d.Field("tint", &Everything::tint);
        d.Field("numbers", &Everything::numbers);
        d.Field("slots", &Everything::slots);
        d.Field("grid", &Everything::grid);
        d.Field("target", &Everything::target);
        d.Field("peer", &Everything::peer);
        d.Field("path", &Everything::path);
    }
};

/// Resolves local ids from a table; no assets.
class TableContext final : public engine::ReadContext {
public:
    // Maps the number in {"ref": id} to an object. The pointers are borrowed; this class deletes
    // nothing.
    std::map<int, engine::Object*> locals;

protected:
    // Uses find and not operator[], which would insert a null entry for each unknown id. The null
    // result is what leads to the "no object or component with id 9" line.
    engine::Object* FindLocal(int id) override {
        auto found = locals.find(id);
        return found != locals.end() ? found->second : nullptr;
    }
    engine::Object* LoadAsset(const std::string&) override { return nullptr; }
};

class DeclaredFieldsTest : public testing_support::EngineTest {
protected:
    // Runs anew for each test, since GoogleTest builds a fresh fixture every time. Registering the
    // same type under the same name again logs nothing, so the repetition does not disturb tests
    // that expect an empty log.
    DeclaredFieldsTest() {
        engine::Types::Register<Everything>("Everything");
        engine::Enums::Register<Kind>(
            "Kind", {{"Timer", Kind::Timer}, {"Day", Kind::Day}, {"Forever", Kind::Forever}});
        object = engine::GameObject::Create("Holder");
        child = engine::GameObject::Create("Child");
        child->GetTransform().SetParent(&object->GetTransform());
        subject = object->AddComponent<Everything>();
        other = child->AddComponent<Everything>();
        // The file and object path form the "test.json: Holder: " prefix of the expected read
        // errors.
        context.file = "test.json";
        context.objectPath = "Holder";
        // Ids 1, 2 and 4 are objects, while 3 is a component. Object 4 carries no Everything, so
        // it exists but cannot serve the peer field, which separates a wrong type from an unknown
        // id.
        context.locals = {{1, object}, {2, child}, {3, other}, {4, engine::GameObject::Create("Bare")}};
    }

    // Dereferences the description found for the subject's type, so Everything has to be
    // registered before this is called. Fields not named in the text keep the value they had.
    void Read(const char* text) {
        engine::ReadDeclaredFields(*engine::Types::Of(*subject), *subject, Json::parse(text), context);
    }

    TableContext context;
    engine::GameObject* object = nullptr;
    engine::GameObject* child = nullptr;
    Everything* subject = nullptr;
    Everything* other = nullptr;
};

TEST_F(DeclaredFieldsTest, ReadsEveryKindOfField) {
    // Some inputs are short on purpose: tint has three numbers and slot "b" has neither count nor
    // cells. Id 2 appears as an object, as a component and as a transform, so the type of the
    // field decides what it resolves to.
    Read(R"({"flag": true, "count": -4, "speed": 2.5, "precise": 0.1, "label": "crate", "kind": "Forever",
             "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4], "cell": [4, -5, 6], "turn": [0, 90, 0],
             "tint": [1, 0.5, 0], "numbers": [3, 1, 2],
             "slots": [{"name": "a", "count": 2, "cells": [[1, 1]]}, {"name": "b"}],
             "grid": [[1, 2], [], [3]], "target": {"ref": 2}, "peer": {"ref": 2},
             "path": [{"ref": 1}, {"ref": 2}, null]})");

    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(subject->flag);
    EXPECT_EQ(subject->count, -4);
    EXPECT_FLOAT_EQ(subject->speed, 2.5f);
    EXPECT_DOUBLE_EQ(subject->precise, 0.1);
    EXPECT_EQ(subject->label, "crate");
    EXPECT_EQ(subject->kind, Kind::Forever);
    EXPECT_EQ(subject->v2, engine::Vector2(1, 2));
    EXPECT_EQ(subject->v3, engine::Vector3(1, 2, 3));
    EXPECT_EQ(subject->v4, engine::Vector4(1, 2, 3, 4));
    EXPECT_EQ(subject->cell, engine::Vector3Int(4, -5, 6));
    // The three numbers are angles in degrees but the field is a quaternion, so the value is
    // compared after conversion back, within a tolerance.
    EXPECT_NEAR(subject->turn.EulerAngles().y, 90.0f, 1e-3f);
    // Only three channels were given; the missing alpha becomes 1.
    EXPECT_EQ(subject->tint, engine::Color(1, 0.5f, 0, 1));
    EXPECT_EQ(subject->numbers, (std::vector<int>{3, 1, 2}));
    ASSERT_EQ(subject->slots.size(), 2u);
    EXPECT_EQ(subject->slots[0].name, "a");
    EXPECT_EQ(subject->slots[0].count, 2);
    EXPECT_EQ(subject->slots[0].cells, (std::vector<engine::Vector2Int>{{1, 1}}));
    // Slot "b" gave no count, so the initialiser 0 stands.
    EXPECT_EQ(subject->slots[1].count, 0);
    EXPECT_EQ(subject->grid, (std::vector<std::vector<float>>{{1, 2}, {}, {3}}));
    EXPECT_EQ(subject->target.Get(), child);
    // An object id serves a component field: the object's component of that type.
    EXPECT_EQ(subject->peer.Get(), other);
    ASSERT_EQ(subject->path.size(), 3u);
    EXPECT_EQ(subject->path[0].Get(), &object->GetTransform());
    EXPECT_EQ(subject->path[1].Get(), &child->GetTransform());
    EXPECT_EQ(subject->path[2].Get(), nullptr);
}

TEST_F(DeclaredFieldsTest, EnumsReadByNumberToo) {
    Read(R"({"kind": 1})");
    EXPECT_EQ(subject->kind, Kind::Day);
}

// One faulty input: the text of a JSON object with at least one member, and the complete log line
// it must cause.
struct BadField {
    const char* fields;
    const char* line;
};

// Combines the fixture with a parameter, so each case gets its own objects and an unused log.
class BadFieldTest : public DeclaredFieldsTest, public ::testing::WithParamInterface<BadField> {};

TEST_P(BadFieldTest, IsLoggedWithItsPlaceAndSkipped) {
    // Every case also sets "label", which must still be read.
    std::string text = GetParam().fields;
    // Position 1 is just after the opening brace, so {"count": 1.5} becomes {"label": "kept",
    // "count": 1.5}. The inserted comma needs a member after it, so a case of {} would not parse.
    text.insert(1, R"("label": "kept", )");
    // Differs from the initialiser 0, so a refused value that reset the field would be noticed.
    subject->count = 7;
    Read(text.c_str());

    EXPECT_EQ(log.Count(GetParam().line), 1) << (log.Lines().empty() ? "no log" : log.Lines()[0].text);
    // One fault must give one line in total, with no follow-up messages from outer levels.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(subject->label, "kept");
    EXPECT_EQ(subject->count, 7);
    EXPECT_EQ(subject->kind, Kind::Timer);
    EXPECT_EQ(subject->target.Get(), nullptr);
}

// The cases cover wrong types, range, unknown names, list lengths and references. For example,
// 3000000000 is whole but exceeds 2147483647, the largest 32-bit int, and is refused like a
// fraction. The generator yields Case0 to Case10, because test names cannot hold the punctuation
// of the JSON text.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BadFieldTest,
    ::testing::Values(
        BadField{R"({"count": "many"})",
                 R"(test.json: Holder: Everything.count: expected a whole number, got "many")"},
        BadField{R"({"count": 1.5})",
                 "test.json: Holder: Everything.count: expected a whole number, got 1.5"},
        BadField{R"({"count": 3000000000})",
                 "test.json: Holder: Everything.count: expected a whole number, got 3000000000"},
        BadField{R"({"kind": "Weekly"})",
                 "test.json: Holder: Everything.kind: 'Weekly' is not a member of Kind"},
        BadField{R"({"v3": [1, 2]})", "test.json: Holder: Everything.v3: expected [x, y, z], got [1,2]"},
        BadField{R"({"cell": [1, 2.5, 3]})",
                 "test.json: Holder: Everything.cell: expected [x, y, z] of whole numbers, got [1,2.5,3]"},
        BadField{R"({"slots": [{"count": "x"}]})",
                 R"(test.json: Holder: Everything.slots[0].count: expected a whole number, got "x")"},
        BadField{R"({"target": {"ref": 9}})",
                 "test.json: Holder: Everything.target: no object or component with id 9 in this file"},
        BadField{
            R"({"target": 2})",
            R"(test.json: Holder: Everything.target: expected null, {"ref": id} or {"asset": path}, got 2)"},
        BadField{R"({"peer": {"ref": 4}})",
                 R"(test.json: Holder: Everything.peer: the reference {"ref":4} is not of the field's type)"},
        BadField{R"({"sped": 1})", "test.json: Holder: Everything.sped: no such field"}),
    [](const ::testing::TestParamInfo<BadField>& info) { return "Case" + std::to_string(info.index); });

// Values and references differ here. Dropping "two" shortens numbers to {1, 3}, while the
// unresolved id 99 leaves a null at index 0, so that the later path entry stays at index 1.
TEST_F(DeclaredFieldsTest, BadListElementsAreLeftOutButBrokenReferencesKeepTheirPlace) {
    Read(R"({"numbers": [1, "two", 3], "path": [{"ref": 99}, {"ref": 2}]})");
    EXPECT_EQ(subject->numbers, (std::vector<int>{1, 3}));
    // The index in the message is the position in the JSON, not in the shortened result.
    EXPECT_EQ(log.Count(R"(test.json: Holder: Everything.numbers[1]: expected a whole number, got "two")"),
              1);
    ASSERT_EQ(subject->path.size(), 2u);
    EXPECT_EQ(subject->path[0].Get(), nullptr);
    EXPECT_EQ(subject->path[1].Get(), &child->GetTransform());
    EXPECT_EQ(
        log.Count("test.json: Holder: Everything.path[0]: no object or component with id 99 in this file"),
        1);
}

// The copied tree is defined by the mapped pairs alone. References to mapped objects move to the
// copy; others still point at the original, even to a child of the copied object.
TEST_F(DeclaredFieldsTest, CopyRemapsReferencesInsideTheTreeOnly) {
    subject->count = 3;
    subject->slots = {Slot{"a", 1, {{2, 2}}}};
    subject->target = child;
    subject->peer = subject;
    subject->path = {&object->GetTransform(), &child->GetTransform()};
    engine::GameObject* copyObject = engine::GameObject::Create("Copy");
    auto* copy = copyObject->AddComponent<Everything>();

    engine::CopyContext copies;
    // The object, its component and its transform each get a pair, as a reference may point at any
    // of them. Here peer goes through the component pair and path[0] through the transform pair.
    // The child has no pair, so target and path[1] keep it.
    copies.Map(object, copyObject);
    copies.Map(subject, copy);
    copies.Map(&object->GetTransform(), &copyObject->GetTransform());
    engine::CopyDeclaredFields(*engine::Types::Of(*subject), *subject, *copy, copies);

    EXPECT_EQ(copy->count, 3);
    ASSERT_EQ(copy->slots.size(), 1u);
    EXPECT_EQ(copy->slots[0].cells[0], engine::Vector2Int(2, 2));
    EXPECT_EQ(copy->target.Get(), child);
    EXPECT_EQ(copy->peer.Get(), copy);
    ASSERT_EQ(copy->path.size(), 2u);
    EXPECT_EQ(copy->path[0].Get(), &copyObject->GetTransform());
    EXPECT_EQ(copy->path[1].Get(), &child->GetTransform());
}

TEST_F(DeclaredFieldsTest, RegisteringANameTwiceKeepsTheFirst) {
    class Impostor : public engine::Component {
    public:
        static void Declare(engine::Declaration<Impostor>&) {}
    };
    // Repeats the constructor's registration exactly, which must be silent; only a different type
    // under a taken name is reported.
    engine::Types::Register<Everything>("Everything");
    EXPECT_TRUE(log.Lines().empty());
    engine::Types::Register<Impostor>("Everything");
    EXPECT_EQ(log.Count("Type name 'Everything' is already registered for another type"), 1);
    EXPECT_EQ(engine::Types::Find("Everything")->type, std::type_index(typeid(Everything)));
}

} // namespace
