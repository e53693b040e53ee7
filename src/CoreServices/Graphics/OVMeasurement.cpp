/*
 * Converts lengths between inches, centimetres, millimetres and points, from text and back. The
 * stored value is in inches: parsing and the setters divide by units per inch, the getters and
 * Format multiply by it. The unit is remembered beside the value and takes no part in the
 * arithmetic, so sums of lengths entered in different units need no conversion.
 */
#include "OVMeasurement.h"

#include "OVMacRoman.h"
#include "StClassicLocale.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr double kMeasurementPointsPerInch = 72.0;
constexpr double kCentimetresPerInch = 2.54;
constexpr double kMillimetresPerInch = 25.4;

// Only the start of a field's text is looked at: a number and a short word.
constexpr std::string::size_type kParsedLength = 15;

// 36 points give 36 / 72 = 0.5. A unit without a case of its own passes through as inches.
double ToInches(double value, int unit)
{
    switch (unit) {
    case OVMeasurement::kCentimetres:
        return value / kCentimetresPerInch;
    case OVMeasurement::kMillimetres:
        return value / kMillimetresPerInch;
    case OVMeasurement::kPoints:
        return value / kMeasurementPointsPerInch;
    default:
        return value;
    }
}

// The value in the classic number form; sized for the longest double.
std::string FormatNumber(const char* format, double value)
{
    // Covers both snprintf calls, since the measured length must match the text written; a decimal
    // comma would also change the stored form.
    StClassicLocale classic;
    const int length = std::snprintf(nullptr, 0, format, value);
    if (length <= 0)
        return std::string();
    // One character more than the length, because snprintf writes a terminating null; the resize
    // below drops it again.
    std::string text(static_cast<std::string::size_type>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, value);
    text.resize(static_cast<std::string::size_type>(length));
    return text;
}

} // namespace

OVMeasurement::OVMeasurement(double value, int unit)
    : mInches(ToInches(value, unit)), mUnit(kInches), mValid(true)
{}

OVMeasurement::OVMeasurement(const std::string& text, int defaultUnit)
    : mInches(0.0), mUnit(kInches), mValid(true)
{
    // Also bounds the word: at most 15 characters are scanned, and the %15s limit plus the
    // terminator fits the 16 bytes of the buffer.
    const std::string head = text.substr(0, kParsedLength);
    double number = 0.0;
    char word[kParsedLength + 1] = "";
    int read;
    {
        StClassicLocale classic;
        // Gives 2 for "12 pt", 1 for a bare "12", and 0 or EOF when no number starts the text.
        // With 1, the word stays empty.
        read = std::sscanf(head.c_str(), "%lf%15s", &number, word);
    }
    const std::string unitWord = OVMacRoman::ToUpper(std::string(word));
    // A text that starts with "nan" or "inf" is no length.
    if (read < 1 || !std::isfinite(number) || (read == 2 && !IsUnitWord(unitWord))) {
        mValid = false;
        return;
    }
    // Only an empty word can fall back to the default here, as unknown ones were rejected above.
    // "12 pt" gives points and 12 / 72 inches, about 0.167.
    mUnit = ParseUnit(unitWord, defaultUnit);
    mInches = ToInches(number, mUnit);
}

double OVMeasurement::GetPoints() const
{
    return mInches * kMeasurementPointsPerInch;
}

double OVMeasurement::GetCentimetres() const
{
    return mInches * kCentimetresPerInch;
}

double OVMeasurement::GetMillimetres() const
{
    return mInches * kMillimetresPerInch;
}

void OVMeasurement::SetPoints(double points)
{
    // The remembered unit and the valid flag stay as they were, as in the other setters.
    mInches = points / kMeasurementPointsPerInch;
}

void OVMeasurement::SetCentimetres(double centimetres)
{
    mInches = centimetres / kCentimetresPerInch;
}

void OVMeasurement::SetMillimetres(double millimetres)
{
    mInches = millimetres / kMillimetresPerInch;
}

OVMeasurement& OVMeasurement::operator+=(const OVMeasurement& other)
{
    mInches += other.mInches;
    return *this;
}

OVMeasurement& OVMeasurement::operator-=(const OVMeasurement& other)
{
    mInches -= other.mInches;
    return *this;
}

void OVMeasurement::Negate()
{
    mInches = -mInches;
}

std::string OVMeasurement::Format(int unit) const
{
    switch (unit) {
    case kPoints:
        return FormatNumber("%1.0f pt", GetPoints());
    case kMillimetres:
        return FormatNumber("%1.0f mm", GetMillimetres());
    case kCentimetres:
        return FormatNumber("%1.1f cm", GetCentimetres());
    default:
        // One inch comes out as 1.000" here, and as "72 pt", "25 mm" or "2.5 cm" in the cases
        // above, so formatting rounds and reading the text back can lose precision.
        return FormatNumber("%1.3f\"", mInches);
    }
}

// Keep this list in step with ParseUnit: a word accepted here but not known there would silently
// take the default unit.
bool OVMeasurement::IsUnitWord(const std::string& word)
{
    return word == "IN" || word == "INCH" || word == "INCHES" || word == "CM" || word == "MM" ||
           word == "PT" || word == "PT." || word == "PTS" || word == "\"";
}

int OVMeasurement::ParseUnit(const std::string& word, int defaultUnit)
{
    if (word == "IN" || word == "INCH" || word == "INCHES" || word == "\"")
        return kInches;
    if (word == "CM")
        return kCentimetres;
    if (word == "MM")
        return kMillimetres;
    if (word == "PT" || word == "PT." || word == "PTS")
        return kPoints;
    return defaultUnit;
}
