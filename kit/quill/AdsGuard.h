#pragma once

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "kit/core/ExceptionText.h"

namespace TarvikGames {

/// Calls into an advertising back end or a listener; an exception is logged with what was being done
/// and answers false.
template <typename Call>
bool GuardAdsCall(const std::string& what, Call&& call) {
    try {
        call();
        return true;
    } catch (const std::exception& error) {
        engine::Log::Error(what + " failed: " + Tarvik::Sdk::Foundation::ExceptionText(error));
    } catch (...) {
        engine::Log::Error(what + " failed with an unknown exception");
    }
    return false;
}

} // namespace TarvikGames
