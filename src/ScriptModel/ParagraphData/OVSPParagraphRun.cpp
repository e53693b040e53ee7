#include "OVSPParagraphRun.h"

#include "OVIStream.h"
#include "OVOStream.h"
#include "OVStringUtilities.h"

#include <algorithm>
#include <cstdint>
#include <typeinfo>
#include <utility>

OVSPParagraphRun::OVSPParagraphRun()
    : mLegacyValue(0), mColorIndex(-1), mCastListBuilt(false), mNoteIconHighlighted(false)
{}

OVSPParagraphRun::OVSPParagraphRun(const OVGenericRange<int>& range, const std::string& number,
                                   const std::string& label, const std::string& bookmark,
                                   int legacyValue, const std::string& summary)
    : OVAbstractParagraphRun(range), mNumber(number), mLabel(label), mSummary(summary),
      mBookmark(bookmark), mLegacyValue(legacyValue), mColorIndex(-1), mCastListBuilt(false),
      mNoteIconHighlighted(false)
{}

OVSPParagraphRun::OVSPParagraphRun(const OVSPParagraphRun& other) = default;

OVSPParagraphRun::OVSPParagraphRun(OVSPParagraphRun&& other) noexcept
    : OVAbstractParagraphRun(other), OVStreamObject(other), mNumber(std::move(other.mNumber)),
      mLabel(std::move(other.mLabel)), mSummary(std::move(other.mSummary)),
      mTitle(std::move(other.mTitle)), mBookmark(std::move(other.mBookmark)),
      mLegacyValue(other.mLegacyValue), mColorIndex(other.mColorIndex),
      mCastListBuilt(other.mCastListBuilt), mScriptNoteIDs(std::move(other.mScriptNoteIDs)),
      mCastList(std::move(other.mCastList)), mNoteIconHighlighted(other.mNoteIconHighlighted)
{}

OVSPParagraphRun::~OVSPParagraphRun() = default;

OVAbstractParagraphRun& OVSPParagraphRun::operator=(const OVAbstractParagraphRun& other)
{
    return *this = dynamic_cast<const OVSPParagraphRun&>(other);
}

OVSPParagraphRun& OVSPParagraphRun::operator=(const OVSPParagraphRun& other)
{
    OVAbstractParagraphRun::operator=(other);
    mNumber = other.mNumber;
    mLabel = other.mLabel;
    mSummary = other.mSummary;
    mTitle = other.mTitle;
    mBookmark = other.mBookmark;
    mLegacyValue = other.mLegacyValue;
    mColorIndex = other.mColorIndex;
    mCastList = other.mCastList;
    mScriptNoteIDs = other.mScriptNoteIDs;
    return *this;
}

OVSPParagraphRun& OVSPParagraphRun::operator=(OVSPParagraphRun&& other) noexcept
{
    OVAbstractParagraphRun::operator=(other);
    mNumber = std::move(other.mNumber);
    mLabel = std::move(other.mLabel);
    mSummary = std::move(other.mSummary);
    mTitle = std::move(other.mTitle);
    mBookmark = std::move(other.mBookmark);
    mLegacyValue = other.mLegacyValue;
    mColorIndex = other.mColorIndex;
    mCastList = std::move(other.mCastList);
    mScriptNoteIDs = std::move(other.mScriptNoteIDs);
    mCastListBuilt = other.mCastListBuilt;
    mNoteIconHighlighted = other.mNoteIconHighlighted;
    return *this;
}

void OVSPParagraphRun::Read(OVIStream& stream)
{
    OVGenericRange<int> range = GetRange();
    std::int32_t start = range.mStart;
    std::int32_t end = range.mEnd;
    std::int32_t legacyValue = mLegacyValue;
    std::int32_t colorIndex = mColorIndex;
    stream.ReadLong(start);
    stream.ReadLong(end);
    stream.ReadStdString(mNumber);
    stream.ReadStdString(mLabel);
    stream.ReadStdString(mBookmark);
    stream.ReadLong(legacyValue);
    stream.ReadStdString(mSummary);
    stream.ReadStdString(mTitle);
    stream.ReadLong(colorIndex);
    mLegacyValue = legacyValue;
    mColorIndex = colorIndex;
    // The cast runs to the end of the run's frame; older runs stop before it.
    while (stream.IsGood()) {
        std::string name;
        bool speaking = false;
        std::string arcBeat;
        stream.ReadStdString(name);
        stream.ReadBool(speaking);
        stream.ReadStdString(arcBeat);
        mCastList.AddMember(name, arcBeat, speaking);
    }
    SetRange({start, end});
}

void OVSPParagraphRun::Write(OVOStream& stream)
{
    const OVGenericRange<int> range = GetRange();
    stream.WriteLong(range.mStart);
    stream.WriteLong(range.mEnd);
    stream.WriteStdString(mNumber);
    stream.WriteStdString(mLabel);
    stream.WriteStdString(mBookmark);
    stream.WriteLong(mLegacyValue);
    stream.WriteStdString(mSummary);
    stream.WriteStdString(mTitle);
    stream.WriteLong(mColorIndex);
    const OVCastList cast = mCastList;
    for (auto member = cast.Begin(); member != cast.End(); ++member) {
        stream.WriteStdString(member->GetName());
        stream.WriteBool(member->IsSpeaking());
        stream.WriteStdString(member->GetArcBeat());
    }
}

void OVSPParagraphRun::RemoveScriptNoteID(int id)
{
    const auto found = std::find(mScriptNoteIDs.begin(), mScriptNoteIDs.end(), id);
    if (found != mScriptNoteIDs.end())
        mScriptNoteIDs.erase(found);
}

void OVSPParagraphRun::AddCastMember(const std::string& name, const std::string& arcBeat,
                                     bool speaking)
{
    mCastList.AddMember(name, arcBeat, speaking);
}

void OVSPParagraphRun::RemoveCastMember(const std::string& name)
{
    mCastList.RemoveMember(name);
}

void OVSPParagraphRun::RenameCastMember(const std::string& oldName, const std::string& newName)
{
    for (auto member = mCastList.Begin(); member != mCastList.End(); ++member) {
        if (member->GetName() == oldName) {
            const OVCastMember copy = *member;
            mCastList.RenameMember(copy, newName);
            return;
        }
    }
}

OVCastList OVSPParagraphRun::GetNonSpeakingCastMembers() const
{
    OVCastList list;
    for (auto member = mCastList.Begin(); member != mCastList.End(); ++member) {
        if (!member->IsSpeaking())
            list.AddMember(member->GetName(), member->GetArcBeat(), false);
    }
    return list;
}

std::string OVSPParagraphRun::GetCharacterArc(const std::string& name) const
{
    std::string key = name;
    UpperCaseRange(key.data(), key.data() + key.size());
    TrimChars(key, "\t\r ");
    for (auto member = mCastList.Begin(); member != mCastList.End(); ++member) {
        if (member->GetName() == key)
            return member->GetArcBeat();
    }
    return "";
}

void OVSPParagraphRun::SetCharacterArc(const std::string& name, const std::string& arcBeat)
{
    std::string upper = name;
    UpperCaseRange(upper.data(), upper.data() + upper.size());
    mCastList.SetArcBeat(upper, arcBeat);
}

bool OVSPParagraphRun::IsEmpty() const
{
    return mNumber.empty() && mLabel.empty() && mSummary.empty() && mTitle.empty() &&
           mBookmark.empty() && mColorIndex == -1 && mCastList.Size() == 0 &&
           mScriptNoteIDs.empty();
}
