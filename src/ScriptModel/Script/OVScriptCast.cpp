#include "OVScript.h"

#include "OVCastList.h"
#include "OVCastListHelper.h"
#include "OVCharacterHighlightList.h"
#include "OVElement.h"
#include "OVSPText.h"
#include "OVStringUtilities.h"
#include "OVStyleSheetID.h"
#include "OVTextPosition.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace {

constexpr const char* kCharacterColumnType = "CharacterColumnType";
constexpr const char* kCharacterArcColumnType = "CharacterArcColumnType";

// Arc beats of one character from two scenes, one after the other with a
// blank line between.
std::string JoinArcBeats(const std::string& first, const std::string& second)
{
    if (first.empty())
        return second;
    if (second.empty())
        return first;
    return first + "\r\r" + second;
}

} // namespace

OVCharacterHighlightList OVScript::GetCharacterHighlights()
{
    OVCastList castList = OVCastListHelper(this).GetScriptCastList();
    castList.Sort(OVCastList::kSortByName);
    OVCharacterHighlightList& stored = mText->GetTextData().mCharacterHighlighting;
    OVCharacterHighlightList highlights;
    for (auto member = castList.Begin(); member != castList.End(); ++member) {
        if (!member->IsSpeaking())
            continue;
        const CharacterHighlightInfo info = stored.FindOrAdd(member->GetName());
        highlights.AddEntry(info.mName, info.mVisible, info.mColor);
    }
    return highlights;
}

void OVScript::SetCharacterHighlights(const OVCharacterHighlightList& highlights)
{
    mText->GetTextData().mCharacterHighlighting = highlights;
}

void OVScript::RenameCharacterColumns(const std::string& oldName, std::string& newName)
{
    UpperCaseRange(newName.data(), newName.data() + newName.size());
    for (const char* type : {kCharacterColumnType, kCharacterArcColumnType}) {
        const auto column = std::find_if(
            mCharacterNavColumns.begin(), mCharacterNavColumns.end(),
            [&](const OVColumnPref& c) { return c.mName == oldName && c.mTypeName == type; });
        if (column == mCharacterNavColumns.end())
            continue;
        const int width = column->mWidth;
        mCharacterNavColumns.erase(column);
        mCharacterNavColumns.emplace_back(newName, width, type);
    }
}

void OVScript::SaveCastListOrder(const OVCastList& castList)
{
    if (mCastListSortOrder != OVCastList::kSortCustom)
        return;
    mCustomCastOrder.clear();
    for (auto member = castList.Begin(); member != castList.End(); ++member)
        mCustomCastOrder.push_back(member->GetName());
}

void OVScript::MergeSceneCastLists(OVScene& target, const OVScene& source)
{
    OVCastList merged = target.GetCastList();
    const OVCastList incoming = source.GetCastList();
    for (auto member = incoming.Begin(); member != incoming.End(); ++member) {
        const auto own = std::find_if(merged.Begin(), merged.End(), [&](const OVCastMember& m) {
            return m.GetName() == member->GetName();
        });
        if (own != merged.End())
            own->SetArcBeat(JoinArcBeats(own->GetArcBeat(), member->GetArcBeat()));
        else
            merged.AddMember(member->GetName(), member->GetArcBeat(), false, mCastListSortOrder);
    }
    target.SetCastList(merged);
}

void OVScript::WillChangeParagraphStyle(int paragraphStyleId)
{
    const OVElement* element =
        mElementList.FindByStyleSheetID(OVStyleSheetID(0, paragraphStyleId, true));
    if (element == nullptr || element->GetTypeCode() == OVElement::kSceneHeadingType)
        return;
    const std::int32_t selectionStart = mText->GetSelection().mStart;
    if (GetElementTypeAt(OVTextPosition(selectionStart)) != OVElement::kSceneHeadingType)
        return;

    // The heading is about to go, and its scene with it.
    std::size_t index = 0;
    if (mOpening && !mScenes.empty()) {
        index = mScenes.size() - 1;
    } else {
        UpdateScenes();
        if (mScenes.empty())
            return;
        const auto holder = std::find_if(mScenes.begin(), mScenes.end(), [&](const OVScene& scene) {
            const OVGenericRange<int> range = scene.GetRange();
            return range.mStart <= selectionStart && selectionStart < range.mEnd;
        });
        index = holder != mScenes.end() ? static_cast<std::size_t>(holder - mScenes.begin())
                                        : mScenes.size() - 1;
    }
    OVScene scene = mScenes[index];
    if (index > 0)
        MergeSceneCastLists(mScenes[index - 1], scene);
    scene.SetCastList(OVCastList());
}

void OVScript::AdjustScenesForDeletion(std::int32_t offset, std::int32_t delta)
{
    if (delta >= 0)
        return;
    if (mSceneMovesDeferred) {
        mSceneMovesSkipped = true;
        return;
    }
    const std::int64_t from = offset;
    const std::int64_t to = from - static_cast<std::int64_t>(delta);
    MergeSceneWhoseHeadingWent(from, to);
    // The scenes after the deleted stretch move back with their headings, so
    // that the next deletion before the list is rebuilt (a save taking its
    // summary objects out, one after the other) finds them where they are;
    // a scene whose heading started inside the stretch has no heading left.
    Scenes kept;
    kept.reserve(mScenes.size());
    for (const OVScene& scene : mScenes) {
        const std::int64_t at = scene.GetOffset();
        if (at > from && at < to)
            continue;
        if (at >= to) {
            kept.emplace_back(mText.get(), static_cast<int>(at + delta));
            ++mScenesMovedByDeletions;
        } else {
            kept.push_back(scene);
        }
    }
    mScenes = std::move(kept);
}

void OVScript::DeferSceneMoves()
{
    mSceneMovesDeferred = true;
    mSceneMovesSkipped = false;
}

bool OVScript::EndDeferredSceneMoves()
{
    mSceneMovesDeferred = false;
    if (!mSceneMovesSkipped)
        return false;
    mSceneMovesSkipped = false;
    RebuildScenes();
    return true;
}

void OVScript::MergeSceneWhoseHeadingWent(std::int64_t from, std::int64_t to)
{
    // The scenes still carry the offsets they had before the deletion of
    // [from, to). The scene the deletion began in, and the last scene whose
    // heading began inside the deleted stretch: a heading at its very end
    // was not deleted, only moved.
    int before = -1;
    int lost = -1;
    for (int i = 0; i < GetSceneCount(); ++i) {
        const std::int64_t at = mScenes[static_cast<std::size_t>(i)].GetOffset();
        if (at < from)
            before = i;
        if (at < to)
            lost = i;
    }
    if (before < 0 || lost <= before)
        return;
    // A scene deleted to its end left nothing behind to run into the other.
    const std::size_t next = static_cast<std::size_t>(lost) + 1;
    const std::int64_t oldEnd = next < mScenes.size()
                                    ? mScenes[next].GetOffset()
                                    : static_cast<std::int64_t>(mText->GetTextLength()) + to - from;
    if (to >= oldEnd)
        return;
    OVScene& target = mScenes[static_cast<std::size_t>(before)];
    const OVScene& source = mScenes[static_cast<std::size_t>(lost)];
    // A scene whose range no longer starts at its heading lost the heading.
    if (source.GetOffset() != source.GetRange().mStart)
        MergeSceneCastLists(target, source);
}
