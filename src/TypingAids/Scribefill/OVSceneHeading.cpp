/*
 * Splits a scene heading into intro, location and time and tells which list and which separator
 * belong to an offset in it. The constructors upper-case the text and call Parse, which first
 * tries the whole text against the lists and then leaves the rest to ParseParts. The results are
 * offsets into mText that the getters and the offset queries read. List numbers are 2 for intros,
 * 3 for locations and 4 for times, one lower than the kinds the settings dialog uses.
 */
#include "OVSceneHeading.h"

#include "OVMacRoman.h"
#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVStringUtilities.h"

#include <vector>

namespace {

// A list entry holds the text, ignoring case, anywhere in it.
bool AnyEntryHolds(const std::vector<OVNameObject>& list, const std::string& text)
{
    for (const OVNameObject& entry : list)
        if (FindText(entry.GetName(), text, true) >= 0)
            return true;
    return false;
}

// The rest may be any piece of the separator and an empty rest counts, so " -" and "" both lie in
// " - ".
bool IsInSeparator(const std::string& separator, const std::string& rest)
{
    return separator.find(rest) != std::string::npos;
}

} // namespace

OVSceneHeading::OVSceneHeading(OVSPText* text) : OVTextElement(text)
{
    mText = OVMacRoman::ToUpper(mText);
    Parse();
}

OVSceneHeading::OVSceneHeading(OVSPText* text, const std::string& given)
    : OVTextElement(text, given)
{
    mText = OVMacRoman::ToUpper(mText);
    Parse();
}

void OVSceneHeading::Parse()
{
    const int length = static_cast<int>(mText.size());
    // The references below bind to the script's own lists or to this empty one without a copy, so
    // it has to outlive them.
    static const std::vector<OVNameObject> kNoEntries;
    const OVSPTextData* data = mSPText ? &mSPText->GetTextData() : nullptr;
    const std::vector<OVNameObject>& intros = data ? data->mSceneIntros : kNoEntries;
    const std::vector<OVNameObject>& locations = data ? data->mSceneLocations : kNoEntries;
    const std::vector<OVNameObject>& times = data ? data->mSceneTimes : kNoEntries;
    // The order of the three tests decides: text held by both an intro and a location is an intro.
    // Offsets not set here keep their initial 0, so the parse counts on a freshly built object.
    if (AnyEntryHolds(intros, mText)) {
        mIntroEnd = mLocationStart = mLocationEnd = mTimeStart = mTimeEnd = length;
        return;
    }
    if (AnyEntryHolds(locations, mText)) {
        mLocationEnd = mTimeStart = mTimeEnd = length;
        return;
    }
    if (AnyEntryHolds(times, mText)) {
        mTimeStart = 0;
        mTimeEnd = length;
        return;
    }
    ParseParts(data ? data->mSceneIntroSeparator : std::string(". "),
               data ? data->mTimeSeparator : std::string(" - "));
}

