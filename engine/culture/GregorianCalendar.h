#pragma once

#include "engine/culture/Calendar.h"

namespace engine {

/// The proleptic Gregorian calendar; with a year offset, the Thai Buddhist one (543).
class GregorianCalendar : public Calendar {
public:
    /// A calendar that names Gregorian years with the offset added.
    GregorianCalendar(std::string name, int yearOffset);

    std::string Name() const override { return name_; }
    bool FromDays(int64_t days, int& year, int& month, int& day) const override;
    bool ToDays(int year, int month, int day, int64_t& days) const override;

private:
    std::string name_;
    int yearOffset_;
};

} // namespace engine
