/*
 * Ties a script text's revision sets to the formatting runs that carry them: a run's custom style
 * holds the ID of its revision, and 0 means unmarked. The queries about pages, ranges and the
 * document walk those runs and match their IDs with the sets in mTextData.mRevisionMgr, while
 * MarkRevision writes the IDs. The mark size and metrics methods act on the active revision alone.
 * AdjustOffsets keeps scenes, locked pages and deletion runs in step with an edit and leaves the
 * edit in mRevisionEdit for the text event that follows.
 */
#include "OVSPText.h"

#include "OVDeletionMgr.h"
#include "OVDocumentRangeSpec.h"
#include "OVDrawPrepper.h"
#include "OVFontDesc.h"
#include "OVPageRangeSpec.h"
#include "OVPageRevisionIndexer.h"
#include "OVQuireParagraph.h"
#include "OVQuireParagraphIterator.h"
#include "OVRangeSpec.h"
#include "OVRangeSpecStartOrEnd.h"
#include "OVSPTextScript.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The revision every formatting run of the range carries, in text order,
// with the run's range.
template <class Visit>
void ForEachRevisionRun(const OVSPText& text, const OVRangeSpec& range, Visit visit)
{
    // The visitor returns true to end the walk early, so a search stops at its first match and a
    // collector returns false to see every run.
    OVQuireParagraphIterator runs(text, range, 1);
    while (quire_style_walker* record = runs.Next()) {
        const OVQuireParagraph run(record);
        if (visit(run.GetCustomStyle(), run.GetRange()))
            return;
    }
}

} // namespace

void OVSPText::SetScale(std::int32_t scale)
{
    OVMultiPageText::SetScale(scale);
    // A script without sets gets its first set, with a fresh cache, when the
    // marks are drawn; zooming alone makes none.
    // Every set keeps the measures of its own mark.
    for (OVRevisionObject& revision : mTextData.mRevisionMgr.GetRevisions())
        revision.InvalidateMarkCache();
}

bool OVSPText::IsRevisionMarkCacheStale()
{
    return mTextData.mRevisionMgr.GetActiveRevision().IsMarkCacheStale();
}

void OVSPText::SetRevisionMarkSize(const OVGenericDimension<int>& size)
{
    mTextData.mRevisionMgr.GetActiveRevision().SetMarkSize(size.mWidth, size.mHeight);
}

OVGenericDimension<int> OVSPText::GetRevisionMarkSize()
{
    return mTextData.mRevisionMgr.GetActiveRevision().GetMarkSize();
}

void OVSPText::SetRevisionMarkMetrics(const OVFontMetrics& metrics)
{
    mTextData.mRevisionMgr.GetActiveRevision().SetMarkMetrics(metrics);
}

OVFontMetrics OVSPText::GetRevisionMarkMetrics()
{
    return mTextData.mRevisionMgr.GetActiveRevision().GetMarkMetrics();
}

// A negative delta is a deletion: removing 5 characters at offset 100 arrives as (100, -5). Only
// deletions are reported to the script's scenes and recorded as deletion runs.
void OVSPText::AdjustOffsets(std::int32_t offset, std::int32_t delta)
{
    if (mScript && delta < 0)
        mScript->AdjustScenesForDeletion(offset, delta);
    OVMultiPageText::AdjustOffsets(offset, delta);
    OVLockedPageMgr& lockedPages = mTextData.mLockedPageMgr;
    // ShiftPositions and ShiftDeletionRuns take the delta first, the reverse of this method. Both
    // arguments are integers, so a swapped pair would compile and shift the wrong positions.
    if (lockedPages.HasLockedPages())
        lockedPages.ShiftPositions(delta, offset);
    OVRevisionMgr& revisions = mTextData.mRevisionMgr;
    if (OVDeletionMgr* deletions = GetDeletionMgr()) {
        deletions->ShiftDeletionRuns(delta, offset);
        // The new run is added after the shift because its offset is already the one that holds
        // after the edit; added earlier, it would be shifted along with the older runs.
        if (delta < 0 && revisions.GetRevisionMode())
            deletions->AddDeletionRun(revisions.GetActiveRevision().GetID(), offset);
    }
    // The engine puts the style runs at a deletion back only after this
    // report, so the revisions around the edit are compared when the edit's
    // text event comes.
    if (revisions.GetRevisionMode())
        mRevisionEdit = std::make_pair(offset, delta);
    mTextChangedSinceBreak = true;
}

OVColor OVSPText::GetRevisionPageColor(std::int32_t)
{
    return mTextData.mRevisionMgr.GetShowRevisionPageColor() ? kColorWhite : OVColor::MediumGray();
}

OVColor OVSPText::GetPageColor(std::int32_t page)
{
    const OVColor background = GetBackgroundColor();
    OVPageRevisionIndexer* indexer = OVPageRevisionIndexer::GetInstalled();
    OVRevisionMgr& revisions = mTextData.mRevisionMgr;
    // Where no set can colour a page its range is not asked for: that would
    // lay out what an edit left stale just to paint a frame.
    if (!indexer || !revisions.GetShowRevisionPageColor() || revisions.GetRevisions().empty())
        return background;
    // The indexer's answer is an index, while the sets are searched by ID. An ID of 0 or less, or
    // one that no set has, leaves the page in the background colour.
    const std::int32_t id = revisions.GetRevisionID(indexer->GetPageRevisionIndex(*this, page));
    if (id <= 0)
        return background;
    for (const OVRevisionObject& revision : revisions.GetRevisions())
        if (revision.GetID() == id)
            return revision.GetPageColor();
    return background;
}

