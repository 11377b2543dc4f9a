#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/culture/Calendar.h"

namespace engine {

/// A device culture: how dates, times and floats are written as text.
/// Patterns use d, dd, M, MM, yyyy, H, HH, h, hh, mm, ss and tt (the AM/PM designator); other
/// characters are literal.
class Culture {
public:
    /// The culture-independent one (the default current culture).
    static const Culture& Invariant();
    /// A known culture by name ("en-US", "de-DE", ...; "" is the invariant one), or nullptr.
    static const Culture* Find(std::string_view name);
    /// Every known culture, the invariant one first.
    static std::span<const Culture> All();
    /// The device's current culture. Any thread may read it.
    static const Culture& Current();
    /// Makes a known culture current; an unknown name logs an error and keeps the current one.
    static bool SetCurrent(std::string_view name);

    /// The culture's name ("" for the invariant one).
    const std::string& Name() const { return name_; }
    /// Short date pattern, the first half of the general date-and-time form.
    const std::string& ShortDatePattern() const { return shortDate_; }
    /// Long time pattern (whole seconds), the second half of the general date-and-time form.
    const std::string& LongTimePattern() const { return longTime_; }
    /// Text for hours before noon under the tt pattern.
    const std::string& AmDesignator() const { return am_; }
    /// Text for hours from noon under the tt pattern.
    const std::string& PmDesignator() const { return pm_; }
    /// The calendar that names the years, months and days of its date text.
    const Calendar& DateCalendar() const { return *calendar_; }

    /// The float as text: the shortest form that reads back to the same float, with this
    /// culture's decimal separator.
    std::string FormatFloat(float value) const;
    /// The number with a fixed count of decimals ("0.00" for two), with this culture's decimal separator.
    std::string FormatFixed(double value, int decimals) const;
    /// The whole number with this culture's group separator between each three digits ("N0").
    std::string FormatGrouped(int64_t value) const;
    /// Reads a float written with this culture's decimal separator; false on anything else.
    bool TryParseFloat(std::string_view text, float& value) const;

    /// A culture from its patterns; the known ones are made inside Culture.cpp.
    Culture(std::string name, std::string shortDate, std::string longTime, std::string am, std::string pm,
            char decimalSeparator, std::string groupSeparator, const Calendar& calendar);

private:
    std::string WithDecimalSeparator(std::string text) const;

    std::string name_;
    std::string shortDate_;
    std::string longTime_;
    std::string am_;
    std::string pm_;
    char decimalSeparator_;
    std::string groupSeparator_;
    const Calendar* calendar_;
};

} // namespace engine
