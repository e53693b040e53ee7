/*
 * Checks conversions between times and their text forms: compact ISO text, delimited text with a
 * space before the time, and the twelve-hour display form. Unreadable input has two outcomes that
 * callers must tell apart: reading a time or counting days falls back to now, while display text
 * comes back empty. One list of bad texts is run through both kinds of function.
 */
#include "OVDateText.h"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include <string>

namespace pt = boost::posix_time;
namespace gr = boost::gregorian;

namespace {

// The delimited form that DaysUntil and FormatDisplayDateTimeText read.
std::string DelimitedText(const pt::ptime& time)
{
    // Needs an ordinary time: Boost writes special values such as "not-a-date-time", which have no
    // "T" to replace.
    std::string text = pt::to_iso_extended_string(time);
    text[text.find('T')] = ' ';
    return text;
}

pt::ptime HoursFromNow(int hours)
{
    return pt::second_clock::local_time() + pt::hours(hours);
}

// Includes near misses: a date with no time, a well-shaped text with month 13 and day 45, and the
// words Boost itself writes for special values.
const char* const kGarbage[] = {"",
                                "abc",
                                " ",
                                "-",
                                "2012",
                                "2012-03-05",
                                "2012-13-45 10:00:00",
                                "20120305",
                                "20121345T000000",
                                "not-a-date-time",
                                "+infinity",
                                "T"};

} // namespace

TEST(OVDateText, IsoBasicFormRoundTrips)
{
    const pt::ptime time(gr::date(2012, 3, 5), pt::time_duration(13, 23, 45));
    EXPECT_EQ(TimeToIsoString(time), "20120305T132345");
    EXPECT_TRUE(IsIsoTimeText("20120305T132345"));
    EXPECT_EQ(IsoTextToTime("20120305T132345"), time);
}

TEST(OVDateText, UnreadableIsoTextGivesNow)
{
    for (const char* text : kGarbage) {
        EXPECT_FALSE(IsIsoTimeText(text)) << text;
        // The clock can tick during the call, so the result is bounded from both sides; the
        // comparisons include equality because the clock has whole seconds.
        const pt::ptime before = pt::second_clock::local_time();
        const pt::ptime read = IsoTextToTime(text);
        const pt::ptime after = pt::second_clock::local_time();
        EXPECT_TRUE(before <= read && read <= after) << text;
    }
}

TEST(OVDateText, DaysUntilCountsWholeDays)
{
    // 36 hours is a day and a half and counts as 1, cut towards zero. The second argument decides
    // what a past time gives: -36 hours is 0 with mode 0, 1 with mode 1 and -1 with mode 2.
    const std::string ahead = DelimitedText(HoursFromNow(36));
    const std::string behind = DelimitedText(HoursFromNow(-36));
    EXPECT_EQ(DaysUntil(ahead, 0), 1);
    EXPECT_EQ(DaysUntil(ahead, 1), 1);
    EXPECT_EQ(DaysUntil(ahead, 2), 1);
    EXPECT_EQ(DaysUntil(behind, 0), 0);
    EXPECT_EQ(DaysUntil(behind, 1), 1);
    EXPECT_EQ(DaysUntil(behind, 2), -1);
    // The extra hour absorbs the time that passes before DaysUntil reads the clock; exactly 240
    // hours could already count as 9 days.
    EXPECT_EQ(DaysUntil(DelimitedText(HoursFromNow(24 * 10 + 1)), 0), 10);
}

TEST(OVDateText, DaysUntilAlsoReadsIsoAndFallsBackToNow)
{
    EXPECT_EQ(DaysUntil(TimeToIsoString(HoursFromNow(50)), 0), 2);
    // Mode 2 keeps the sign, so a fallback to a past date would show as a negative number where
    // mode 0 would hide it as 0.
    for (const char* text : kGarbage)
        EXPECT_EQ(DaysUntil(text, 2), 0) << text;
}