// The page's own runs decide first. Only if none of them carries the revision is the locked page
// asked, so an unmarked page can still answer true.
bool OVSPText::PageHasRevision(std::int32_t page, std::int32_t revisionID)
{
    const OVGenericRange<int> pageRange = GetRange(OVRangeSpecStartOrEnd(0, OVPageRangeSpec(page)));
    const std::int32_t pageStart = pageRange.mStart;
    const std::int32_t pageEnd = GetRange(OVRangeSpecStartOrEnd(1, OVPageRangeSpec(page))).mStart;
    bool found = false;
    if (pageEnd > pageStart)
        ForEachRevisionRun(*this, OVRangeSpec(pageStart, pageEnd),
                           [&](std::int32_t id, const OVGenericRange<int>& run) {
                               // A run that merely touches the page's edge doesn't count. For a
                               // page from 100 to 200, a run from 80 to 100 fails because its end
                               // isn't past 100, while one from 90 to 110 passes.
                               found =
                                   id == revisionID && run.mEnd > pageStart && run.mStart < pageEnd;
                               return found;
                           });
    if (found)
        return true;
    const OVLockedPageMgr& lockedPages = mTextData.mLockedPageMgr;
    if (!lockedPages.HasLockedPages())
        return false;
    // The locked page that holds the page's start: the last one starting at
    // or before it.
    std::int32_t lockedStart = -1;
    for (const OVPageRun& run : lockedPages.GetLockedPagesList())
        if (run.GetPosition() <= pageStart)
            lockedStart = std::max(lockedStart, run.GetPosition());
    // With locked pages starting at 0, 300 and 700, a page starting at 500 uses the one at 300. A
    // stored index of 2 then matches revision ID 3. A lockedStart still at -1 means that no locked
    // page starts early enough.
    return lockedStart >= 0 && revisionID == lockedPages.GetPageRevisionIndex(lockedStart) + 1;
}

bool OVSPText::PageHasAnyRevision(std::int32_t page)
{
    OVRevisionMgr& revisions = mTextData.mRevisionMgr;
    const OVRevisionObject* first = revisions.FindRevisionBeforeFullRevision();
    // Sets ahead of the one found are skipped, and the found set itself is tried. With none found,
    // the whole list is tried.
    bool from = first == nullptr;
    for (const OVRevisionObject& revision : revisions.GetRevisions()) {
        from = from || &revision == first;
        if (from && PageHasRevision(page, revision.GetID()))
            return true;
    }
    return false;
}

bool OVSPText::DocumentHasRevisionIndex(std::int32_t index)
{
    const OVRevisionMgr& revisions = mTextData.mRevisionMgr;
    bool found = false;
    ForEachRevisionRun(*this, OVDocumentRangeSpec(),
                       [&](std::int32_t id, const OVGenericRange<int>&) {
                           // Unmarked runs are ruled out before the lookup, so they can't match by
                           // way of whatever index an unknown ID gives.
                           found = id != 0 && revisions.FindRevisionIndex(id) == index;
                           return found;
                       });
    return found;
}

bool OVSPText::RangeHasParagraphRevision(const OVRangeSpec& range, std::int32_t revisionID)
{
    bool found = false;
    ForEachRevisionRun(*this, range, [&](std::int32_t id, const OVGenericRange<int>&) {
        found = id == revisionID;
        return found;
    });
    return found;
}

// The id is written even when the answer is false, so a caller must test the result before using
// it.
bool OVSPText::GetRevisionStyleAt(const OVRangeSpec& range, std::int32_t& id)
{
    const OVFontDesc desc = GetFontDesc(range);
    id = desc.GetCustomStyle();
    return desc.IsCustomStyleValid();
}

void OVSPText::MarkRevision(std::int32_t revisionID, const OVRangeSpec& range)
{
    OVDrawPrepper prepper(GetDisplay(), !IsLocked());
    // The range is resolved once, so that the check and the change below cover the same
    // characters.
    const OVGenericRange<int> resolved = GetRange(range);
    std::int32_t current = 0;
    // Text that already carries the ID throughout is left alone, which spares a needless style
    // change. An ID of 0 takes the mark away.
    if (GetRevisionStyleAt(OVRangeSpec(resolved), current) && current == revisionID)
        return;
    SetFontDesc(OVFontDesc::MakeCustomStyle(revisionID), OVRangeSpec(resolved), true,
                revisionID != 0);
}

void OVSPText::ClearOrphanRevisionMarks()
{
    const OVRevisionMgr& revisions = mTextData.mRevisionMgr;
    // The ranges are collected first and cleared afterwards, because changing styles during the
    // walk would alter the very runs being walked. Clearing a mark changes no text, so the
    // collected offsets stay valid.
    std::vector<OVGenericRange<int>> orphans;
    ForEachRevisionRun(*this, OVDocumentRangeSpec(),
                       [&](std::int32_t id, const OVGenericRange<int>& range) {
                           if (id != 0 && !revisions.FindRevision(id))
                               orphans.push_back(range);
                           return false;
                       });
    for (const OVGenericRange<int>& range : orphans)
        MarkRevision(0, OVRangeSpec(range));
}
