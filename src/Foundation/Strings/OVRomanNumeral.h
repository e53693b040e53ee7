#pragma once

#include <string>

// A whole number written as a Roman numeral: thousands as a run of "M" (there
// is no five-thousand letter), then the hundreds, tens and ones digits.
class OVRomanNumeral
{
public:
    explicit OVRomanNumeral(unsigned int number) : mNumber(number) {}

    unsigned int GetNumber() const { return mNumber; }

private:
    unsigned int mNumber;
};

// The largest number converted either way; longer runs of "M" are no numeral
// anyone types.
constexpr int kMaxRomanNumeral = 100000;

// In upper case; empty for 0.
std::string ToRomanNumeral(const OVRomanNumeral& numeral);

// In lower case; empty for numbers below 1 or above kMaxRomanNumeral.
std::string ToLowerRomanNumeral(int number);

// The value of a numeral in either case; -1 when the whole text is not one
// (including surrounding spaces) or its value is above kMaxRomanNumeral.
int ParseRomanNumeral(const std::string& text);
