/*
 * Pins the integer conversions between a text scale, a zoom percentage and a zoom command id. The
 * tables put inputs on both sides of each boundary, so a threshold that moves by one fails a row.
 */
#include "TextZoom.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The meaning of the pair depends on the test: scale to percent, percent to scale, or command id
// to scale.
struct Case
{
    int mIn;
    int mOut;
};

// Each percentage covers a band of scales. For example, 784 still gives 75 and 785 already gives
// 90, while 0 and 32767 fall into the end bands.
TEST(TextZoomTest, AScaleIsWrittenAsTheStepItFallsOn)
{
    const std::vector<Case> cases{
        {0, 75},     {784, 75},   {785, 90},   {927, 90},   {928, 100},  {1000, 100},  {1141, 100},
        {1142, 125}, {1200, 125}, {1427, 125}, {1428, 150}, {1660, 150}, {1661, 175},  {1874, 175},
        {1875, 200}, {2249, 200}, {2250, 250}, {2624, 250}, {2625, 300}, {32767, 300},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScaleToPercent(c.mIn), c.mOut) << c.mIn;
}

// Input outside the range is held to the end steps: -5 gives 714 and 5000 gives 2857.
TEST(TextZoomTest, APercentIsReadAsTheNearestStep)
{
    const std::vector<Case> cases{
        {-5, 714},   {79, 714},   {80, 857},   {93, 857},   {94, 1000},  {110, 1000},  {114, 1000},
        {115, 1285}, {142, 1285}, {143, 1571}, {166, 1571}, {167, 1857}, {188, 1857},  {189, 2000},
        {225, 2000}, {226, 2429}, {263, 2429}, {264, 2857}, {300, 2857}, {5000, 2857},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PercentToScale(c.mIn), c.mOut) << c.mIn;
}

// The scale for a percentage need not be ten times it, but must lie in that percentage's band: 125
// becomes 1285, which is within 1142 to 1427 and reads back as 125.
TEST(TextZoomTest, EveryStepSurvivesTheRoundTrip)
{
    for (const int percent : {75, 90, 100, 125, 150, 175, 200, 250, 300})
        EXPECT_EQ(ScaleToPercent(PercentToScale(percent)), percent) << percent;
}

// Ids 13121 to 13129 are accepted. The ids next to them, zero and a negated valid id give 0, which
// stands for no scale.
TEST(TextZoomTest, OnlyTheNineZoomCommandsHaveAScale)
{
    const std::vector<Case> cases{
        {13121, 714}, {13123, 1000}, {13125, 1571}, {13129, 2857},
        {13120, 0},   {13130, 0},    {0, 0},        {-13125, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZoomCommandToScale(c.mIn), c.mOut) << c.mIn;
}

} // namespace
