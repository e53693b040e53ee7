/*
 * Keeps the revision sets in a vector and finds them by index, id, name or full-revision flag. The
 * active set is a plain index that may lie outside the vector after a read or SetActiveRevision;
 * GetActiveRevisionIndex repairs it on use, while the const getter only falls back to another set.
 * Pointers and references handed out point into the vector, so appending a set or reading can
 * invalidate them. Text runs carry set ids, not indexes, so GetHighestRevisionIndex turns each id
 * met in the text back into a position.
 */
#include "OVRevisionMgr.h"

#include "OVNamedValue.h"
#include "OVStreamObjectVector.h"
#include "RevisionRunSearch.h"

#include <algorithm>

namespace {

// 7.75 inches from the text area's left edge.
constexpr std::int32_t kDefaultRevisionPosition = 558;

} // namespace

OVRevisionMgr::OVRevisionMgr()
    : mActiveRevision(0), mRevisionPosition(kDefaultRevisionPosition), mShowAllRevisions(false),
      mRevisionMode(false), mShowAllRevisionMarks(false), mRevisionShown(kShowActive),
      mShowRevisionPageColor(false)
{}

OVRevisionMgr::~OVRevisionMgr() = default;

void OVRevisionMgr::Read(OVIStream& stream)
{
    mRevisionArray.clear();
    OVStreamObjectVector<OVRevisionObject> revisions(&mRevisionArray);
    ReadNamedObject(stream, "Revisions", revisions);
    ReadNamedValue(stream, "ActiveRevision", mActiveRevision);
    ReadNamedValue(stream, "ShowAllRevisions", mShowAllRevisions);
    ReadNamedValue(stream, "ShowAllRevisionMarks", mShowAllRevisionMarks);
    ReadNamedValue(stream, "RevisionMode", mRevisionMode);
    ReadNamedValue(stream, "RevisionPosition", mRevisionPosition);
    // A read cannot give kShowPageRevision: with both flags off the value becomes kShowActive,
    // whatever was shown before.
    mRevisionShown = mShowAllRevisions || mShowAllRevisionMarks ? kShowAll : kShowActive;
}

void OVRevisionMgr::Write(OVOStream& stream)
{
    OVStreamObjectVector<OVRevisionObject> revisions(&mRevisionArray);
    WriteNamedObject(stream, "Revisions", revisions);
    WriteNamedValue(stream, "ActiveRevision", mActiveRevision);
    WriteNamedValue(stream, "ShowAllRevisions", mShowAllRevisions);
    WriteNamedValue(stream, "ShowAllRevisionMarks", mShowAllRevisionMarks);
    WriteNamedValue(stream, "RevisionMode", mRevisionMode);
    WriteNamedValue(stream, "RevisionPosition", mRevisionPosition);
}

std::int32_t OVRevisionMgr::GetActiveRevisionIndex()
{
    // A negative index can only come from damaged data; it is repaired like
    // one that is too large, so the active set is always one of the sets.
    if (mActiveRevision >= 0 && static_cast<std::size_t>(mActiveRevision) < mRevisionArray.size())
        return mActiveRevision;
    // With three sets, an index of 3 or -1 becomes 0. Without sets the default must be appended
    // first, or index 0 would name nothing.
    if (mRevisionArray.empty())
        CreateDefaultRevision();
    mActiveRevision = 0;
    return 0;
}

OVRevisionObject& OVRevisionMgr::GetActiveRevision()
{
    // The index call may append the default set, and it finishes before the element is taken, so
    // the element exists.
    return mRevisionArray[static_cast<std::size_t>(GetActiveRevisionIndex())];
}

const OVRevisionObject* OVRevisionMgr::GetActiveRevisionConst() const
{
    if (mRevisionArray.empty())
        return nullptr;
    if (mActiveRevision >= 0 && static_cast<std::size_t>(mActiveRevision) < mRevisionArray.size())
        return &mRevisionArray[static_cast<std::size_t>(mActiveRevision)];
    // Picks the set that a repair would make active, but leaves the stored index as it is.
    return &mRevisionArray.front();
}

