#include "OVScript.h"

#include "OVElement.h"
#include "OVNotificationCenter.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVSceneMeasures.h"
#include "OVSceneRangeSpec.h"
#include "OVScriptNotifications.h"
#include "OVTextEditJournal.h"
#include "ScriptUtilities.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace {

bool Holds(const OVGenericRange<int>& range, int offset)
{
    return range.mStart <= offset && offset < range.mEnd;
}

} // namespace

OVScene OVScript::GetScene(int index) const
{
    if (index < 0 || index >= GetSceneCount())
        return OVScene();
    return mScenes[static_cast<std::size_t>(index)];
}

std::string OVScript::GetPrologueLengthText() const
{
    const OVScene first = GetScene(0);
    if (!first.IsValid())
        return "0";
    const int start = first.GetRange().mStart;
    if (start == 0 || start == INT_MAX)
        return "0";
    return GetPagesAndEighths(OVGenericRange<int>(0, start), mText.get());
}

int OVScript::GetSceneStart(int index) const
{
    if (index < 0 || index >= GetSceneCount())
        return -1;
    return mScenes[static_cast<std::size_t>(index)].GetRange().mStart;
}

int OVScript::IndexOfScene(const OVScene& scene) const
{
    const auto found = std::find(mScenes.begin(), mScenes.end(), scene);
    return static_cast<int>(found - mScenes.begin());
}

int OVScript::GetSceneIndexAt(int offset) const
{
    const std::vector<int>* starts = CurrentSceneStarts();
    if (starts == nullptr)
        return WalkToSceneIndexAt(offset);
    // The headings are in text order and each scene runs to the next one.
    const int count = static_cast<int>(starts->size());
    const int length = mText->GetTextLength();
    if (offset == length && count > 0)
        return count - 1;
    if (offset == 0 && length == 0)
        return count - 1;
    if (offset < 0 || offset > length)
        return count;
    const auto after = std::upper_bound(starts->begin(), starts->end(), offset);
    return after == starts->begin() ? count : static_cast<int>(after - starts->begin()) - 1;
}

int OVScript::WalkToSceneIndexAt(int offset) const
{
    ++mSceneRangeLookups;
    const int count = GetSceneCount();
    const int length = mText->GetTextLength();
    if (offset == length && count > 0)
        return count - 1;
    if (offset == 0 && length == 0)
        return count - 1;

    // The ranges are read from the text as it stands, which an edit may have
    // moved since the list was built: a miss falls back to a plain walk.
    int first = 0;
    int last = count;
    while (last - first > 0) {
        const int mid = first + (last - first) / 2;
        const OVGenericRange<int> range = mScenes[static_cast<std::size_t>(mid)].GetRange();
        if (Holds(range, offset))
            return mid;
        if (last - first == 1)
            break;
        if (offset < range.mEnd) {
            last = mid;
            if (last == first)
                break;
        } else {
            first = mid;
        }
    }
    for (int i = 0; i < count; ++i)
        if (Holds(mScenes[static_cast<std::size_t>(i)].GetRange(), offset))
            return i;
    return count;
}

const std::vector<int>* OVScript::CurrentSceneStarts() const
{
    const std::uint64_t mark = mText->GetEditJournal().GetMark();
    if (mSceneListMark == 0)
        return nullptr;
    if (mark == mSceneListMark)
        return &mSceneStartsAtMark;
    // Typing asks for the scene at the caret before the list is brought up
    // to date: the headings are followed once per edit, not per question.
    if (mFollowedStartsMark != mark || mFollowedListMark != mSceneListMark) {
        // Edits the journal no longer holds (a long burst of typing with no
        // pause to update the list) leave the list's count behind the text:
        // the headings are read from the text itself.
        if (!FollowSceneStarts(mFollowedStarts)) {
            mFollowedStarts.clear();
            AppendHeadingStarts(0, mText->GetTextLength(), mFollowedStarts);
        }
        mFollowedStartsMark = mark;
        mFollowedListMark = mSceneListMark;
    }
    return &mFollowedStarts;
}

int OVScript::GetCurrentSceneIndex() const
{
    return GetSceneIndexAt(mText->GetSelection().mStart);
}

OVScript::Scenes OVScript::CollectScenes(const OVRangeSpec& rangeSpec) const
{
    return CollectScenes(rangeSpec, nullptr);
}

