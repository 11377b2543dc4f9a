#include "game/control/DVR.h"

#include "game/control/KitEntry.h"

namespace game {

int DVR::RV_COOLDOWN() {
    return KitEntry::GetInt("I_RV_COOLDOWN", 100);
}

int DVR::IS_INTERVAL() {
    return KitEntry::GetInt("I_IS_INTERVAL", 90);
}

int DVR::BREAK_SPEED_CONFIG() {
    return KitEntry::GetInt("I_BREAK_SPEED_CONFIG", 0);
}

int DVR::LEVEL_ORDER() {
    return KitEntry::GetInt("I_LEVEL_ORDER", 0);
}

double DVR::RV_LOADING() {
    return KitEntry::GetDouble("F_RV_LOADING", 2.0);
}

int DVR::BANNER_PRESENCE() {
    return KitEntry::GetInt("I_BANNER_PRESENCE", 1);
}

double DVR::FIRST_IS_DELAY() {
    return KitEntry::GetDouble("F_FIRST_IS_DELAY", 120.0);
}

int DVR::FIRST_IS() {
    return KitEntry::GetInt("I_FIRST_IS", 1);
}

int DVR::META_INTRODUCTION() {
    return KitEntry::GetInt("I_META_INTRODUCTION", 2);
}

} // namespace game
