#include "kit/core/ExceptionText.h"

namespace Tarvik::Sdk::Foundation {

std::string ExceptionText(const std::exception& exception) {
    std::string text = exception.what();
    try {
        std::rethrow_if_nested(exception);
    } catch (...) {
        text += "\n ---> " + ExceptionText(std::current_exception());
    }
    return text;
}

std::string ExceptionText(const std::exception_ptr& exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        return ExceptionText(e);
    } catch (...) {
        return "unknown exception";
    }
}

} // namespace Tarvik::Sdk::Foundation
