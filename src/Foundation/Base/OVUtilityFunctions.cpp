#include "OVUtilityFunctions.h"

#include "OVMacRoman.h"

#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

// The locale's thousands separator as Mac OS Roman text. Locales that group
// with a non-breaking or thin space give it as UTF-8; one without a Mac OS
// Roman form becomes a plain blank.
std::string ThousandsSeparator()
{
    const std::string separator = std::localeconv()->thousands_sep;
    bool ascii = true;
    for (unsigned char c : separator)
        ascii = ascii && c < 0x80;
    if (ascii)
        return separator;
    const std::string roman = OVMacRoman::FromUtf8(separator);
    return roman.find('?') == std::string::npos ? roman : std::string(" ");
}

} // namespace

int RoundToInt(double value)
{
    if (std::isnan(value))
        return 0;
    double rounded;
    if (value >= 0.0) {
        rounded = std::trunc(value + 0.5);
    } else {
        double lower = value - 0.5;
        if (lower == std::floor(lower))
            lower += 1.0;
        rounded = std::trunc(lower);
    }
    if (rounded >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (rounded <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(rounded);
}

std::string GetFileExtension(const std::string& name)
{
    const std::string::size_type dot = name.rfind('.');
    if (dot == std::string::npos)
        return std::string();
    return name.substr(dot + 1);
}

std::string FormatWithThousands(int number)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", number);
    std::string digits = buffer;
    std::string sign;
    if (!digits.empty() && digits[0] == '-') {
        sign = "-";
        digits.erase(0, 1);
    }
    const std::string separator = ThousandsSeparator();
    if (separator.empty())
        return sign + digits;
    // Insert from the right so that the earlier positions stay where they are.
    const std::string::size_type length = digits.size();
    for (std::string::size_type p = length; p > 3;) {
        p -= 3;
        digits.insert(p, separator);
    }
    return sign + digits;
}

std::string GetTodayShortDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr)
        return std::string();
    char buffer[128];
    const std::size_t length = std::strftime(buffer, sizeof buffer, "%x", &local);
    return std::string(buffer, length);
}
