/*
 * Works out who is in a scene from the cues in its text, and joins scene lists into one for the
 * script. BuildSceneCastList calls CollectSpeakingCharacters, where CollectCues walks the text and
 * hands each cue to a SpeakerCollector; MergeCastList then adds the silent characters.
 * GetScriptCastList reads no cues itself but merges the lists the scenes hold, once the script has
 * rebuilt the dirty ones. The name queries also look at the scene's list, not at its text. Most
 * comparisons here are exact, so they rely on names being in upper case.
 */
#include "OVCastListHelper.h"

#include "CharacterCue.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVEmbeddedDualDialogue.h"
#include "OVEmbeddedOmittedScene.h"
#include "OVParagraphRangeSpec.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVSPParagraphRun.h"
#include "OVSPText.h"
#include "OVScene.h"
#include "OVScript.h"
#include "OVStringUtilities.h"
#include "OVTextPosition.h"
#include "OVUsageEvent.h"

#include <algorithm>
#include <climits>
#include <map>
#include <vector>

namespace {

// A cue's name: bare of its extension, in upper case.
std::string NameOfCue(const std::string& cue)
{
    // Cues of one character with and without an extension must give the same name, since the
    // collector counts by exact name.
    std::string name = StripCharacterExtension(cue);
    UpperCaseRange(name.data(), name.data() + name.size());
    return name;
}

// The first paragraph of a text without its return.
std::string FirstParagraphText(const OVQuireText& text)
{
    OVGenericRange<int> range = text.GetParagraphRange(0);
    // The last paragraph may have no return, so the character is checked before it is dropped. The
    // length test comes first so that an empty text is not read at -1.
    if (range.mEnd > range.mStart && text.GetCharAt(range.mEnd - 1) == '\r')
        --range.mEnd;
    return text.GetText(OVRangeSpec(range), false, true);
}

// The result points into the list passed in, so that list must outlive it.
const OVCastMember* FindExactly(const OVCastList& castList, const std::string& name)
{
    for (auto member = castList.Begin(); member != castList.End(); ++member) {
        if (member->GetName() == name)
            return &*member;
    }
    return nullptr;
}

// Collects a scene's speaking characters, each name once.
class SpeakerCollector
{
public:
    // Both references must outlive the collector. Only names that pass through it are counted;
    // members already in the list are not known to it.
    SpeakerCollector(OVCastList& castList, const OVScene& scene)
        : mCastList(castList), mScene(scene)
    {}

    // A member stored for the scene, in its place and silent until a cue
    // of its name is met.
    void AddStored(const OVCastMember& member)
    {
        // Counting the stored name makes its first cue the second count, so AddCue turns on this
        // member's flag instead of appending the name again.
        ++mCounts[member.GetName()];
        OVCastMember silent = member;
        silent.SetSpeaking(false);
        mCastList.AppendMember(silent);
    }

