/*
 * Keeps a fixed table of cultures and a process-wide pointer to the current one, and writes and
 * reads numbers with a culture's separators. Lookups compare names exactly along the table, and
 * switching culture only stores another pointer into it, so a reference already handed out stays
 * valid after a switch. Numbers are first formatted with a plain '.' and then given the culture's
 * own separator; parsing does the reverse.
 */
#include "engine/culture/Culture.h"

#include <array>
#include <atomic>
#include <charconv>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/ProcessStateRegistry.h"

namespace engine {

namespace {

// Built on first use, so code that runs during static initialisation can reach it. The invariant
// culture must stay at index 0, since Invariant and the initial current culture both take that
// element.
const std::array<Culture, 12>& Known() {
    const Calendar& gregorian = Calendar::Gregorian();
    static const std::array<Culture, 12> cultures = {
        Culture("", "MM/dd/yyyy", "HH:mm:ss", "AM", "PM", '.', ",", gregorian),
        Culture("en-US", "M/d/yyyy", "h:mm:ss tt", "AM", "PM", '.', ",", gregorian),
        Culture("en-GB", "dd/MM/yyyy", "HH:mm:ss", "am", "pm", '.', ",", gregorian),
        Culture("de-DE", "dd.MM.yyyy", "HH:mm:ss", "", "", ',', ".", gregorian),
        Culture("fr-FR", "dd/MM/yyyy", "HH:mm:ss", "", "", ',', "\u202f", gregorian),
        Culture("ja-JP", "yyyy/MM/dd", "H:mm:ss", "午前", "午後", '.', ",", gregorian),
        Culture("ru-RU", "dd.MM.yyyy", "H:mm:ss", "", "", ',', "\u00a0", gregorian),
        Culture("tr-TR", "d.MM.yyyy", "HH:mm:ss", "ÖÖ", "ÖS", ',', ".", gregorian),
        Culture("th-TH", "d/M/yyyy", "H:mm:ss", "AM", "PM", '.', ",", Calendar::ThaiBuddhist()),
        Culture("fa-IR", "yyyy/MM/dd", "HH:mm:ss", "ق.ظ", "ب.ظ", '.', "٬", Calendar::Persian()),
        Culture("ar-SA", "dd/MM/yyyy", "hh:mm:ss tt", "ص", "م", '.', ",", Calendar::UmAlQura()),
        Culture("he-IL", "dd/MM/yyyy", "HH:mm:ss", "AM", "PM", '.', ",", Calendar::Hebrew()),
    };
    return cultures;
}

// Atomic because one thread may switch culture while others read it; the pointed-to cultures are
// const and need no lock.
std::atomic<const Culture*>& CurrentCulture() {
    static std::atomic<const Culture*> current{&Known()[0]};
    return current;
}

// The result is a view into the caller's text and lives only as long as that text. Only spaces and
// tabs are removed.
std::string_view Trim(std::string_view text) {
    size_t begin = text.find_first_not_of(" \t");
    // Text that is empty or all blanks has no first character to keep, and substr would throw on
    // npos.
    if (begin == std::string_view::npos) {
        return {};
    }
    size_t end = text.find_last_not_of(" \t");
    return text.substr(begin, end - begin + 1);
}

} // namespace

Culture::Culture(std::string name, std::string shortDate, std::string longTime, std::string am,
                 std::string pm, char decimalSeparator, std::string groupSeparator, const Calendar& calendar)
    : name_(std::move(name)), shortDate_(std::move(shortDate)), longTime_(std::move(longTime)),
      am_(std::move(am)), pm_(std::move(pm)), decimalSeparator_(decimalSeparator),
      groupSeparator_(std::move(groupSeparator)), calendar_(&calendar) {}

const Culture& Culture::Invariant() {
    return Known()[0];
}

std::span<const Culture> Culture::All() {
    return Known();
}

const Culture* Culture::Find(std::string_view name) {
    for (const Culture& culture : Known()) {
        if (culture.Name() == name) {
            return &culture;
        }
    }
    return nullptr;
}

const Culture& Culture::Current() {
    return *CurrentCulture().load();
}

bool Culture::SetCurrent(std::string_view name) {
    const Culture* culture = Find(name);
    if (culture == nullptr) {
        Log::Format(LogLevel::Error, "Culture: unknown culture '{}'; keeping '{}'", name, Current().Name());
        return false;
    }
    CurrentCulture() = culture;
    return true;
}

std::string Culture::FormatFloat(float value) const {
    return WithDecimalSeparator(fmt::format("{}", value));
}

std::string Culture::FormatFixed(double value, int decimals) const {
    return WithDecimalSeparator(fmt::format("{:.{}f}", value, decimals));
}

// Works on the output of fmt without its locale option, where '.' can only be the decimal point.
// Text without one, such as "inf" or a whole number, passes unchanged.
std::string Culture::WithDecimalSeparator(std::string text) const {
    if (decimalSeparator_ != '.') {
        for (char& c : text) {
            if (c == '.') {
                c = decimalSeparator_;
            }
        }
    }
    return text;
}

std::string Culture::FormatGrouped(int64_t value) const {
    // Negating in unsigned arithmetic gives the right magnitude even for the lowest int64_t, whose
    // positive counterpart does not fit the signed type.
    uint64_t magnitude = static_cast<uint64_t>(value);
    std::string digits = std::to_string(value < 0 ? 0 - magnitude : magnitude);
    std::string text = value < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        // A separator goes where the digits left are a multiple of three, but not before the
        // first: 1234567 gets one at i = 1 (six left) and i = 4 (three left), giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            text += groupSeparator_;
        }
        text += digits[i];
    }
    return text;
}

// Group separators are not accepted, and value is left untouched on failure.
bool Culture::TryParseFloat(std::string_view text, float& value) const {
    std::string plain(Trim(text));
    for (char& c : plain) {
        if (c == decimalSeparator_) {
            c = '.';
        } else if (c == '.') {
            return false; // not this culture's separator
        }
    }
    const char* begin = plain.data();
    const char* end = begin + plain.size();
    // from_chars accepts a leading minus but not a plus, so the plus is stepped over.
    if (begin != end && *begin == '+') {
        ++begin;
    }
    float parsed = 0.0f;
    auto [rest, error] = std::from_chars(begin, end, parsed);
    // Requiring rest to reach the end refuses trailing text such as "1.5x"; a number too large for
    // a float comes back as an error.
    if (error != std::errc() || rest != end || begin == end) {
        return false;
    }
    value = parsed;
    return true;
}

namespace {
// The callback makes the invariant culture current again.
const bool cultureRegistered = ProcessStateRegistry::Register("Culture", [] { Culture::SetCurrent(""); });
} // namespace

} // namespace engine
