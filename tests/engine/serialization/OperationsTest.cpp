/*
 * Calls component methods by name with a loosely typed argument, directly, through a whole object,
 * or from a stored binding list. The test components append a line to one shared list, so the
 * tests can compare which methods ran, in what order and with which converted value. Failures
 * leave that list untouched and are checked through the log and the returned bool. The fixture
 * empties the list before each test.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/serialization/Binding.h"
#include "engine/serialization/Operations.h"
#include "engine/serialization/Types.h"
#include "tests/support/EngineTest.h"

namespace {

// Lives at namespace level and so outlasts each fixture; without the clear in the constructor,
// entries from one test would show up in the next.
std::vector<std::string> calls;

class Receiver : public engine::Behaviour {
public:
    // Includes the object's name, which tells apart receivers on different objects.
    void Ping() { calls.push_back(Name() + ".Ping"); }
    void SetFlag(bool value) { calls.push_back(std::string("SetFlag ") + (value ? "true" : "false")); }
    void SetCount(int value) { calls.push_back("SetCount " + std::to_string(value)); }
    void SetSpeed(float value) { calls.push_back("SetSpeed " + std::to_string(value)); }
    void SetLabel(const std::string& value) { calls.push_back("SetLabel '" + value + "'"); }
    void Take(engine::GameObject* object) { calls.push_back("Take " + (object ? object->Name() : "null")); }
    // Throws before recording anything, so the call shows up only as a logged failure.
    void Boom() { throw std::runtime_error("boom"); }

    static void Declare(engine::Declaration<Receiver>& d) {
        d.Operation("Ping", &Receiver::Ping);
        d.Operation("SetFlag", &Receiver::SetFlag);
        d.Operation("SetCount", &Receiver::SetCount);
        d.Operation("SetSpeed", &Receiver::SetSpeed);
        d.Operation("SetLabel", &Receiver::SetLabel);
        d.Operation("Take", &Receiver::Take);
        d.Operation("Boom", &Receiver::Boom);
    }
};

/// An interface first, so that the receiver part sits at an offset inside the object.
class Marker {
public:
    virtual ~Marker() = default;
    int padding = 0;
};

// With Marker as first base, a Derived pointer and its Receiver part have different addresses.
// Calling an inherited method with the unadjusted pointer would work on the wrong memory.
class Derived : public Marker, public Receiver {
public:
    void Extra() { calls.push_back("Extra"); }
    static void Declare(engine::Declaration<Derived>& d) {
        // Takes over the operations declared by Receiver, so Derived only has to name its own.
        d.Inherit<Receiver>();
        d.Operation("Extra", &Derived::Extra);
    }
};

// Left out of the registration in the fixture, so no operations can be found for it.
class Unregistered : public engine::Component {};

class OperationsTest : public testing_support::EngineTest {
protected:
    OperationsTest() {
        calls.clear();
        engine::Types::Register<Receiver>("Receiver");
        engine::Types::Register<Derived>("Derived");
        object = engine::GameObject::Create("Box");
        receiver = object->AddComponent<Receiver>();
    }
    engine::GameObject* object = nullptr;
    Receiver* receiver = nullptr;
};

// An argument of {} means that none is given.
struct CallCase {
    const char* operation;
    engine::Argument argument;
    bool result;
    const char* call; // what the operation recorded, or the log line when it failed
};

class CallOperationTest : public OperationsTest, public ::testing::WithParamInterface<CallCase> {};

TEST_P(CallOperationTest, FitsTheArgumentToTheParameter) {
    const CallCase& c = GetParam();
    EXPECT_EQ(engine::CallOperation(*receiver, c.operation, c.argument), c.result);
    if (c.result) {
        // Compares the whole list, so a second call or a stray entry fails too.
        EXPECT_EQ(calls, std::vector<std::string>{c.call});
        EXPECT_TRUE(log.Lines().empty());
    } else {
        EXPECT_TRUE(calls.empty());
        EXPECT_EQ(log.Count(c.call), 1) << (log.Lines().empty() ? "no log" : log.Lines()[0].text);
    }
}

// A missing argument becomes 0 or null, and a surplus one is ignored, as with Ping and 5. The int
// 2 widens to float and is recorded as 2.000000, since std::to_string prints six decimals, but
// 1.5f is not narrowed to int.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CallOperationTest,
    ::testing::Values(
        CallCase{"Ping", {}, true, "Box.Ping"}, CallCase{"Ping", 5, true, "Box.Ping"},
        CallCase{"SetFlag", true, true, "SetFlag true"}, CallCase{"SetCount", 7, true, "SetCount 7"},
        CallCase{"SetCount", {}, true, "SetCount 0"}, CallCase{"SetSpeed", 2, true, "SetSpeed 2.000000"},
        CallCase{"SetSpeed", 0.5f, true, "SetSpeed 0.500000"},
        CallCase{"SetLabel", std::string("hi"), true, "SetLabel 'hi'"},
        CallCase{"Take", {}, true, "Take null"},
        CallCase{"SetCount", 1.5f, false, "Operation 'Receiver.SetCount' on 'Box' takes int, not float"},
        CallCase{"SetLabel", 3, false, "Operation 'Receiver.SetLabel' on 'Box' takes string, not int"},
        CallCase{"Missing", {}, false, "'Box' has no operation 'Missing' on 'Receiver'"},
        CallCase{"Boom", {}, false, "boom"}),
    [](const ::testing::TestParamInfo<CallCase>& info) {
        // Several cases share an operation and test names must be unique, so the index is added,
        // giving names such as Ping_0 and Ping_1.
        return std::string(info.param.operation) + "_" + std::to_string(info.index);
    });

TEST_F(OperationsTest, ObjectArgumentsMustBeOfTheParameterType) {
    engine::GameObject* other = engine::GameObject::Create("Other");
    EXPECT_TRUE(engine::CallOperation(*receiver, "Take", engine::Ref<engine::Object>(other)));
    // The receiver is an engine object but not a GameObject, so the call is refused before Take
    // runs.
    EXPECT_FALSE(engine::CallOperation(*receiver, "Take", engine::Ref<engine::Object>(receiver)));
    EXPECT_EQ(calls, std::vector<std::string>{"Take Other"});
    EXPECT_EQ(log.Count("Operation 'Receiver.Take' on 'Box' got an object of the wrong type"), 1);
}

TEST_F(OperationsTest, InheritedOperationsReachTheBasePart) {
    auto* derived = engine::GameObject::Create("Sub")->AddComponent<Derived>();
    EXPECT_TRUE(engine::CallOperation(*derived, "SetCount", 4));
    EXPECT_TRUE(engine::CallOperation(*derived, "Ping"));
    EXPECT_TRUE(engine::CallOperation(*derived, "Extra"));
    EXPECT_EQ(calls, (std::vector<std::string>{"SetCount 4", "Sub.Ping", "Extra"}));
}

TEST_F(OperationsTest, UnregisteredComponentsHaveNoOperations) {
    auto* plain = object->AddComponent<Unregistered>();
    EXPECT_FALSE(engine::CallOperation(*plain, "Ping"));
    EXPECT_EQ(log.Count("'Box' has no operation 'Ping' on an unregistered component type"), 1);
}

// The object holds Receiver, Unregistered and Derived, and Ping reaches the first and last. The
// component without the operation is passed over silently, where a direct call to it would log an
// error. Only when nobody takes the name is it a failure.
TEST_F(OperationsTest, SendReachesEveryComponentThatDeclaresIt) {
    object->AddComponent<Unregistered>();
    object->AddComponent<Derived>();
    EXPECT_TRUE(engine::SendOperation(*object, "Ping"));
    EXPECT_EQ(calls, (std::vector<std::string>{"Box.Ping", "Box.Ping"}));
    EXPECT_TRUE(log.Lines().empty());

    EXPECT_FALSE(engine::SendOperation(*object, "Nope"));
    EXPECT_EQ(log.Count("Operation 'Nope' has no receiver on 'Box'"), 1);
}

TEST_F(OperationsTest, BindingsRunInOrderAndAFailureDoesNotStopTheRest) {
    engine::GameObject* other = engine::GameObject::Create("Other");
    other->AddComponent<Receiver>();
    engine::GameObject* gone = engine::GameObject::Create("Gone");
    engine::BindingList list;
    list.Add({receiver, "SetCount", 1});
    list.Add({gone, "Ping", {}});
    list.Add({receiver, "Boom", {}});
    list.Add({other, "Ping", {}});
    list.Add({receiver, "SetLabel", std::string("last")});
    // Destroyed after the binding was added and before the list runs, so Invoke meets a target
    // that has gone.
    engine::Object::DestroyImmediate(gone);

    list.Invoke();

    // Three of the five bindings leave an entry, in the order they were added; the missing target
    // and the exception each cost only their own step.
    EXPECT_EQ(calls, (std::vector<std::string>{"SetCount 1", "Other.Ping", "SetLabel 'last'"}));
    EXPECT_EQ(log.Count("The target of the binding 'Ping' is missing"), 1);
    EXPECT_EQ(log.Count("boom"), 1);
}

} // namespace
