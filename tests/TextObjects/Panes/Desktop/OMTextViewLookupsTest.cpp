/*
 * Checks number lookups for a text view's menus: command ids and menu positions to style bits,
 * line spacings and zoom scales, and typed zoom text to a class. Each test runs a table of inputs
 * and expected answers through static functions that need no set-up. The tables also hold inputs
 * just outside the known ones, which fixes the answer for unknown input: 0 in most lookups, -1 in
 * the two for spacing.
 */
#include "OMTextViewLookups.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct IdToValue
{
    int mId;
    std::int32_t mValue;
};

TEST(OMTextViewLookupsTest, StyleCommandsGiveTheirStyleBitAndOtherIdsNone)
{
    const IdToValue cases[] = {
        {402, 1},     {403, 2},     {404, 4},     {1900, 128},    {1901, 256},     {1902, 512},
        {1903, 2048}, {1904, 4096}, {1905, 8192}, {1906, 0x8000}, {1907, 0x10000}, {1908, 0x20000},
        {401, 0},     {405, 0},     {1899, 0},    {1909, 0},      {0, 0},          {-402, 0},
    };
    for (const IdToValue& c : cases)
        EXPECT_EQ(OMTextViewLookups::StyleBitForCommand(c.mId), c.mValue) << c.mId;
}

TEST(OMTextViewLookupsTest, StyleMenuPositionsGiveTheirStyleBit)
{
    // Positions 0 and 4 carry no style bit, so position 5 gives 128, the bit of command 1900.
    const std::int32_t expected[] = {0,   1,    2,    4,    0,      128,     256,
                                     512, 2048, 4096, 8192, 0x8000, 0x10000, 0x20000};
    for (int position = 0; position < 14; ++position)
        EXPECT_EQ(OMTextViewLookups::StyleBitForMenuPosition(position), expected[position])
            << position;
    EXPECT_EQ(OMTextViewLookups::StyleBitForMenuPosition(-1), 0);
    EXPECT_EQ(OMTextViewLookups::StyleBitForMenuPosition(14), 0);
}

TEST(OMTextViewLookupsTest, Commands412To415GivePositions0To3)
{
    // Position 0 is both the answer for 412 and the answer for unknown ids such as 411, so a
    // caller can't tell them apart by the result.
    const IdToValue cases[] = {{412, 0}, {413, 1}, {414, 2}, {415, 3}, {411, 0}, {416, 0}};
    for (const IdToValue& c : cases)
        EXPECT_EQ(OMTextViewLookups::PositionForCommand(c.mId), c.mValue) << c.mId;
}

TEST(OMTextViewLookupsTest, LineSpacingsAndSpacingMenuPositionsMapBothWays)
{
    // Spacing 0 is a real value, at position 1, so unknown input has to give -1 instead of 0.
    const IdToValue pairs[] = {{1, 0}, {2, 0x18000}, {3, 0x20000}, {4, 0x30000}};
    for (const IdToValue& pair : pairs) {
        EXPECT_EQ(OMTextViewLookups::MenuPositionForSpacing(pair.mValue), pair.mId);
        EXPECT_EQ(OMTextViewLookups::SpacingForMenuPosition(pair.mId), pair.mValue);
    }
    for (const std::int32_t spacing : {0x10000, 0x28000, -1, 0x40000})
        EXPECT_EQ(OMTextViewLookups::MenuPositionForSpacing(spacing), -1) << spacing;
    for (const int position : {0, 5, -1})
        EXPECT_EQ(OMTextViewLookups::SpacingForMenuPosition(position), -1) << position;
}

// The first two steps are the scales the zoom command sets for the same
// percentages, so that either way of choosing a zoom shows it checked.
TEST(OMTextViewLookupsTest, ZoomPositionsGiveTheScalesTheZoomCommandSets)
{
    const IdToValue cases[] = {{1, 714}, {2, 857}, {3, 1000}, {4, 1285}, {5, 1571}, {0, 0}, {6, 0}};
    for (const IdToValue& c : cases)
        EXPECT_EQ(OMTextViewLookups::ScaleForZoomPosition(c.mId), c.mValue) << c.mId;
}

TEST(OMTextViewLookupsTest, ZoomTextsAreClassedByTheirNearestStep)
{
    struct Case
    {
        const char* mText;
        int mClass;
    };
    // The upper bounds belong to the lower class: 820 is class 0 and 821 is class 1. Classes count
    // from 0 and zoom positions from 1, so 1000 is class 2 here but position 3 above. Text without
    // a number gives 0, a leading blank or trailing percent sign does no harm, and a number too
    // big for 32 bits lands in the last class.
    const Case cases[] = {
        {"800", 0},         {"900", 1}, {"1000", 2}, {"1300", 3},  {"1500", 4},  {"820", 0},
        {"821", 1},         {"950", 1}, {"951", 2},  {"1120", 2},  {"1121", 3},  {"1370", 3},
        {"1371", 4},        {"", 0},    {"zoom", 0}, {" 1300", 3}, {"1300%", 3}, {"-5", 0},
        {"99999999999", 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OMTextViewLookups::ZoomClassForText(c.mText), c.mClass) << '"' << c.mText << '"';
}

} // namespace
