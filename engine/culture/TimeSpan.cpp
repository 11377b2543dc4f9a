/*
 * Splits a signed tick count into days, hours, minutes and seconds, and turns it into text and
 * back. The part getters divide the stored ticks directly, so their results carry its sign, while
 * ToString works on the magnitude and writes the sign once. TryParse walks the text with one
 * position that ReadNumber and Accept move forward, checks the ranges at the end and assigns the
 * span only on success.
 */
#include "engine/culture/TimeSpan.h"

#include <cmath>
#include <cstdint>

#include <fmt/format.h>

namespace engine {

namespace {

constexpr int64_t kTicksPerMinute = TimeSpan::kTicksPerSecond * 60;
constexpr int64_t kTicksPerHour = kTicksPerMinute * 60;

// Reads 1 to maxDigits digits; false when none.
bool ReadNumber(std::string_view text, size_t& pos, int maxDigits, int64_t& number, int* digits = nullptr) {
    // Digits past maxDigits stay unread, so the caller meets them where it expects a separator or
    // the end and refuses the text.
    int count = 0;
    number = 0;
    while (pos < text.size() && count < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
        number = number * 10 + (text[pos] - '0');
        ++pos;
        ++count;
    }
    if (digits != nullptr) {
        *digits = count;
    }
    return count > 0;
}

bool Accept(std::string_view text, size_t& pos, char c) {
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

} // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
    return TimeSpan(static_cast<int64_t>(std::llround(seconds * kTicksPerSecond)));
}

int TimeSpan::Days() const {
    return static_cast<int>(ticks_ / kTicksPerDay);
}

int TimeSpan::Hours() const {
    // Division and remainder both truncate toward zero: minus 90 minutes gives -1 here and -30
    // from Minutes.
    return static_cast<int>(ticks_ / kTicksPerHour % 24);
}

int TimeSpan::Minutes() const {
    return static_cast<int>(ticks_ / kTicksPerMinute % 60);
}

int TimeSpan::Seconds() const {
    return static_cast<int>(ticks_ / kTicksPerSecond % 60);
}

std::string TimeSpan::ToString() const {
    // Work on the magnitude as unsigned so the smallest span has a magnitude too.
    uint64_t magnitude = ticks_ < 0 ? 0 - static_cast<uint64_t>(ticks_) : static_cast<uint64_t>(ticks_);
    uint64_t days = magnitude / kTicksPerDay;
    uint64_t hours = magnitude / kTicksPerHour % 24;
    uint64_t minutes = magnitude / kTicksPerMinute % 60;
    uint64_t seconds = magnitude / kTicksPerSecond % 60;
    uint64_t fraction = magnitude % kTicksPerSecond;
    std::string text = ticks_ < 0 ? "-" : "";
    if (days != 0) {
        text += fmt::format("{}.", days);
    }
    text += fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
    if (fraction != 0) {
        // Padded to seven places because the digits count ticks: one tick is .0000001, half a
        // second .5000000.
        text += fmt::format(".{:07}", fraction);
    }
    return text;
}

bool TimeSpan::TryParse(std::string_view text, TimeSpan& span) {
    size_t begin = text.find_first_not_of(" \t");
    size_t end = text.find_last_not_of(" \t");
    if (begin == std::string_view::npos) {
        return false;
    }
    text = text.substr(begin, end - begin + 1);
    size_t pos = 0;
    bool negative = Accept(text, pos, '-');

    // The first number is days when a '.' follows it, else hours.
    int64_t first = 0;
    if (!ReadNumber(text, pos, 8, first)) {
        return false;
    }
    int64_t days = 0;
    int64_t hours = first;
    if (Accept(text, pos, '.')) {
        days = first;
        if (!ReadNumber(text, pos, 2, hours)) {
            return false;
        }
    }
    int64_t minutes = 0;
    int64_t seconds = 0;
    int64_t fraction = 0;
    if (!Accept(text, pos, ':') || !ReadNumber(text, pos, 2, minutes)) {
        return false;
    }
    if (Accept(text, pos, ':')) {
        if (!ReadNumber(text, pos, 2, seconds)) {
            return false;
        }
        if (Accept(text, pos, '.')) {
            int digits = 0;
            if (!ReadNumber(text, pos, 7, fraction, &digits)) {
                return false;
            }
            // Scales a short fraction to ticks: ".5" reads as 5 with one digit, and six more tens
            // make it 5,000,000.
            for (; digits < 7; ++digits) {
                fraction *= 10;
            }
        }
    }
    // Hours are capped even when no days are given: "24:00" is refused, "1.0:00" is the way to
    // write it.
    if (pos != text.size() || hours > 23 || minutes > 59 || seconds > 59) {
        return false;
    }
    int64_t rest = hours * kTicksPerHour + minutes * kTicksPerMinute + seconds * kTicksPerSecond + fraction;
    // Tested before multiplying, since eight digits allow 99,999,999 days while 64-bit ticks hold
    // about 10,675,199. With the magnitude at INT64_MAX or below, the negation cannot overflow.
    if (days > (INT64_MAX - rest) / kTicksPerDay) {
        return false; // beyond the largest span
    }
    int64_t ticks = days * kTicksPerDay + rest;
    span = TimeSpan(negative ? -ticks : ticks);
    return true;
}

} // namespace engine