    void AddCue(const std::string& cue)
    {
        const std::string name = NameOfCue(cue);
        // The first meeting appends the member, already speaking, with the arc beat the scene
        // holds for the name. A later one only sets the flag, which matters for stored members:
        // they go from 1 to 2 at their first cue.
        if (++mCounts[name] == 1) {
            mCastList.AppendMember(OVCastMember(name, mScene.GetCharacterArc(name), true));
            return;
        }
        for (auto member = mCastList.Begin(); member != mCastList.End(); ++member)
            if (member->GetName() == name)
                member->SetSpeaking(true);
    }

private:
    OVCastList& mCastList;
    const OVScene& mScene;
    std::map<std::string, int> mCounts;
};

// The cues of the range of a text and the first cue of each column of its
// dual-dialogue blocks, in the order they stand.
void CollectCues(const OVQuireText& text, OVSPText& host, const OVGenericRange<int>& range,
                 const OVStyleSheetID& cueStyle, SpeakerCollector& speakers)
{
    const auto nextCue = [&](std::int32_t from) {
        return text.FindNextParagraphOfStyle(cueStyle, false, OVStyleSheetID(), nullptr,
                                             OVTextPosition(from));
    };
    // Only blocks inside the range count: the search ends with it.
    const auto nextBlock = [&](std::int32_t& at) {
        // The position is passed by reference because the search moves it to the block found,
        // where the loop compares it with the next cue.
        return text.FindNextEmbedBefore(at, OVEmbeddedRef::kDualDialogue, 0, range.mEnd);
    };

    // Cues and blocks are two ascending sequences merged by position. With cues at 25 and 60 and a
    // block at 40, the order is the cue at 25, the left column, the right column, then the cue at
    // 60.
    std::int32_t cue = nextCue(range.mStart);
    std::int32_t blockAt = range.mStart;
    OVEmbeddedRef block = nextBlock(blockAt);
    while (true) {
        const bool cueInRange = cue >= 0 && cue < range.mEnd;
        const bool blockInRange = block.GetHandle() != nullptr && blockAt < range.mEnd;
        if (!cueInRange && !blockInRange)
            break;
        if (blockInRange && (!cueInRange || blockAt < cue)) {
            // The text may be the folded body of an omitted scene, known only as an OVQuireText,
            // so the script's text is passed separately as the host.
            OVEmbeddedDualDialogue columns(block.GetHandle(), &host);
            speakers.AddCue(FirstParagraphText(*columns.GetLeftText()));
            speakers.AddCue(FirstParagraphText(*columns.GetRightText()));
            blockAt += 2;
            if (blockAt >= range.mEnd)
                break;
            block = nextBlock(blockAt);
            continue;
        }
        const OVGenericRange<int> paragraph = text.GetRange(
            OVParagraphRangeSpec(OVParagraphRangeSpec::kWithoutReturn, OVRangeSpec(cue, cue)));
        speakers.AddCue(text.GetText(OVRangeSpec(paragraph), false, true));
        // Past the cue's return; an empty cue at the very end of the text
        // must not be found again.
        const std::int32_t after = std::max(text.GetParagraphRange(cue).mEnd, cue + 1);
        // A cue of -1 ends the cues alone; blocks left in the range are still taken before the
        // loop stops.
        cue = after < range.mEnd ? nextCue(after) : -1;
    }
}

} // namespace

OVCastList OVCastListHelper::GetScriptCastList() const
{
    OVCastList castList;
    if (mScript == nullptr)
        return castList;
    // The merge reads the lists as the scenes hold them, so without this step it would miss edits
    // still waiting for a rebuild.
    mScript->RebuildDirtySceneCastLists();
    for (auto scene = mScript->GetScenesBegin(); scene != mScript->GetScenesEnd(); ++scene)
        MergeCastList(castList, scene->GetCastList());
    return castList;
}

OVCastList OVCastListHelper::BuildSceneCastList(const OVScene& scene) const
{
    OVCastList castList;
    // Speakers go in first and so lead the list. A character who is both cued and stored as silent
    // stays one member and keeps speaking, because merging never clears the flag.
    CollectSpeakingCharacters(castList, scene);
    MergeCastList(castList, scene.GetNonSpeakingCharacters());
    return castList;
}

void OVCastListHelper::CollectSpeakingCharacters(OVCastList& castList, const OVScene& scene) const
{
    if (!scene.IsValid())
        return;
    OVSPText& text = *scene.GetSPText();
    SpeakerCollector speakers(castList, scene);

    // The body of an omitted scene is folded into its marker, which keeps
    // it, in a saved script too. The list stored for the scene keeps its
    // place, but who speaks is read from the body and the scene's range as
    // from any text: a file keeps no speaking flags, so stored flags would
    // come back silent.
    const bool omitted = scene.IsOmitted();
    if (omitted) {
        if (const OVSPParagraphRun* run = scene.GetParagraphRun()) {
            const OVCastList stored = run->GetCastList();
            for (auto member = stored.Begin(); member != stored.End(); ++member)
                speakers.AddStored(*member);
        }
    }

    const OVGenericRange<int> range = scene.GetRange();
    // A start of INT_MAX with an end of 0 covers no text. Stored members of an omitted scene were
    // added above and stay in the list.
    if (range.mStart == INT_MAX && range.mEnd == 0)
        return;
    OVElementList* elements = text.GetElementList();
    const OVElement* character =
        elements ? elements->FindByName(OVElement::GetDefaultName(OVElement::kCharacterType))
                 : nullptr;
    // Cues are recognized by the paragraph style of the Character element, so without that element
    // there is nothing to search for.
    if (character == nullptr)
        return;
    const OVStyleSheetID cueStyle = character->GetParagraphSpec().GetStyleSheetID();
    if (omitted) {
        std::int32_t markerAt = range.mStart;
        const OVEmbeddedRef marker =
            text.FindNextEmbedBefore(markerAt, OVEmbeddedRef::kOmittedScene, 0, range.mEnd);
        if (marker.GetHandle() != nullptr) {
            OVEmbeddedOmittedScene folded(marker.GetHandle());
            // Offsets in the body count from its own start, so the whole of it is read from 0 to
            // its length rather than with the scene's range.
            if (OVQuireText* body = folded.GetQuireText())
                CollectCues(*body, text, OVGenericRange<int>(0, body->GetTextLength()), cueStyle,
                            speakers);
        }
    }
    CollectCues(text, text, range, cueStyle, speakers);
}

