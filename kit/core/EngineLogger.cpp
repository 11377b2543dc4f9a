/*
 * Joins category, message and exception causes into one string and hands it to the engine log
 * function that fits the level. The factory makes a separate logger on every call.
 */
#include "kit/core/EngineLogger.h"

#include "engine/core/Log.h"
#include "kit/core/ExceptionText.h"

namespace Tarvik::Sdk::Logging {

EngineLogger::EngineLogger(std::string category) : category_(std::move(category)) {}

void EngineLogger::Log(LogLevel level, std::string_view message, const std::exception* exception) {
    std::string text = "[" + category_ + "] ";
    text += message;
    if (exception != nullptr) {
        // Causes go on lines below the message: "[Net] Send failed", then the exception's own
        // text.
        text += "\n" + Foundation::ExceptionText(*exception);
    }
    switch (level) {
    case LogLevel::Trace:
    case LogLevel::Info:
        engine::Log::Info(text);
        break;
    case LogLevel::Warning:
        engine::Log::Warning(text);
        break;
    case LogLevel::Error:
        engine::Log::Error(text);
        break;
    }
}

std::shared_ptr<ILogger> EngineLoggerFactory::Create(std::string_view category) {
    return std::make_shared<EngineLogger>(std::string(category));
}

} // namespace Tarvik::Sdk::Logging
