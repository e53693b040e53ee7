/*
 * Checks the fixed palette of note colours in both directions, and the conversion between Boost
 * times and the tick counts that notes use. Palette indices run from 1 to 7. Index 0 is the answer
 * for a colour outside the palette, and black the answer for an index outside it.
 */
#include "OVScriptNote.h"
#include "OVScriptNoteMgr.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(OVScriptNotePaletteTest, IndicesAndColoursAnswerEachOther)
{
    struct Case
    {
        int index;
        OVColor color;
    };
    const std::vector<Case> palette{
        {1, OVColor(0xFFFF, 0, 0)},           {2, OVColor(0xFFFF, 0xC8C8, 0)},
        {3, OVColor(0xFFFF, 0xFFFF, 0)},      {4, OVColor(0, 0xFFFF, 0)},
        {5, OVColor(0, 0, 0xFFFF)},           {6, OVColor(0x8989, 0x5757, 0xCFCF)},
        {7, OVColor(0x8080, 0x8080, 0x8080)},
    };
    for (const Case& c : palette) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(OVScriptNoteMgr::GetNoteColorForIndex(c.index), c.color);
        EXPECT_EQ(OVScriptNoteMgr::GetNoteColorIndex(c.color), c.index);
        EXPECT_TRUE(OVScriptNoteMgr::IsNoteColor(c.color));
    }
    for (const int outside : {0, 8, -1})
        EXPECT_EQ(OVScriptNoteMgr::GetNoteColorForIndex(outside), kColorBlack) << outside;
    // A match has to be exact in all three channels: red with a blue value of 1 is already no note
    // colour. Black is the fallback for bad indices but is not itself in the palette.
    for (const OVColor& other :
         {kColorBlack, OVColor(0xFFFF, 0, 1), OVColor(0xFFFF, 0xFFFF, 0xFFFF)}) {
        EXPECT_EQ(OVScriptNoteMgr::GetNoteColorIndex(other), 0);
        EXPECT_FALSE(OVScriptNoteMgr::IsNoteColor(other));
    }
}

TEST(OVScriptNoteTimeTest, TickCountsAndPosixTimesConvertBothWays)
{
    namespace pt = boost::posix_time;
    const pt::ptime time(boost::gregorian::date(2012, 3, 5), pt::time_duration(13, 23, 45));
    const std::int64_t ticks = OVScriptNote::TimeToTicks(time);
    EXPECT_EQ(OVScriptNote::TicksToTime(ticks), time);
    // A time that is not a date has its own tick value, which must turn back into such a time and
    // not into a real date.
    EXPECT_EQ(OVScriptNote::TimeToTicks(pt::ptime(pt::not_a_date_time)),
              OVScriptNote::kNotADateTime);
    EXPECT_TRUE(OVScriptNote::TicksToTime(OVScriptNote::kNotADateTime).is_not_a_date_time());
    // The current time is a tick count of the same kind, to the second.
    const pt::ptime now = OVScriptNote::TicksToTime(OVScriptNote::GetCurrentTime());
    // is_special also covers the infinities, so this asks for an ordinary date and time.
    EXPECT_FALSE(now.is_special());
    EXPECT_EQ(now.time_of_day().fractional_seconds(), 0);
}

} // namespace
