#include "OVNumberText.h"

#include "OVMeasurement.h"
#include "OVUtilityFunctions.h"
#include "StClassicLocale.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

std::string IntToString(int number)
{
    char buffer[16];
    {
        StClassicLocale classic;
        std::snprintf(buffer, sizeof buffer, "%d", number);
    }
    return buffer;
}

int StringToInt(const std::string& text)
{
    // strtol reads what sscanf "%d" reads, but reports a number that does not
    // fit instead of leaving its value undefined.
    const char* start = text.c_str();
    char* end = nullptr;
    long value;
    {
        StClassicLocale classic;
        value = std::strtol(start, &end, 10);
    }
    if (end == start)
        return -1;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

double TextToFloat(const std::string& text)
{
    float value = 0.0f;
    {
        StClassicLocale classic;
        if (std::sscanf(text.c_str(), "%f", &value) != 1)
            value = 0.0f;
    }
    return value;
}

double RoundToDecimals(const std::string& text, int places)
{
    const float value = static_cast<float>(TextToFloat(text));
    const float scale = std::pow(10.0f, static_cast<float>(places));
    return std::floor(value * scale + 0.5f) / scale;
}

bool ParseLengthToPoints(const std::string& text, int& points)
{
    // An attribute a file leaves out reads as the empty text, which the
    // scanner would take its locale switch to refuse.
    if (text.empty())
        return false;
    const OVMeasurement length(text, OVMeasurement::GetDefaultUnit());
    if (!length.IsValid())
        return false;
    points = RoundToInt(length.GetPoints());
    return true;
}

std::string PointsToInchesText(int points)
{
    char buffer[32];
    {
        StClassicLocale classic;
        std::snprintf(buffer, sizeof buffer, "%.2f", points / 72.0);
    }
    return buffer;
}

int HexDigitValue(int c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
