/*
 * Moves the per-element read-aloud flags between a script's voice settings and the dialog derived
 * from this class, and supplies checks on actor names and slider conversions. Loading and saving
 * walk the same element list by index, so that list must keep its order between the two. The
 * stored set holds the upper-cased names of elements that are passed over.
 */
#include "OVSpeechEditNarratorPanel.h"

#include "OVActor.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVMacRoman.h"
#include "OVUsageEvent.h"
#include "OVVoicePrefs.h"

#include <set>

OVSpeechEditNarratorPanel::OVSpeechEditNarratorPanel(OVElementList* elements,
                                                     std::vector<OVActor>* actors,
                                                     OVVoicePrefs* voicePrefs)
    : mElements(elements), mActors(actors), mVoicePrefs(voicePrefs)
{
    // The flags are not loaded here: AddElementPref is pure virtual and the derived object does
    // not exist yet, so LoadNarratorElements has to be called after construction.
    PostUsageEvent("Assign Voices");
}

OVSpeechEditNarratorPanel::~OVSpeechEditNarratorPanel() = default;

void OVSpeechEditNarratorPanel::LoadNarratorElements()
{
    if (!mElements || !mVoicePrefs)
        return;
    const std::set<std::string> passedOver = mVoicePrefs->GetNarratorElements();
    const std::vector<OVElement>& elements = mElements->GetElements();
    for (std::size_t index = 0; index < elements.size(); ++index) {
        const std::string name = OVMacRoman::ToUpper(elements[index].GetName());
        // The flag is the reverse of membership: with {"ACTION"} stored, an element named "Action"
        // gets false.
        AddElementPref(static_cast<int>(index), passedOver.count(name) == 0);
    }
}

void OVSpeechEditNarratorPanel::SaveNarratorElements()
{
    if (!mElements || !mVoicePrefs)
        return;
    // Built afresh, so a stored name that matches no element is dropped on saving.
    std::set<std::string> passedOver;
    const std::vector<OVElement>& elements = mElements->GetElements();
    for (std::size_t index = 0; index < elements.size(); ++index) {
        if (IsElementInSet(static_cast<int>(index)))
            passedOver.insert(OVMacRoman::ToUpper(elements[index].GetName()));
    }
    mVoicePrefs->SetNarratorElements(passedOver);
}

int OVSpeechEditNarratorPanel::FindActor(const std::string& name) const
{
    if (!mActors)
        return -1;
    for (std::size_t index = 0; index < mActors->size(); ++index) {
        if ((*mActors)[index].GetName() == name)
            return static_cast<int>(index);
    }
    return -1;
}

bool OVSpeechEditNarratorPanel::IsValidActorName(const std::string& name, int except,
                                                 bool checkAll) const
{
    if (name.empty())
        return false;
    if (!mActors)
        return true;
    for (std::size_t index = 0; index < mActors->size(); ++index) {
        if (!checkAll && static_cast<int>(index) == except)
            continue;
        if ((*mActors)[index].GetName() == name)
            return false;
    }
    return true;
}

std::string OVSpeechEditNarratorPanel::MakeNewActorName(const std::string& base) const
{
    std::size_t number = mActors ? mActors->size() : 0;
    std::string name = base + std::to_string(number);
    // With three actors and base "Voice" the first try is "Voice3", then "Voice4" if that is
    // taken. checkAll is true, so the -1 excludes no one.
    while (!IsValidActorName(name, -1, true))
        name = base + std::to_string(++number);
    return name;
}

std::optional<int> OVSpeechEditNarratorPanel::SliderValueForLevel(int level)
{
    if (level < 0 || level >= kLevelCount)
        return std::nullopt;
    return 20 * (level + 1);
}

int OVSpeechEditNarratorPanel::LevelForSliderValue(int value)
{
    switch (value) {
    case 20:
        return 0;
    case 40:
        return 1;
    case 60:
        return 2;
    case 80:
        return 3;
    // Takes 100 as well as values between the steps: 50 gives 4, not the nearest level.
    default:
        return 4;
    }
}
