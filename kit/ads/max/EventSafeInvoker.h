#pragma once

#include <exception>
#include <functional>

#include "engine/core/Event.h"
#include "kit/core/ILogger.h"

namespace Tarvik::Sdk::MediationMax {

/// Raises provider events so that a failing handler never reaches the raising code: the exception is
/// logged and the handlers after it are skipped for that raise.
class EventSafeInvoker {
public:
    /// Calls the handlers without arguments.
    static void SafeInvoke(engine::Event<>& handlers, Logging::ILogger& logger) {
        Run([&] { handlers.Invoke(); }, handlers.Count(), logger);
    }
    /// Calls the handlers with one argument.
    template <typename T>
    static void SafeInvoke(engine::Event<const T&>& handlers, const T& argument, Logging::ILogger& logger) {
        Run([&] { handlers.Invoke(argument); }, handlers.Count(), logger);
    }
    /// Calls the handlers with two arguments.
    template <typename T1, typename T2>
    static void SafeInvoke(engine::Event<const T1&, const T2&>& handlers, const T1& first, const T2& second,
                           Logging::ILogger& logger) {
        Run([&] { handlers.Invoke(first, second); }, handlers.Count(), logger);
    }

private:
    static void Run(const std::function<void()>& call, std::size_t handlerCount, Logging::ILogger& logger) {
        if (handlerCount == 0) {
            return;
        }
        try {
            call();
        } catch (const std::exception& error) {
            logger.LogError("An event handler threw", error);
        } catch (...) {
            logger.LogError("An event handler threw an unknown exception");
        }
    }
};

} // namespace Tarvik::Sdk::MediationMax
