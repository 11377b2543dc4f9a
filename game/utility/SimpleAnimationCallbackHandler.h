#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Binding.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// Targets for the animation events of the object's animations: seven editor-bound event lists, the
/// end of the object (with its companions) and the object's animator parameters.
class SimpleAnimationCallbackHandler : public engine::Behaviour {
public:
    /// Objects destroyed or switched off together with this one.
    std::vector<engine::Ref<engine::GameObject>> additionalCallbackObjects;
    /// The lists that Trigger0 to Trigger6 invoke.
    engine::BindingList TriggerEvent0;
    engine::BindingList TriggerEvent1;
    engine::BindingList TriggerEvent2;
    engine::BindingList TriggerEvent3;
    engine::BindingList TriggerEvent4;
    engine::BindingList TriggerEvent5;
    engine::BindingList TriggerEvent6;

    /// Invoke TriggerEvent0 to TriggerEvent6.
    void Trigger0() { TriggerEvent0.Invoke(); }
    void Trigger1() { TriggerEvent1.Invoke(); }
    void Trigger2() { TriggerEvent2.Invoke(); }
    void Trigger3() { TriggerEvent3.Invoke(); }
    void Trigger4() { TriggerEvent4.Invoke(); }
    void Trigger5() { TriggerEvent5.Invoke(); }
    void Trigger6() { TriggerEvent6.Invoke(); }
    /// Destroys the companions, then its own object.
    void Destroy();
    /// Switches the companions off, then its own object.
    void Deactivate();
    /// Does nothing.
    void PlayAudio(std::string) {}
    /// Sets a trigger of the object's animator.
    void SetTrigger(std::string trigger);
    /// Sets a bool of the object's animator to true.
    void SetBoolTrue(std::string boolString);
    /// Sets a bool of the object's animator to false.
    void SetBoolFalse(std::string boolString);

    static void Declare(engine::Declaration<SimpleAnimationCallbackHandler>& d);

private:
    void SetBool(const std::string& name, bool value);
};

} // namespace game
