#pragma once

#include <cstdint>

// Dialog steppers hold lengths in inches; the model keeps whole points.
// Inches become points cut towards zero, but a value that only misses a
// whole point by the error of the inch round trip (a stored length shown in
// inches and taken back untouched) gives that point again.
std::int32_t TruncatedPointsFromInches(double inches);
double InchesFromPoints(std::int32_t points);