OVScript::Scenes OVScript::CollectScenes(const OVRangeSpec& rangeSpec,
                                         const OVSceneMeasures* measures) const
{
    Scenes scenes;
    const OVGenericRange<int> range = mText->GetRange(rangeSpec);
    const int documentEnd = mText->GetTextLength();
    const int start = std::min(range.mStart, documentEnd);
    const int end = std::min(range.mEnd, documentEnd);

    // The whole text from one walk over its paragraphs; a part, or a text
    // the walk cannot answer for, scene range by scene range.
    std::vector<int> starts;
    const bool whole = start == 0 && end == documentEnd;
    if (whole && (measures != nullptr ? measures->CollectSceneStarts(starts)
                                      : OVSceneMeasures(*mText).CollectSceneStarts(starts))) {
        for (const int offset : starts)
            scenes.emplace_back(mText.get(), offset);
    } else {
        int position = start;
        for (;;) {
            ++mSceneRangeWalks;
            const OVGenericRange<int> scene = mText->GetRange(OVSceneRangeSpec(position, false));
            if (mText->GetElementTypeAt(scene.mStart) == OVElement::kSceneHeadingType)
                scenes.emplace_back(mText.get(), scene.mStart);
            // A scene range that does not move on ends the walk rather than
            // collecting the same scene for ever.
            if (scene.mEnd < start || scene.mEnd >= end || scene.mEnd <= position)
                break;
            position = scene.mEnd;
        }
    }

    // An empty heading after the text's last return is a scene of its own.
    if (end == documentEnd && start < end &&
        mText->GetText(OVRangeSpec(end - 1, end), false, false) == "\r" &&
        mText->GetElementTypeAt(end) == OVElement::kSceneHeadingType)
        scenes.emplace_back(mText.get(), end);
    return scenes;
}

bool OVScript::EditedSinceSceneList() const
{
    OVTextEditJournal::EditedSpan span;
    return mSceneListMark == 0 || !mText->GetEditJournal().GetEditedSpan(mSceneListMark, span) ||
           span.mEdited;
}

void OVScript::AppendHeadingStarts(int first, int last, std::vector<int>& starts) const
{
    const int length = mText->GetTextLength();
    for (int at = first; at <= last && at < length;) {
        const OVGenericRange<int> paragraph = mText->GetParagraphRange(at);
        if (paragraph.mStart == at && mText->GetElementTypeAt(at) == OVElement::kSceneHeadingType)
            starts.push_back(at);
        if (paragraph.mEnd <= at)
            break;
        at = paragraph.mEnd;
    }
    // An empty heading after the text's last return is a scene of its own.
    if (last >= length && length > 0 &&
        mText->GetText(OVRangeSpec(length - 1, length), false, false) == "\r" &&
        mText->GetElementTypeAt(length) == OVElement::kSceneHeadingType)
        starts.push_back(length);
}

bool OVScript::FollowSceneStarts(std::vector<int>& starts) const
{
    OVTextEditJournal::EditedSpan span;
    if (mSceneListMark == 0 || !mText->GetEditJournal().GetEditedSpan(mSceneListMark, span))
        return false;
    starts.clear();
    if (!span.mEdited) {
        starts = mSceneStartsAtMark;
        return true;
    }
    const int length = mText->GetTextLength();
    // A format may reach past the text's end.
    const int end = std::min(span.mEnd, length);
    if (span.mStart < 0 || end < span.mStart)
        return false;
    // A heading can come or go only in a paragraph the edits wrote into, or
    // in the one starting right after them (a return typed or removed at
    // their end).
    const int first = mText->GetParagraphRange(span.mStart).mStart;
    const int last = end + 1;
    const int lastBefore = span.mEnd + 1 - span.mDelta;
    starts.reserve(mSceneStartsAtMark.size() + 1);
    auto kept = mSceneStartsAtMark.begin();
    for (; kept != mSceneStartsAtMark.end() && *kept < first; ++kept)
        starts.push_back(*kept);
    AppendHeadingStarts(first, last, starts);
    for (; kept != mSceneStartsAtMark.end(); ++kept)
        if (*kept > lastBefore)
            starts.push_back(*kept + span.mDelta);
    return true;
}

bool OVScript::FollowScenesThroughEdits()
{
    std::vector<int> starts;
    if (!FollowSceneStarts(starts))
        return false;
    mSceneStartsAtMark = std::move(starts);
    mScenes.clear();
    for (const int start : mSceneStartsAtMark)
        mScenes.emplace_back(mText.get(), start);
    return true;
}

void OVScript::UpdateScenes()
{
    if (!mSceneListStale && !EditedSinceSceneList())
        return;
    mSceneListStale = false;
    if (mWritingScenes || !FollowScenesThroughEdits()) {
        if (mWritingScenes)
            mWriteWalk = std::make_unique<OVSceneMeasures>(*mText);
        mScenes = CollectScenes(OVRangeSpec(0, mText->GetTextLength()), mWriteWalk.get());
        ++mWholeSceneWalks;
        mSceneStartsAtMark.clear();
        for (const OVScene& scene : mScenes)
            mSceneStartsAtMark.push_back(scene.GetOffset());
    }
    mSceneListMark = mText->GetEditJournal().GetMark();
    OVNotificationCenter::Instance()->Post(kScriptChangedNotification, GetSender());
}

void OVScript::BeginWritingScenes()
{
    mWritingScenes = true;
}

void OVScript::EndWritingScenes()
{
    mWritingScenes = false;
    mWriteWalk.reset();
}

void OVScript::RebuildScenes()
{
    mSceneListStale = true;
    mSceneListMark = 0;
    UpdateScenes();
}

void OVScript::RebuildAllSceneCastLists()
{
    for (OVScene& scene : mScenes)
        scene.RebuildCastList();
}
