#pragma once

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "kit/quill/ConsentKind.h"

namespace Tarvik::Sdk::Privacy {

/// Asks the player for one kind of consent and remembers the answer. Main thread.
class IConsentProvider {
public:
    virtual ~IConsentProvider() = default;
    /// The consent it handles.
    virtual ConsentKind Kind() const = 0;
    /// False when the consent does not apply where the player is.
    virtual bool IsApplicable() const = 0;
    /// The player's answer so far.
    virtual ConsentStatus Status() const = 0;
    /// Asks the player when the answer is still open; ends once it is known or put off.
    virtual engine::Task<> RequestConsent() = 0;
    /// Raised after every change of Status or IsApplicable.
    virtual engine::Event<>& StatusChanged() = 0;
};

} // namespace Tarvik::Sdk::Privacy