void OVSceneHeading::ParseParts(const std::string& introSeparator, const std::string& timeSeparator)
{
    static const std::vector<OVNameObject> kNoEntries;
    const OVSPTextData* data = mSPText ? &mSPText->GetTextData() : nullptr;
    const std::vector<OVNameObject>& intros = data ? data->mSceneIntros : kNoEntries;
    const std::vector<OVNameObject>& locations = data ? data->mSceneLocations : kNoEntries;
    const int length = static_cast<int>(mText.size());

    // The intro by its separator, else by the list.
    const std::string::size_type separator =
        introSeparator.empty() ? std::string::npos : mText.find(introSeparator);
    // "INT. HOUSE - DAY" with ". " has its intro end at 3 and its location start at 5. The first
    // separator in the text counts.
    if (separator != std::string::npos) {
        mIntroEnd = static_cast<int>(separator);
        mLocationStart = mIntroEnd + static_cast<int>(introSeparator.size());
    }
    if (mIntroStart >= mIntroEnd) {
        // The first entry in list order that begins the text is the only one tried. With "INT"
        // listed, "INTERIOR" leaves "ERIOR", which is no piece of the separator, so the intro is
        // dropped again and the text is read as a location.
        for (const OVNameObject& entry : intros) {
            const std::string intro = OVMacRoman::ToUpper(entry.GetName());
            if (!intro.empty() && mText.compare(0, intro.size(), intro) == 0) {
                mIntroEnd = static_cast<int>(intro.size());
                break;
            }
        }
        if (mIntroEnd > 0) {
            // "INT." typed: the intro is finished and nothing else is typed.
            if (IsInSeparator(introSeparator, mText.substr(static_cast<std::size_t>(mIntroEnd))))
                mLocationStart = mLocationEnd = length;
            else
                mIntroEnd = 0;
        }
    }

    // Location and time.
    mTimeEnd = length;
    const std::string fromLocation = mText.substr(static_cast<std::size_t>(mLocationStart));
    if (AnyEntryHolds(locations, fromLocation)) {
        mLocationEnd = mTimeStart = length;
    } else {
        // Finds a listed location followed by a separator still being typed. In "INT. HOUSE -" the
        // rest after HOUSE is " -", so the location ends at 10 and the time starts at 12, the
        // length.
        for (const OVNameObject& entry : locations) {
            const std::string& location = entry.GetName();
            if (location.empty() || location.size() > fromLocation.size())
                continue;
            if (EqualsNoCase(fromLocation.substr(0, location.size()), location) &&
                IsInSeparator(timeSeparator, fromLocation.substr(location.size()))) {
                mLocationEnd = mLocationStart + static_cast<int>(location.size());
                mTimeStart = length;
                break;
            }
        }
        // A match above leaves a location end beyond 0, so 0 means nothing was found. The last
        // separator is used because a location may hold one: "HOUSE - KITCHEN - DAY" splits before
        // DAY. One that stands before the location is not taken.
        if (mLocationEnd == 0) {
            const std::string::size_type last =
                timeSeparator.empty() ? std::string::npos : mText.rfind(timeSeparator);
            if (last == std::string::npos || static_cast<int>(last) < mLocationStart) {
                mLocationEnd = mTimeStart = length;
            } else {
                mLocationEnd = static_cast<int>(last);
                mTimeStart = mLocationEnd + static_cast<int>(timeSeparator.size());
            }
        }
    }

    // The location by the list, when no time was found.
    if (mTimeStart >= mTimeEnd) {
        for (const OVNameObject& entry : locations) {
            const std::string& location = entry.GetName();
            if (!location.empty() && fromLocation.compare(0, location.size(), location) == 0) {
                mLocationEnd = mLocationStart + static_cast<int>(location.size());
                if (mLocationEnd < length &&
                    !IsInSeparator(timeSeparator,
                                   mText.substr(static_cast<std::size_t>(mLocationEnd))))
                    mLocationEnd = length;
                break;
            }
        }
    }
}

std::string OVSceneHeading::Part(int start, int end) const
{
    // Keeps a negative count from turning into a huge size in substr.
    if (start >= end)
        return std::string();
    return mText.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

std::string OVSceneHeading::GetIntro() const
{
    return Part(mIntroStart, mIntroEnd);
}

std::string OVSceneHeading::GetLocation() const
{
    std::string location = Part(mLocationStart, mLocationEnd);
    TrimLeftChars(location, "\t\r ");
    return location;
}

std::string OVSceneHeading::GetTime() const
{
    return Part(mTimeStart, mTimeEnd);
}

bool OVSceneHeading::IsAtOpenPartEnd(int offset) const
{
    // Once a time is present nothing is open any more; until then both ends of the time separator
    // count.
    return (offset == mLocationEnd || offset == mTimeStart) && mTimeEnd <= mTimeStart;
}

int OVSceneHeading::GetListAt(int offset) const
{
    // In "INT. HOUSE - DAY" offsets up to 3 belong to the intro, 4 to 10 to the location and later
    // ones to the time.
    if (offset <= mIntroEnd)
        return 2;
    return offset > mLocationEnd ? 4 : 3;
}

int OVSceneHeading::GetPartEnd(int offset, bool keepTrailingBlanks) const
{
    int end = static_cast<int>(mText.size());
    if (offset <= mIntroEnd)
        end = mIntroEnd;
    else if (offset <= mLocationEnd)
        end = mLocationEnd;
    return keepTrailingBlanks ? end : BeforeBlanks(end);
}

int OVSceneHeading::GetNextList(int offset) const
{
    // Up to the start of the location the location list comes next, after it the times.
    return offset > mLocationStart ? 4 : 3;
}

std::string OVSceneHeading::GetSeparatorRemainder(int offset, const std::string& introSeparator,
                                                  const std::string& timeSeparator) const
{
    auto rest = [](const std::string& separator, int typed) {
        return typed >= 0 && static_cast<std::size_t>(typed) < separator.size()
                   ? separator.substr(static_cast<std::size_t>(typed))
                   : std::string();
    };
    // The offsets come from the parse, so the separators passed in should be those it used. For
    // "INT." the intro ends at 3, and offset 4 with ". " leaves " " to type. Where both ranges
    // hold the offset, the intro separator wins.
    if (mIntroEnd <= offset && offset <= mLocationStart)
        return rest(introSeparator, offset - mIntroEnd);
    if (mLocationEnd <= offset && offset <= mTimeStart)
        return rest(timeSeparator, offset - mLocationEnd);
    return std::string();
}
