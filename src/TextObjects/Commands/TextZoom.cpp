/*
 * Maps zoom percents, text scales and zoom command ids onto each other through one small table.
 * The two range lookups take the first row whose upper limit holds the value, so the rows must
 * stay in ascending order.
 */
#include "TextZoom.h"

#include <array>

namespace {

struct ZoomStep
{
    int mPercent;
    int mScale;
    int mCommandID;
    // The largest scale, and the largest percent, still read as this step;
    // the last step takes everything above.
    int mLastScale;
    int mLastPercent;
};

constexpr std::array<ZoomStep, 9> kSteps{{
    {75, 714, 13121, 784, 79},
    {90, 857, 13122, 927, 93},
    {100, 1000, 13123, 1141, 114},
    {125, 1285, 13124, 1427, 142},
    {150, 1571, 13125, 1660, 166},
    {175, 1857, 13126, 1874, 188},
    {200, 2000, 13127, 2249, 225},
    {250, 2429, 13128, 2624, 263},
    {300, 2857, 13129, 0, 0},
}};

} // namespace

int ScaleToPercent(int scale)
{
    // The last row stays out of the loop because its limits are 0. Scale 1142 passes 1141 and
    // stops at 1427, which gives 125.
    for (std::size_t i = 0; i + 1 < kSteps.size(); ++i) {
        if (scale <= kSteps[i].mLastScale)
            return kSteps[i].mPercent;
    }
    return kSteps.back().mPercent;
}

int PercentToScale(int percent)
{
    for (std::size_t i = 0; i + 1 < kSteps.size(); ++i) {
        if (percent <= kSteps[i].mLastPercent)
            return kSteps[i].mScale;
    }
    return kSteps.back().mScale;
}

int ZoomCommandToScale(int commandID)
{
    for (const ZoomStep& step : kSteps) {
        if (step.mCommandID == commandID)
            return step.mScale;
    }
    return 0;
}