void OVCastListHelper::MergeCastList(OVCastList& target, const OVCastList& source)
{
    // With ANNA silent in the target, and ANNA speaking and BOB silent in the source, the target
    // ends as ANNA speaking, BOB silent. The target's member keeps its own arc beat, and only the
    // first one of the name is touched.
    for (auto member = source.Begin(); member != source.End(); ++member) {
        bool found = false;
        for (auto existing = target.Begin(); existing != target.End(); ++existing) {
            if (existing->GetName() != member->GetName())
                continue;
            found = true;
            if (member->IsSpeaking())
                existing->SetSpeaking(true);
            break;
        }
        if (!found)
            target.AppendMember(*member);
    }
}

// Only the name asked for is upper-cased. A member stored in mixed case is not found here, though
// SceneCastListContains would find it.
bool OVCastListHelper::IsInScene(const std::string& name, const OVScene& scene) const
{
    std::string upper = name;
    UpperCaseRange(upper.data(), upper.data() + upper.size());
    return FindExactly(scene.GetCastList(), upper) != nullptr;
}

bool OVCastListHelper::SceneCastListContains(const std::string& name, const OVScene& scene) const
{
    return scene.GetCastList().Contains(name);
}

bool OVCastListHelper::IsSpeakingInScene(const std::string& name, const OVScene& scene) const
{
    // The local copy keeps the list alive while the member pointer is in use. The name must
    // already be in upper case to match an upper-case member.
    const OVCastList castList = scene.GetCastList();
    const OVCastMember* member = FindExactly(castList, name);
    return member != nullptr && member->IsSpeaking();
}

// This is not the opposite of IsSpeakingInScene: for a name the scene lacks, both are false.
bool OVCastListHelper::IsNonSpeakingInScene(const std::string& name, const OVScene& scene) const
{
    const OVCastList castList = scene.GetCastList();
    const OVCastMember* member = FindExactly(castList, name);
    return member != nullptr && !member->IsSpeaking();
}

void OVCastListHelper::SortByCustomOrder(OVCastList& castList) const
{
    PostUsageEvent("Cast List Options");
    if (mScript != nullptr)
        castList.SortByOrder(mScript->GetCustomCastOrder());
}

void OVCastListHelper::SortAlphabetically(OVCastList& castList)
{
    castList.Sort(OVCastList::kSortByName);
}

void OVCastListHelper::ConvertLegacyAutoCastList(bool autoCastList,
                                                 const std::string& elementName) const
{
    if (mScript == nullptr)
        return;
    // Both names are fetched at the first call that has a script and kept for the rest of the
    // process.
    static const std::string kCastList = OVElement::GetDefaultName(OVElement::kCastListType);
    static const std::string kGeneral = OVElement::GetDefaultName(OVElement::kGeneralType);
    // Going on would turn the "Cast List" paragraphs into "General" and leave the second
    // conversion none to turn back.
    if (autoCastList && elementName == kCastList)
        return;
    // The old paragraphs must be converted first; in the other order, those just made "Cast List"
    // would become "General" as well.
    mScript->ConvertParagraphElements(kCastList, kGeneral);
    if (autoCastList)
        mScript->ConvertParagraphElements(elementName, kCastList);
}
