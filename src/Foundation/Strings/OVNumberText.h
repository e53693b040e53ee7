#pragma once

#include <string>

// Numbers and lengths as text and back. Everything here reads and writes the
// classic "C" form whatever the process locale, since these texts end up in
// files and dialog fields that must read back the same everywhere.

// The value of a hexadecimal digit of either case; -1 for any other byte.
int HexDigitValue(int c);

// The number in decimal ("%d").
std::string IntToString(int number);

// The first decimal integer at the start of the text (after white space), as
// sscanf "%d" reads it; -1 when there is none. Out-of-range values saturate.
int StringToInt(const std::string& text);

// The number at the start of the text, read in single precision as sscanf
// "%f" reads it; 0 when there is none.
double TextToFloat(const std::string& text);

// The number of the text rounded to the given count of decimals, halves
// upward, computed in single precision.
double RoundToDecimals(const std::string& text, int places);

// Reads a length with an optional unit word (inches when none is given) and
// stores it in whole points, halves upward. False, leaving points alone, when
// the text is not a length.
bool ParseLengthToPoints(const std::string& text, int& points);

// The length of the points in inches with two decimals ("1.25").
std::string PointsToInchesText(int points);
