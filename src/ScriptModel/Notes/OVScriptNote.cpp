#include "OVScriptNote.h"

#include "OVDateText.h"
#include "OVNamedValue.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"

#include <boost/date_time/posix_time/posix_time.hpp>

namespace {

constexpr const char* kTypeName = "OVScriptNote";
constexpr std::int64_t kTicksPerDay = 86400LL * 1000000LL;

} // namespace

OVScriptNote::OVScriptNote() : OVScriptNote(-1) {}

OVScriptNote::OVScriptNote(std::int32_t id)
    : OVNameObject(kTypeName), mId(id), mIndex(-1),
      mBody(std::make_shared<OVQuireText>(nullptr, nullptr)), mDateTime(kNotADateTime),
      mDateModified(kNotADateTime), mColor(kColorBlack), mNoteMarkerId(0), mFlag(0)
{}

OVScriptNote::~OVScriptNote() = default;

void OVScriptNote::Read(OVIStream& stream)
{
    ReadNamedValue(stream, "Name", mName);
    // The body is read into a text of its own and copied over, so that a
    // body cut short never leaves the note's text half replaced; data that
    // ends before the body keeps the body as it is.
    if (stream.IsGood()) {
        OVQuireText body(nullptr, nullptr);
        if (ReadNamedObject(stream, "Body", body))
            mBody->CopyFrom(body);
    }
    ReadColor(stream, mColor);
    ReadNamedValue(stream, "Type", mType);
    ReadNamedValue(stream, "Title", mTitle);
    ReadNamedValue(stream, "NoteMarkerID", mNoteMarkerId);
    std::int32_t flag = mFlag;
    ReadNamedValue(stream, "Flag", flag);
    SetFlag(flag);
}

void OVScriptNote::Write(OVOStream& stream)
{
    WriteNamedValue(stream, "Name", mName);
    WriteNamedObject(stream, "Body", *mBody);
    WriteColor(stream, mColor);
    WriteNamedValue(stream, "Type", mType);
    WriteNamedValue(stream, "Title", mTitle);
    WriteNamedValue(stream, "NoteMarkerID", mNoteMarkerId);
    WriteNamedValue(stream, "Flag", mFlag);
}

std::string OVScriptNote::GetName() const
{
    return mTitle;
}

void OVScriptNote::SetName(const std::string& title)
{
    Touch();
    mTitle = title;
}

void OVScriptNote::SetColor(const OVColor& color)
{
    Touch();
    mColor = color;
}

void OVScriptNote::SetType(const std::string& type)
{
    Touch();
    mType = type;
}

void OVScriptNote::SetText(const OVQuireText& text)
{
    Touch();
    mBody->CopyFrom(text);
}

void OVScriptNote::InsertText(const std::string& text, const OVRangeSpec& range, bool keepFont,
                              bool refresh)
{
    Touch();
    mBody->ReplaceText(text, range, keepFont, refresh);
}

std::string OVScriptNote::GetDateTimeString() const
{
    return FormatDisplayDateTime(TicksToTime(mDateTime), false);
}

std::string OVScriptNote::GetDateModifiedString() const
{
    return FormatDisplayDateTime(TicksToTime(mDateModified), false);
}

void OVScriptNote::Touch()
{
    mDateModified = GetCurrentTime();
}

std::int64_t OVScriptNote::GetCurrentTime()
{
    // A posix time counts microseconds from the start of its day numbers.
    return TimeToTicks(boost::posix_time::second_clock::local_time());
}

std::int64_t OVScriptNote::TimeToTicks(const boost::posix_time::ptime& time)
{
    if (time.is_special())
        return kNotADateTime;
    return static_cast<std::int64_t>(time.date().day_number()) * kTicksPerDay +
           time.time_of_day().total_microseconds();
}

boost::posix_time::ptime OVScriptNote::TicksToTime(std::int64_t ticks)
{
    namespace pt = boost::posix_time;
    // Counted from a known day, so that no day number has to be turned back
    // into a date by hand.
    const pt::ptime epoch(boost::gregorian::date(1970, 1, 1));
    const std::int64_t epochTicks = TimeToTicks(epoch);
    if (ticks == kNotADateTime || ticks < 0)
        return pt::ptime(pt::not_a_date_time);
    try {
        return epoch + pt::microseconds(ticks - epochTicks);
    } catch (...) {
        // Out of the calendar's range.
        return pt::ptime(pt::not_a_date_time);
    }
}
