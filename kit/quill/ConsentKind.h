#pragma once

namespace Tarvik::Sdk::Privacy {

/// The consents the kit asks the player for.
enum class ConsentKind { TermsAndConditions = 0, Tracking = 1, AboveRequiredAge = 2, AdsTailoring = 3 };

/// Where a consent stands.
enum class ConsentStatus { NotDetermined = 0, Denied = 1, Restricted = 2, Granted = 3 };

} // namespace Tarvik::Sdk::Privacy
