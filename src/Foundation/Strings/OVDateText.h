#pragma once

#include <boost/date_time/posix_time/ptime.hpp>

#include <string>

// Date-times as text and back. Times carry no time zone; "now" is the local
// wall-clock time to the second. Nothing here throws.

// The ISO basic form, for instance 20120305T132345.
std::string TimeToIsoString(const boost::posix_time::ptime& time);

// Whether the text reads as the ISO basic form.
bool IsIsoTimeText(const std::string& text);

// The time of an ISO basic text; the current local time when it does not read.
boost::posix_time::ptime IsoTextToTime(const std::string& text);

// Whole days from now until the time of the text, which is read in the
// delimited form (2012-03-05 13:23:45) or else as ISO basic. A time in the
// past gives 0 with mode 0, the positive count of days since it with mode 1,
// and the negative count with any other mode.
int DaysUntil(const std::string& text, int mode);

// The display text of a time, for instance "Mar 05, 2012 01:23 PM". With
// fromUniversal the time is first moved from universal to local time. Empty
// when the time cannot be shown (a special value, or a universal time before
// 1970).
std::string FormatDisplayDateTime(const boost::posix_time::ptime& time, bool fromUniversal);

// FormatDisplayDateTime of a text in the delimited form; empty when the text
// does not read.
std::string FormatDisplayDateTimeText(const std::string& text, bool fromUniversal);