void OVRevisionMgr::ResetActiveRevision()
{
    if (mRevisionArray.empty())
        CreateDefaultRevision();
    mActiveRevision = 0;
}

// Appends without looking at ids already in use. Both callers here check that there are no sets
// first, so id 1 cannot clash.
void OVRevisionMgr::CreateDefaultRevision()
{
    OVRevisionObject revision;
    revision.SetName("Red");
    revision.SetMark("*");
    revision.SetPageColor(kColorWhite);
    revision.SetColor(kColorRed);
    revision.SetStyle(0);
    // The id must not be 0, because the run search takes 0 as unrevised text.
    revision.SetID(1);
    mRevisionArray.push_back(revision);
}

OVRevisionObject* OVRevisionMgr::FindRevision(std::int32_t id)
{
    const std::int32_t index = FindRevisionIndex(id);
    return index < 0 ? nullptr : &mRevisionArray[static_cast<std::size_t>(index)];
}

const OVRevisionObject* OVRevisionMgr::FindRevision(std::int32_t id) const
{
    const std::int32_t index = FindRevisionIndex(id);
    return index < 0 ? nullptr : &mRevisionArray[static_cast<std::size_t>(index)];
}

OVRevisionObject* OVRevisionMgr::FindRevisionByName(const std::string& name)
{
    for (OVRevisionObject& revision : mRevisionArray) {
        if (revision.GetName() == name)
            return &revision;
    }
    return nullptr;
}

OVRevisionObject* OVRevisionMgr::GetLastFullRevision()
{
    if (mRevisionArray.empty())
        return nullptr;
    const std::int32_t index = GetLastFullRevisionIndex();
    // An index of -1, meaning no full revision, is raised to 0; the empty check above makes that a
    // valid element.
    return &mRevisionArray[static_cast<std::size_t>(std::max(index, 0))];
}

std::int32_t OVRevisionMgr::GetLastFullRevisionIndex() const
{
    // The test compares before it decrements, so three sets are visited as 2, 1, 0, and an empty
    // vector ends the loop at once although the index is unsigned.
    for (std::size_t i = mRevisionArray.size(); i-- > 0;) {
        if (mRevisionArray[i].GetFullRevision())
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

OVRevisionObject* OVRevisionMgr::FindRevisionBeforeFullRevision()
{
    if (mRevisionArray.empty())
        return nullptr;
    for (std::size_t i = 0; i < mRevisionArray.size(); ++i) {
        // A first full revision at index 3 gives the set at index 2; at index 0 nothing precedes
        // it, so it gives itself.
        if (mRevisionArray[i].GetFullRevision())
            return &mRevisionArray[i == 0 ? 0 : i - 1];
    }
    return &mRevisionArray.back();
}

std::int32_t OVRevisionMgr::FindRevisionIndex(std::int32_t id) const
{
    for (std::size_t i = 0; i < mRevisionArray.size(); ++i) {
        if (mRevisionArray[i].GetID() == id)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

std::int32_t OVRevisionMgr::GetRevisionID(std::int32_t index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= mRevisionArray.size())
        return -1;
    return mRevisionArray[static_cast<std::size_t>(index)].GetID();
}

std::int32_t OVRevisionMgr::GetHighestRevisionIndex(const OVQuireText& text,
                                                    const OVGenericRange<int>& range) const
{
    std::int32_t highest = -1;
    std::int32_t id = 0;
    // The search stops at the range's end: a page of a script without
    // revisions would otherwise walk every run after it.
    OVGenericRange<int> run = FindNextRevisedRun(text, range.mStart, id, range.mEnd);
    // The unset range starts at INT_MAX, so it ends the loop. A found run ends after the offset
    // searched from, so going on from its end makes progress. With set ids 5, 7, 9 and runs marked
    // 9 then 5, the indexes are 2 and 0 and the answer is 2.
    while (run.mStart < range.mEnd) {
        highest = std::max(highest, FindRevisionIndex(id));
        run = FindNextRevisedRun(text, run.mEnd, id, range.mEnd);
    }
    return highest;
}
