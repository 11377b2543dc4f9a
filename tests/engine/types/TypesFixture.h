/*
 * Gives the type tests a component with one declared field for each kind of value they read, and a
 * fixture that prepares the engine to load it. Holder::Declare binds names to members, and
 * TypesTest registers Holder under the name by which data files refer to it.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/Bytes.h"
#include "engine/core/Behaviour.h"
#include "engine/math/AnimationCurve.h"
#include "engine/platform/Application.h"
#include "engine/serialization/Binding.h"
#include "engine/serialization/Types.h"
#include "engine/types/EngineTypes.h"
#include "tests/support/EngineTest.h"

namespace types_fixtures {

/// A game-side component of the test templates: numbers, text, data fields and references.
class Holder : public engine::Behaviour {
public:
    int count = 0;
    std::string label;
    std::vector<std::uint8_t> bytes;
    engine::AnimationCurve curve;
    engine::BindingList onChange;
    engine::Ref<engine::GameObject> self;
    engine::Ref<engine::GameObject> other;
    // Not declared below, so it has no field name; it fills only through Receive, in call order.
    std::vector<float> received;

    void Receive(float value) { received.push_back(value); }

    static void Declare(engine::Declaration<Holder>& d) {
        d.Field("count", &Holder::count);
        d.Field("label", &Holder::label);
        d.Field("bytes", &Holder::bytes);
        d.Field("curve", &Holder::curve);
        d.Field("onChange", &Holder::onChange);
        d.Field("self", &Holder::self);
        d.Field("other", &Holder::other);
        d.Operation("Receive", &Holder::Receive);
    }
};

/// A fresh engine with the engine types and Holder registered, reading tests/engine/types/data.
class TypesTest : public testing_support::EngineTest {
protected:
    // The EngineTest base is constructed before this body runs. Assets are unloaded after the
    // folder changes and before a test loads anything, so nothing loaded from another folder is
    // reused.
    TypesTest() {
        engine::Application::SetPackagedFolder("tests/engine/types/data");
        engine::Assets::UnloadAll();
        engine::RegisterEngineTypes();
        engine::Types::Register<Holder>("Holder");
    }
};

} // namespace types_fixtures
