#include "InchPoints.h"

#include <cmath>

namespace {

// Far below a thousandth of an inch, far above a double's error at 8 inches.
constexpr double kRoundTripSlack = 1e-6;

} // namespace

std::int32_t TruncatedPointsFromInches(double inches)
{
    const double points = inches * 72.0;
    const double slack = points < 0 ? -kRoundTripSlack : kRoundTripSlack;
    return static_cast<std::int32_t>(std::trunc(points + slack));
}

double InchesFromPoints(std::int32_t points)
{
    return points / 72.0;
}