TEST(OVDateText, DisplayTextUsesTwelveHourClock)
{
    // Noon and midnight are the edges: hour 12 stays 12 PM and hour 0 becomes 12 AM. Seconds are
    // cut, not rounded, so 09:59:59 shows as 09:59.
    const gr::date day(2012, 3, 5);
    const struct
    {
        pt::time_duration mTimeOfDay;
        const char* mText;
    } cases[] = {
        {pt::time_duration(13, 5, 0), "Mar 05, 2012 01:05 PM"},
        {pt::time_duration(12, 30, 0), "Mar 05, 2012 12:30 PM"},
        {pt::time_duration(0, 7, 0), "Mar 05, 2012 12:07 AM"},
        {pt::time_duration(9, 59, 59), "Mar 05, 2012 09:59 AM"},
        {pt::time_duration(23, 0, 0), "Mar 05, 2012 11:00 PM"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDisplayDateTime(pt::ptime(day, c.mTimeOfDay), false), c.mText);
    EXPECT_EQ(FormatDisplayDateTime(pt::ptime(gr::date(1999, 12, 31)), false),
              "Dec 31, 1999 12:00 AM");
}

TEST(OVDateText, DisplayTextOfUnshowableTimesIsEmpty)
{
    EXPECT_EQ(FormatDisplayDateTime(pt::ptime(pt::not_a_date_time), false), "");
    EXPECT_EQ(FormatDisplayDateTime(pt::ptime(pt::pos_infin), true), "");
    // Universal times before 1970 have no local form.
    EXPECT_EQ(FormatDisplayDateTime(pt::ptime(gr::date(1969, 12, 31)), true), "");
    // The local text depends on the machine's time zone, so only its presence is checked.
    EXPECT_NE(FormatDisplayDateTime(pt::ptime(gr::date(2012, 3, 5)), true), "");
}

TEST(OVDateText, DisplayTextOfDelimitedText)
{
    EXPECT_EQ(FormatDisplayDateTimeText("2012-03-05 13:23:45", false), "Mar 05, 2012 01:23 PM");
    for (const char* text : kGarbage)
        EXPECT_EQ(FormatDisplayDateTimeText(text, false), "") << text;
    // Compact ISO text is refused here, although DaysUntil accepts it.
    EXPECT_EQ(FormatDisplayDateTimeText("20120305T132345", true), "");
}

TEST(OVDateText, DelimitedTextWithOtherBytesInItsNumbersIsRefused)
{
    // Each once had Boost multiply a byte below '0' into an int past its
    // range (undefined: clang's sanitizer stops there; GCC narrows the
    // product, so there only the refusal shows). The last ones read as
    // before. Octal escapes take three digits at most: the number follows.
    const char nulDay[] = "2024-03-\00000005 13:05:00";
    const struct
    {
        // A std::string, because one row has a NUL inside. Its length is given as sizeof minus the
        // terminator; built from a bare pointer, the text would end after "2024-03-".
        std::string mText;
        const char* mDisplay;
    } cases[] = {
        {"2024\t20246-03-05 13:05:00", ""},
        {"2024-03-\26305000 13:05:00", ""},
        {"2024-03-\00100005 13:05:00", ""},
        {std::string(nulDay, sizeof nulDay - 1), ""},
        {"2024-03-05 1 00000:05:00", ""},
        {"2024-03-05 1/00000:05:00", ""},
        {"2024-03-05 13:05:00 ", ""},
        {"2012-Mar-05 13:23:45", "Mar 05, 2012 01:23 PM"},
        {"2012/03/05 13:23:45.5", "Mar 05, 2012 01:23 PM"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDisplayDateTimeText(c.mText, false), c.mDisplay) << c.mText;
        // An empty display text marks a refused row, for which DaysUntil must fall back to now and
        // give 0. The accepted rows are left out, since their day count changes with the current
        // date.
        if (*c.mDisplay == '\0') {
            EXPECT_EQ(DaysUntil(c.mText, 2), 0) << c.mText;
        }
    }
}
