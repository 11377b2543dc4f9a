/*
 * Gives typed access to tunable values, pairing each key with the default passed to the lookup;
 * nothing is cached here, so a value may differ between two calls.
 */
#include "game/control/DVR.h"

#include "kit/quill/DynamicVariable.h"

namespace game {

int DVR::RV_COOLDOWN() {
    return TarvikGames::Mirrox::DynamicVariable<int>::Get("I_RV_COOLDOWN", 100);
}

int DVR::IS_INTERVAL() {
    return TarvikGames::Mirrox::DynamicVariable<int>::Get("I_IS_INTERVAL", 90);
}

int DVR::BREAK_SPEED_CONFIG() {
    return TarvikGames::Mirrox::DynamicVariable<int>::Get("I_BREAK_SPEED_CONFIG", 0);
}

int DVR::LEVEL_ORDER() {
    return TarvikGames::Mirrox::DynamicVariable<int>::Get("I_LEVEL_ORDER", 0);
}

double DVR::RV_LOADING() {
    // Keys starting with "F_" are read as double and those starting with "I_" as int; the template
    // argument and default must follow suit.
    return TarvikGames::Mirrox::DynamicVariable<double>::Get("F_RV_LOADING", 2.0);
}

int DVR::BANNER_PRESENCE() {
    return TarvikGames::Mirrox::DynamicVariable<int>::Get("I_BANNER_PRESENCE", 1);
}

double DVR::FIRST_IS_DELAY() {
    return TarvikGames::Mirrox::DynamicVariable<double>::Get("F_FIRST_IS_DELAY", 120.0);
}

int DVR::FIRST_IS() {
    return TarvikGames::Mirrox::DynamicVariable<int>::Get("I_FIRST_IS", 1);
}

int DVR::META_INTRODUCTION() {
    return TarvikGames::Mirrox::DynamicVariable<int>::Get("I_META_INTRODUCTION", 2);
}

} // namespace game
