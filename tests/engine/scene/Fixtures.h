/*
 * Sample components and assets that the scene tests load, copy and inspect. The serialized types
 * list their fields in a static Declare, and Lid also declares an operation that a Crate's binding
 * list can call. Crate and Lid point at each other, which gives the tests references to follow in
 * both directions, and Crate records in Awake what it saw at that moment.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/assets/ScriptableObject.h"
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/serialization/Binding.h"
#include "engine/serialization/Types.h"
#include "tests/support/EngineTest.h"

namespace scene_fixtures {

enum class CrateKind { Wood, Steel };

/// A data asset with runtime state.
class Wallet : public engine::ScriptableObject {
public:
    std::string key;
    float amount = 0.0f;
    static void Declare(engine::Declaration<Wallet>& d) {
        d.Field("key", &Wallet::key);
        d.Field("amount", &Wallet::amount);
    }
};

// A plain struct, neither component nor asset: it has a Declare, but RegisterTypes gives it no
// name, and it is reached through Crate's slots.
struct Slot {
    std::string name;
    std::vector<int> items;
    static void Declare(engine::Declaration<Slot>& d) {
        d.Field("name", &Slot::name);
        d.Field("items", &Slot::items);
    }
};

class Lid;

class Crate : public engine::Behaviour {
public:
    int hp = 0;
    engine::Color tint;
    CrateKind kind = CrateKind::Wood;
    std::vector<Slot> slots;
    engine::Ref<engine::GameObject> self;
    engine::Ref<Lid> lid;
    engine::Ref<engine::GameObject> owner;
    engine::Ref<Wallet> wallet;
    engine::BindingList onOpen;
    // Stays -1 until Awake has run, so a test can tell a waiting crate from one that woke with hp
    // 0.
    int hpAtAwake = -1;
    bool lidAtAwake = false;

    void Awake() override;
    static void Declare(engine::Declaration<Crate>& d);
};

class Lid : public engine::Behaviour {
public:
    bool open = false;
    engine::Ref<Crate> crate;
    void Open(bool value) { open = value; }
    static void Declare(engine::Declaration<Lid>& d) {
        d.Field("open", &Lid::open);
        d.Field("crate", &Lid::crate);
        d.Operation("Open", &Lid::Open);
    }
};

/// Holds references out of its scene: a template, a data asset, an object.
class Keeper : public engine::Behaviour {
public:
    engine::Ref<engine::Template> prefab;
    engine::Ref<Wallet> wallet;
    engine::Ref<Crate> crate;
    static void Declare(engine::Declaration<Keeper>& d) {
        d.Field("prefab", &Keeper::prefab);
        d.Field("wallet", &Keeper::wallet);
        d.Field("crate", &Keeper::crate);
    }
};

/// Registers the fixture types once.
void RegisterTypes();

/// A fresh engine reading the packaged files from tests/engine/scene/data, with no asset cached.
class SceneTest : public testing_support::EngineTest {
protected:
    SceneTest();
};

} // namespace scene_fixtures
