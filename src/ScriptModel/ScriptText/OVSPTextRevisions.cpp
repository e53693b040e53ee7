#include "OVSPText.h"

#include "OVDeletionMgr.h"
#include "OVDocumentRangeSpec.h"
#include "OVDrawPrepper.h"
#include "OVFontDesc.h"
#include "OVQuireParagraph.h"
#include "OVQuireParagraphIterator.h"
#include "OVRangeSpec.h"
#include "OVSPTextScript.h"

#include <utility>
#include <vector>

namespace {

// The revision every formatting run of the range carries, in text order,
// with the run's range.
template <class Visit>
void ForEachRevisionRun(const OVSPText& text, const OVRangeSpec& range, Visit visit)
{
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
    OVRevisionMgr& revisions = mTextData.mRevisionMgr;
    if (!revisions.GetRevisions().empty())
        revisions.GetActiveRevision().InvalidateMarkCache();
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

void OVSPText::AdjustOffsets(std::int32_t offset, std::int32_t delta)
{
    if (mScript && delta < 0)
        mScript->AdjustScenesForDeletion(offset, delta);
    OVMultiPageText::AdjustOffsets(offset, delta);
    OVLockedPageMgr& lockedPages = mTextData.mLockedPageMgr;
    if (lockedPages.HasLockedPages())
        lockedPages.ShiftPositions(delta, offset);
    OVRevisionMgr& revisions = mTextData.mRevisionMgr;
    if (OVDeletionMgr* deletions = GetDeletionMgr()) {
        deletions->ShiftDeletionRuns(delta, offset);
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

bool OVSPText::DocumentHasRevisionIndex(std::int32_t index)
{
    const OVRevisionMgr& revisions = mTextData.mRevisionMgr;
    bool found = false;
    ForEachRevisionRun(*this, OVDocumentRangeSpec(),
                       [&](std::int32_t id, const OVGenericRange<int>&) {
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

bool OVSPText::GetRevisionStyleAt(const OVRangeSpec& range, std::int32_t& id)
{
    const OVFontDesc desc = GetFontDesc(range);
    id = desc.GetCustomStyle();
    return desc.IsCustomStyleValid();
}

void OVSPText::MarkRevision(std::int32_t revisionID, const OVRangeSpec& range)
{
    OVDrawPrepper prepper(GetDisplay(), !IsLocked());
    const OVGenericRange<int> resolved = GetRange(range);
    std::int32_t current = 0;
    if (GetRevisionStyleAt(OVRangeSpec(resolved), current) && current == revisionID)
        return;
    SetFontDesc(OVFontDesc::MakeCustomStyle(revisionID), OVRangeSpec(resolved), true,
                revisionID != 0);
}

void OVSPText::ClearOrphanRevisionMarks()
{
    const OVRevisionMgr& revisions = mTextData.mRevisionMgr;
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
