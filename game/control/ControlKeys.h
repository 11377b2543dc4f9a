#pragma once

// Every key the game core writes to the key-value store, named once. Keys that are built from a prefix
// end in "_" and take the asset's own id.

namespace game::ControlKeys {

/// The current level, 0-based (int).
inline constexpr const char* LevelOnCurrent = "LevelOnCurrent";
/// The level whose start was last reported (int).
inline constexpr const char* StartLevelOn = "StartLevelOn";
/// Total seconds played (float).
inline constexpr const char* Playtime = "Playtime";
/// Seconds played in the main mode (float).
inline constexpr const char* PlaytimeRegular = "PlaytimeRegular";
/// Seconds played in the construction scene (float).
inline constexpr const char* PlaytimeConstructionNew = "PlaytimeConstructionNew";
/// 1 once the free magnet was used (int).
inline constexpr const char* MagnetFree = "MagnetFree";
/// Rewarded videos watched (int).
inline constexpr const char* NumRV = "NumRV";
/// 1 once a no-ads offer was granted (int).
inline constexpr const char* NoAds = "NoAds";
/// Process starts before this one (int).
inline constexpr const char* SessionNumber = "SessionNumber";
/// 1 once the first interstitial ever reached the end of its countdown (int).
inline constexpr const char* ShownIS = "ShownIS";
/// Interstitials closed outside the construction scene (int).
inline constexpr const char* NumShownIS = "NumShownIS";
/// 1 once the review was requested (int).
inline constexpr const char* AskedForRating = "AskedForRating";
/// 1 once the first-level tutorial was completed (int).
inline constexpr const char* TutorialCompleted = "TutorialCompleted";
/// The first-level tutorial's step, written at every step change (int).
inline constexpr const char* TutorialStep = "TutorialStep";
/// 1 once the trailer cart was taken (int).
inline constexpr const char* CartTutorialCompleted = "CartTutorialCompleted";
/// The chosen bonus task of the level (string, level-scoped).
inline constexpr const char* CurrentTask = "CurrentTask";
/// The gem buildings of the level (level-scoped).
inline constexpr const char* GemBLDGS = "GemBLDGS";
/// Vehicles taken on the level (level-scoped).
inline constexpr const char* NumVehicleTakenOnLevel = "NumVehicleTakenOnLevel";
/// Roster index of the current vehicle (int).
inline constexpr const char* VehicleOn = "VehicleOn";
/// Power levels granted by rewarded videos during the level (int).
inline constexpr const char* AdditionalPowerAdded = "AdditionalPowerAdded";
/// Power levels granted by rewarded videos in levels won so far; added to every structure's level (int).
inline constexpr const char* LockedAdditionalPower = "LockedAdditionalPower";
/// The power level the level's wrench adjustment started from (int).
inline constexpr const char* LevelAdder = "LevelAdder";
/// The claimed items of a level scene, comma-joined item numbers (string, level-scoped).
inline constexpr const char* SaveString = "SaveString";
/// The last reported destruction mark of a level, + level number (float).
inline constexpr const char* Building_Percent_ = "Building_Percent_";
/// The last reported wrench progress of a level, + level number (float).
inline constexpr const char* Wrench_Percent_ = "Wrench_Percent_";
/// Blueprints collected, ever (int; never read).
inline constexpr const char* NumBPCollectedNew = "NumBPCollectedNew";
/// The wrench adjustment's power cost table: whole numbers joined by "," (string).
inline constexpr const char* WrenchCost = "WrenchCost";
/// 1 once the notification permission was requested (int).
inline constexpr const char* HasAskedNotif = "HasAskedNotif";
/// Id of the test notification, -1 for none (int).
inline constexpr const char* NotifIDTEST = "NotifIDTEST";
/// Ids of the pending daily-reward reminders, joined by "," (string).
inline constexpr const char* DailyReminderIds = "DailyReminderIds";

/// Sound-effects switch: 1 on, 0 off, missing on (int).
inline constexpr const char* VolumeEnabled = "VolumeEnabled";
/// Music switch: 1 on, 0 off, missing on (int).
inline constexpr const char* MusicEnabled = "MusicEnabled";
/// Movement switch: 1 on, 0 off, missing on (int).
inline constexpr const char* MovementEnabled = "MovementEnabled";
/// Haptics switch: 1 on, 0 off, missing on (int).
inline constexpr const char* HapticEnabled = "HapticEnabled";

/// + a timed powerup's display id: its end in total play seconds (float).
inline constexpr const char* PowerupEndTimePrefix = "EndTime_";
/// + a day powerup's display id: 1 while it is in force (int).
inline constexpr const char* PowerupDayPrefix = "Day_";
/// + a permanent powerup's display id: 1 once it is owned (int).
inline constexpr const char* PowerupForeverPrefix = "Forever_";
/// + a skin's tag: 1 once it is unlocked (int).
inline constexpr const char* SkinPrefix = "Skin_";

/// + a timer's tag: its end date (string, date text); the timer's other keys add a suffix to it.
inline constexpr const char* TimerEndDatePrefix = "LastConfirmedDateTime_";
/// Suffix of a timer's length in seconds (int).
inline constexpr const char* TimerTotalSuffix = "_Total";
/// Suffix of a timer's skipped time (string, invariant time-span text).
inline constexpr const char* TimerSubtractedSuffix = "_Subtracted";
/// Suffix of a timer's speed-up fraction (string, float text).
inline constexpr const char* TimerSpeedUpSuffix = "_SpeedUp";
/// Suffix of a timer's last payout (string, date text).
inline constexpr const char* TimerLastPayoutSuffix = "_LastPayout";
/// + a slot number: a registered timer's record (string, JSON) or "DELETED".
inline constexpr const char* TimerSlotPrefix = "MetaSave_";
/// Daily rewards claimed so far (int).
inline constexpr const char* DailyRewardOn = "DailyRewardOn";
/// Owned blueprints as positions in the list of all blueprints, joined by "," (string).
inline constexpr const char* OwnedBPNew = "OwnedBPNew";

} // namespace game::ControlKeys
