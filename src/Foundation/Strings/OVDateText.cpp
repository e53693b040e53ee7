#include "OVDateText.h"

#include <boost/date_time/c_local_time_adjustor.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <cstdint>
#include <cstdio>

namespace pt = boost::posix_time;

namespace {

constexpr std::int64_t kMicrosecondsPerHour = 3600LL * 1000 * 1000;
constexpr std::int64_t kHoursPerDay = 24;

pt::ptime Now()
{
    return pt::second_clock::local_time();
}

// A readable time, or not_a_date_time; boost reports bad texts by throwing
// several unrelated exception types, and some texts read as special values.
pt::ptime ReadIsoText(const std::string& text)
{
    try {
        const pt::ptime time = pt::from_iso_string(text);
        if (!time.is_special())
            return time;
    } catch (...) {
    }
    return pt::ptime(pt::not_a_date_time);
}

// Boost reads each number of a delimited date and time as an unsigned short
// and multiplies before it checks the character: a byte below '0' that is
// no delimiter there (a control byte, a space in the time, any byte of
// Latin text) in a long number overflows an int, which is undefined. The
// date, up to the first space, splits at ",-./"; the time after it at
// "-:,.". A time written as digits, month names and those never holds one.
bool IsReadableDelimitedText(const std::string& text)
{
    const std::size_t space = text.find(' ');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool digit = c >= '0' && c <= '9';
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool readable =
            space == std::string::npos || i < space
                ? digit || letter || c == ',' || c == '-' || c == '.' || c == '/'
                : digit || c == '-' || c == ':' || c == ',' || c == '.' || i == space;
        if (!readable)
            return false;
    }
    return true;
}

pt::ptime ReadDelimitedText(const std::string& text)
{
    if (!IsReadableDelimitedText(text))
        return pt::ptime(pt::not_a_date_time);
    try {
        const pt::ptime time = pt::time_from_string(text);
        if (!time.is_special())
            return time;
    } catch (...) {
    }
    return pt::ptime(pt::not_a_date_time);
}

} // namespace

std::string TimeToIsoString(const pt::ptime& time)
{
    try {
        return pt::to_iso_string(time);
    } catch (...) {
        return std::string();
    }
}

bool IsIsoTimeText(const std::string& text)
{
    return !ReadIsoText(text).is_special();
}

pt::ptime IsoTextToTime(const std::string& text)
{
    const pt::ptime time = ReadIsoText(text);
    return time.is_special() ? Now() : time;
}

int DaysUntil(const std::string& text, int mode)
{
    pt::ptime when = ReadDelimitedText(text);
    if (when.is_special())
        when = IsoTextToTime(text);
    const std::int64_t difference = (when - Now()).total_microseconds();
    if (difference < 0 && mode == 0)
        return 0;
    const std::int64_t hours = difference / kMicrosecondsPerHour;
    std::int64_t days = hours / kHoursPerDay;
    if (mode == 1 && difference < 0)
        days = -days;
    return static_cast<int>(days);
}

std::string FormatDisplayDateTime(const pt::ptime& time, bool fromUniversal)
{
    if (time.is_special())
        return std::string();
    try {
        const pt::ptime local =
            fromUniversal ? boost::date_time::c_local_adjustor<pt::ptime>::utc_to_local(time)
                          : time;
        const boost::gregorian::date date = local.date();
        const pt::time_duration timeOfDay = local.time_of_day();
        const int hours = static_cast<int>(timeOfDay.hours());
        // A 12-hour clock runs 12, 1, ... 11, so midnight shows as 12 like noon.
        int clockHours = hours > 12 ? hours - 12 : hours;
        if (clockHours == 0)
            clockHours = 12;
        char text[64];
        std::snprintf(text, sizeof text, "%s %02d, %04d %02d:%02d %s",
                      date.month().as_short_string(), static_cast<int>(date.day()),
                      static_cast<int>(date.year()), clockHours,
                      static_cast<int>(timeOfDay.minutes()), hours >= 12 ? "PM" : "AM");
        return text;
    } catch (...) {
        return std::string();
    }
}

std::string FormatDisplayDateTimeText(const std::string& text, bool fromUniversal)
{
    const pt::ptime time = ReadDelimitedText(text);
    if (time.is_special())
        return std::string();
    return FormatDisplayDateTime(time, fromUniversal);
}
