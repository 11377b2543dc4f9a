/*
 * Hands out loggers from one process-wide factory that can be swapped at run time, with a mutex
 * guarding the pointer to it.
 */
#include "kit/core/LoggerFactory.h"

#include <mutex>

#include "kit/core/EngineLogger.h"

namespace Tarvik::Sdk::Logging {

namespace {

struct FactoryState {
    std::mutex mutex;
    std::shared_ptr<ILoggerFactory> factory = std::make_shared<EngineLoggerFactory>();
};

FactoryState& State() {
    static FactoryState state;
    return state;
}

} // namespace

std::shared_ptr<ILogger> LoggerFactory::Create(std::string_view category) {
    // Instance has released the lock by now, so a factory's Create may itself call back into this
    // class without deadlocking.
    return Instance()->Create(category);
}

std::shared_ptr<ILoggerFactory> LoggerFactory::Instance() {
    FactoryState& state = State();
    std::lock_guard lock(state.mutex);
    return state.factory;
}

void LoggerFactory::SetInstance(std::shared_ptr<ILoggerFactory> factory) {
    FactoryState& state = State();
    std::lock_guard lock(state.mutex);
    // State never holds null, which is why Create can call through the result of Instance
    // unchecked.
    state.factory = factory ? std::move(factory) : std::make_shared<EngineLoggerFactory>();
}

} // namespace Tarvik::Sdk::Logging
