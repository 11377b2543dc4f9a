/*
 * Registers the scene tests' sample types by name and gives each test built on SceneTest the same
 * start: the packaged data folder, an empty asset cache and known types.
 */
#include "tests/engine/scene/Fixtures.h"

#include "engine/assets/Assets.h"
#include "engine/platform/Application.h"

namespace scene_fixtures {

void Crate::Awake() {
    hpAtAwake = hp;
    lidAtAwake = lid.Get() != nullptr;
}

// hpAtAwake and lidAtAwake are not declared, so loading and copying leave them to Awake.
void Crate::Declare(engine::Declaration<Crate>& d) {
    d.Field("hp", &Crate::hp);
    d.Field("tint", &Crate::tint);
    d.Field("kind", &Crate::kind);
    d.Field("slots", &Crate::slots);
    d.Field("self", &Crate::self);
    d.Field("lid", &Crate::lid);
    d.Field("owner", &Crate::owner);
    d.Field("wallet", &Crate::wallet);
    d.Field("onOpen", &Crate::onOpen);
}

void RegisterTypes() {
    engine::Types::Register<Wallet>("Wallet");
    engine::Types::Register<Crate>("Crate");
    engine::Types::Register<Lid>("Lid");
    engine::Types::Register<Keeper>("Keeper");
    engine::Enums::Register<CrateKind>("CrateKind", {{"Wood", CrateKind::Wood}, {"Steel", CrateKind::Steel}});
}

SceneTest::SceneTest() {
    engine::Application::SetPackagedFolder("tests/engine/scene/data");
    // The cache is shared by the whole process, so assets loaded or changed by an earlier test go
    // first.
    engine::Assets::UnloadAll();
    RegisterTypes();
}

} // namespace scene_fixtures
