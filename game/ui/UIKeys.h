#pragma once

// Every key the screens write to the key-value store, named once.

namespace game::UIKeys {

/// The level on which the pack offer schedule last ran (int).
inline constexpr const char* LastPackPopupLevel = "LastPackPopupLevel";
/// Index of the pack offer to try first next time (int).
inline constexpr const char* LastPackPopup = "LastPackPopup";
/// 1 when a spent ticket left none and the tickets-ran-out notice is due (int).
inline constexpr const char* TicketWarning = "TicketWarning";

} // namespace game::UIKeys
