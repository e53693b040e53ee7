/*
 * Loads, stores and looks up the marker settings by index. Flags and texts sit in two parallel
 * arrays, and two key tables in the same order tie each slot to its name in the stream. Read and
 * Write go through the values in the same sequence, font first and the two switches last, so a
 * change to one needs the matching change in the other.
 */
#include "OVMoreContinued.h"

#include "OVFontMappingMgr.h"
#include "OVNamedValue.h"

namespace {

// Entry i names the flag of marker i, so the order must follow the index constants: 2,
// kSceneBottom, pairs "SceneBottomOfPage" here with "SceneBottom" in the text keys.
constexpr const char* kFlagKeys[] = {"BottomOfPage", "TopOfNext", "SceneBottomOfPage",
                                     "SceneTopOfNext"};
constexpr const char* kStringKeys[] = {"DialogueBottom", "DialogueTop", "SceneBottom", "SceneTop"};

bool IsMarker(int index)
{
    // 3 passes and 4 does not; without the lower bound, -1 would turn into a huge array index in
    // the callers' casts.
    return index >= 0 && index < OVMoreContinued::kMarkerCount;
}

} // namespace

OVMoreContinued::OVMoreContinued()
    : mFontSpec(OVFontSpec::GetDefaultFontName(), 12, 0, kColorBlack, kColorWhite, 0, 0),
      mFlags{true, true, true, true}, mAutoCharacterContinued(true), mDrawContinuedNums(true)
{}

OVMoreContinued::~OVMoreContinued() = default;

void OVMoreContinued::Read(OVIStream& stream)
{
    ReadNamedObject(stream, "FontSpec", mFontSpec);
    // With no mapping manager the name stays as read; otherwise the mapped name replaces it, and a
    // later Write stores that one.
    if (OVFontMappingMgr* mapping = OVFontMappingMgr::Instance())
        mFontSpec.SetFont(mapping->MapFontName(mFontSpec.GetFont()));
    for (int i = 0; i < kMarkerCount; ++i)
        ReadNamedValue(stream, kFlagKeys[i], mFlags[static_cast<std::size_t>(i)]);
    for (int i = 0; i < kMarkerCount; ++i)
        ReadNamedValue(stream, kStringKeys[i], mStrings[static_cast<std::size_t>(i)]);
    ReadNamedValue(stream, "ContinuedNumber", mDrawContinuedNums);
    ReadNamedValue(stream, "AutomaticCharacterContinueds", mAutoCharacterContinued);
}

void OVMoreContinued::Write(OVOStream& stream)
{
    WriteNamedObject(stream, "FontSpec", mFontSpec);
    for (int i = 0; i < kMarkerCount; ++i)
        WriteNamedValue(stream, kFlagKeys[i], mFlags[static_cast<std::size_t>(i)]);
    for (int i = 0; i < kMarkerCount; ++i)
        WriteNamedValue(stream, kStringKeys[i], mStrings[static_cast<std::size_t>(i)]);
    WriteNamedValue(stream, "ContinuedNumber", mDrawContinuedNums);
    WriteNamedValue(stream, "AutomaticCharacterContinueds", mAutoCharacterContinued);
}

bool OVMoreContinued::GetFlag(int index) const
{
    return IsMarker(index) && mFlags[static_cast<std::size_t>(index)];
}

void OVMoreContinued::SetFlag(int index, bool on)
{
    if (IsMarker(index))
        mFlags[static_cast<std::size_t>(index)] = on;
}

std::string OVMoreContinued::GetString(int index) const
{
    // The text is returned as a copy, so a later SetString does not alter what the caller holds.
    return IsMarker(index) ? mStrings[static_cast<std::size_t>(index)] : std::string();
}

void OVMoreContinued::SetString(int index, const std::string& text)
{
    if (IsMarker(index))
        mStrings[static_cast<std::size_t>(index)] = text;
}
