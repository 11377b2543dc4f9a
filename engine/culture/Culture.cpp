#include "engine/culture/Culture.h"

#include <array>
#include <atomic>
#include <charconv>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {

const std::array<Culture, 9>& Known() {
    static const std::array<Culture, 9> cultures = {
        Culture("", "MM/dd/yyyy", "HH:mm:ss", "AM", "PM", '.', 0),
        Culture("en-US", "M/d/yyyy", "h:mm:ss tt", "AM", "PM", '.', 0),
        Culture("en-GB", "dd/MM/yyyy", "HH:mm:ss", "am", "pm", '.', 0),
        Culture("de-DE", "dd.MM.yyyy", "HH:mm:ss", "", "", ',', 0),
        Culture("fr-FR", "dd/MM/yyyy", "HH:mm:ss", "", "", ',', 0),
        Culture("ja-JP", "yyyy/MM/dd", "H:mm:ss", "午前", "午後", '.', 0),
        Culture("ru-RU", "dd.MM.yyyy", "H:mm:ss", "", "", ',', 0),
        Culture("tr-TR", "d.MM.yyyy", "HH:mm:ss", "ÖÖ", "ÖS", ',', 0),
        Culture("th-TH", "d/M/yyyy", "H:mm:ss", "AM", "PM", '.', 543),
    };
    return cultures;
}

std::atomic<const Culture*>& CurrentCulture() {
    static std::atomic<const Culture*> current{&Known()[0]};
    return current;
}

std::string_view Trim(std::string_view text) {
    size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos) {
        return {};
    }
    size_t end = text.find_last_not_of(" \t");
    return text.substr(begin, end - begin + 1);
}

} // namespace

Culture::Culture(std::string name, std::string shortDate, std::string longTime, std::string am,
                 std::string pm, char decimalSeparator, int yearOffset)
    : name_(std::move(name)), shortDate_(std::move(shortDate)), longTime_(std::move(longTime)),
      am_(std::move(am)), pm_(std::move(pm)), decimalSeparator_(decimalSeparator), yearOffset_(yearOffset) {}

const Culture& Culture::Invariant() {
    return Known()[0];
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
    std::string text = fmt::format("{}", value);
    if (decimalSeparator_ != '.') {
        for (char& c : text) {
            if (c == '.') {
                c = decimalSeparator_;
            }
        }
    }
    return text;
}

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
    if (begin != end && *begin == '+') {
        ++begin;
    }
    float parsed = 0.0f;
    auto [rest, error] = std::from_chars(begin, end, parsed);
    if (error != std::errc() || rest != end || begin == end) {
        return false;
    }
    value = parsed;
    return true;
}

} // namespace engine
