#include "OVSceneDynamicSceneHeading.h"

#include "OVMacRoman.h"
#include "OVNameObject.h"
#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVScene.h"
#include "OVScript.h"
#include "OVStringUtilities.h"

#include <vector>

namespace {

// A list entry as the heading is compared with it: upper-cased, without
// the separator's characters and blanks at either end.
std::string ListedName(const OVNameObject& entry, const std::string& trimmed)
{
    std::string name = OVMacRoman::ToUpper(entry.GetName());
    TrimChars(name, trimmed);
    return name;
}

bool IsListed(const std::vector<OVNameObject>& list, const std::string& text,
              const std::string& trimmed)
{
    for (const OVNameObject& entry : list)
        if (ListedName(entry, trimmed) == text)
            return true;
    return false;
}

} // namespace

OVSceneDynamicSceneHeading::OVSceneDynamicSceneHeading(const OVScene& scene, OVScript* script)
    : mText(script ? script->GetText() : nullptr)
{
    Split(scene.GetHeadingText());
}

OVSceneDynamicSceneHeading::OVSceneDynamicSceneHeading(OVSPText* text, const std::string& heading)
    : mText(text)
{
    Split(heading);
}

void OVSceneDynamicSceneHeading::Split(const std::string& heading)
{
    static const std::vector<OVNameObject> kNoEntries;
    const OVSPTextData* data = mText ? &mText->GetTextData() : nullptr;
    const std::string introSeparator = data ? data->mSceneIntroSeparator : std::string(". ");
    const std::string timeSeparator = data ? data->mTimeSeparator : std::string(" - ");
    const std::vector<OVNameObject>& times = data ? data->mSceneTimes : kNoEntries;
    const std::vector<OVNameObject>& locations = data ? data->mSceneLocations : kNoEntries;
    const std::string blanks = GetBlankCharacters();

    // The intro ends where its whole separator first stands: the "." of
    // "INT./EXT. COURTHOUSE STEPS" is part of the intro. Without the whole
    // separator (a heading typed without its blank, or ending at the
    // intro), at the separator without its blanks.
    std::string introMark = introSeparator;
    TrimChars(introMark, blanks);
    std::string::size_type mark =
        introSeparator.empty() ? std::string::npos : heading.find(introSeparator);
    std::string::size_type start = mark == std::string::npos ? mark : mark + introSeparator.size();
    if (mark == std::string::npos && !introMark.empty()) {
        mark = heading.find(introMark);
        if (mark != std::string::npos) {
            start = mark + introMark.size();
            while (start < heading.size() && blanks.find(heading[start]) != std::string::npos)
                ++start;
        }
    }
    if (mark == std::string::npos) {
        mLocation = heading;
    } else {
        mIntro = heading.substr(0, mark);
        if (start < heading.size())
            mLocation = heading.substr(start);
    }

    // The time follows the last time separator, unless the whole location
    // is a listed place that holds the separator.
    std::string timeMark = timeSeparator;
    TrimChars(timeMark, blanks);
    const std::string::size_type last =
        timeMark.empty() ? std::string::npos : mLocation.rfind(timeMark);
    if (last != std::string::npos) {
        const std::string trimmed = timeMark + blanks;
        std::string candidate = mLocation.substr(last);
        TrimChars(candidate, trimmed);
        if (IsListed(times, candidate, trimmed) || !IsListed(locations, mLocation, trimmed)) {
            mTime = candidate;
            mLocation.erase(last);
        }
    }
    TrimRightChars(mLocation, timeSeparator);
}
