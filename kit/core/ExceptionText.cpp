/*
 * Turns exceptions and outside text into strings fit for logs. The two ExceptionText overloads
 * call each other to walk a chain of nested causes, one level per round, while ShortErrorText
 * relies on Utf8SequenceLength to cut and clean text without splitting a character.
 */
#include "kit/core/ExceptionText.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace Tarvik::Sdk::Foundation {

namespace {

// The length of the well-formed UTF-8 sequence at the offset, 0 when it is not one (overlong forms and
// surrogates included, as JSON writers refuse them).
size_t Utf8SequenceLength(std::string_view text, size_t at) {
    const auto byte = [&](size_t i) {
        return static_cast<unsigned char>(text[at + i]);
    };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    size_t length = 0;
    // The second byte's range narrows for some leads: E0 needs at least A0 and F0 at least 90 to
    // bar overlong forms, ED stops at 9F to bar surrogates, and F4 at 8F to stay within U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The length test comes first, so a sequence cut off by the end of the text is refused before
    // its missing bytes are read.
    if (at + length > text.size() || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

} // namespace

std::string ExceptionText(const std::exception& exception) {
    std::string text = exception.what();
    try {
        // Does nothing when the exception carries no nested one, which ends the recursion.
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

std::string ExceptionClassName(const std::exception& exception) {
    const char* mangled = typeid(exception).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter. If it fails, the
    // mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    for (size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1)) {
        name.replace(at, 2, ".");
    }
    return name;
}

std::string ExceptionShortClassName(const std::exception& exception) {
    const std::string name = ExceptionClassName(exception);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

std::string ShortErrorText(std::string_view text) {
    std::string shortText;
    size_t at = 0;
    while (at < text.size()) {
        const size_t length = Utf8SequenceLength(text, at);
        const size_t taken = length == 0 ? 1 : length;
        // Checked before adding, so a character that does not fit is left out whole: at 255 bytes,
        // a two-byte one would make 257, and the text ends there with "..." on top of the limit.
        if (shortText.size() + taken > kMaxErrorTextLength) {
            return shortText + "...";
        }
        if (length == 0) {
            // Only one byte is skipped, so valid text right after a bad byte is still kept.
            shortText += '?';
        } else {
            shortText.append(text.substr(at, length));
        }
        at += taken;
    }
    return shortText;
}

} // namespace Tarvik::Sdk::Foundation
