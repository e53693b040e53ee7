#include "OVSPText.h"

#include "OVEmbeddedDualDialogue.h"
#include "OVException.h"
#include "OVRangeSpec.h"
#include "OVSPParagraphRun.h"
#include "OVSPTextDelegateToken.h"
#include "OVScriptNoteMgr.h"
#include "OVTextLocker.h"
#include "OVTextNotifications.h"
#include "OVTextPosition.h"

#include <algorithm>
#include <vector>

namespace {

// Revision tracking off for a restructuring that is no revision, back as it
// was at the end.
class StPauseRevisions
{
public:
    explicit StPauseRevisions(OVRevisionMgr& revisions)
        : mRevisions(revisions), mWasOn(revisions.GetRevisionMode())
    {
        mRevisions.SetRevisionMode(false);
    }
    ~StPauseRevisions() { mRevisions.SetRevisionMode(mWasOn); }
    StPauseRevisions(const StPauseRevisions&) = delete;
    StPauseRevisions& operator=(const StPauseRevisions&) = delete;

private:
    OVRevisionMgr& mRevisions;
    bool mWasOn;
};

} // namespace

int OVSPText::ExpandDualDialogue(OVEmbeddedDualDialogue& block, const OVTextPosition& position)
{
    const int offset = GetOffset(position);
    OVExpandDualDialogueToken token(mCommandDelegate, "ExpandDualDialogue", true, block, offset);
    if (!token.Offer())
        return -1;
    return block.Expand(position);
}

int OVSPText::InsertDualDialogue(const OVTextPosition& position)
{
    const int offset = GetOffset(position);
    OVInsertDualDialogueToken token(mCommandDelegate, "InsertDualDialogue", true, offset);
    if (!token.Offer())
        return -1;
    OVEmbeddedDualDialogue block(this);
    return block.Insert(position);
}

void OVSPText::ExpandAllDualDialogues()
{
    std::vector<OVDualDialogueObject>& blocks = mTextData.mDualDialogues;
    if (!blocks.empty())
        return;
    StPauseRevisions paused(mTextData.mRevisionMgr);
    const OVGenericRange<int> selection = GetSelection();

    const std::int32_t length = GetTextLength();
    for (std::int32_t offset = 0; offset < length;) {
        if (FindEmbeddedRefOfType(false, offset, OVEmbeddedRef::kDualDialogue).GetType() !=
            OVEmbeddedRef::kDualDialogue)
            break;
        blocks.emplace_back().SetPosition(offset);
        offset += 2;
    }

    // From the last block back, so that the offsets of the earlier ones stay
    // where they were recorded.
    OVTextLocker locker(this, false);
    for (auto entry = blocks.rbegin(); entry != blocks.rend();) {
        const std::int32_t offset = entry->GetPosition();
        const std::int32_t before = GetTextLength();
        int expanded = -1;
        const OVEmbeddedRef item = GetEmbeddedRefAt(offset);
        // A block that does not read stays a block.
        try {
            if (item.GetType() == OVEmbeddedRef::kDualDialogue) {
                OVEmbeddedDualDialogue block(item.GetHandle(), this);
                expanded = ExpandDualDialogue(block, offset);
            }
        } catch (const OVException&) {
            expanded = -1;
        }
        if (expanded < 0) {
            // Nothing to make a block of again: the entry goes.
            entry = std::make_reverse_iterator(blocks.erase(std::next(entry).base()));
            continue;
        }
        entry->SetAddedLength(GetTextLength() - before);
        ++entry;
    }
    Select(OVRangeSpec(selection), false);
    locker.Unlock(false);
}

void OVSPText::CollapseAllDualDialogues()
{
    std::vector<OVDualDialogueObject>& blocks = mTextData.mDualDialogues;
    if (blocks.empty())
        return;
    StPauseRevisions paused(mTextData.mRevisionMgr);
    const OVGenericRange<int> selection = GetSelection();
    OVTextLocker locker(this, false);
    // Each recorded offset holds once every earlier block is a block again;
    // one that cannot be made again stays expanded, and the blocks after it
    // stand that much further on.
    std::vector<OVDualDialogueObject> kept;
    std::int32_t shift = 0;
    for (OVDualDialogueObject& entry : blocks) {
        if (InsertDualDialogue(entry.GetPosition() + shift) >= 0)
            continue;
        shift += entry.GetAddedLength();
        kept.push_back(entry);
    }
    blocks = std::move(kept);
    locker.Unlock(false);
    LayOutTo(selection.mEnd);
    Select(OVRangeSpec(selection), false);
    PostNotification(kScrollPositionChangedNotification);
}

void OVSPText::RemoveText(const OVRangeSpec& range)
{
    const OVGenericRange<int> removed = GetRange(range);
    OVScriptNoteMgr* notes = GetScriptNoteMgr();
    if (notes && removed.mEnd > removed.mStart) {
        // Only paragraphs wholly inside the range lose their notes; those
        // before the range's paragraph cannot be.
        const std::int32_t length = GetTextLength();
        for (std::int32_t offset = GetParagraphRange(removed.mStart).mStart;
             offset < std::min(removed.mEnd, length);) {
            const OVGenericRange<int> paragraph = GetParagraphRange(offset);
            if (paragraph.mStart >= removed.mStart && paragraph.mEnd <= removed.mEnd)
                if (const OVSPParagraphRun* run =
                        mTextData.mParagraphDataMgr.FindRunAt(paragraph.mStart))
                    for (const int id : run->GetScriptNoteIDs())
                        if (const std::shared_ptr<OVScriptNote> note = notes->FindScriptNote(id))
                            notes->DeleteScriptNote(note);
            offset = std::max(paragraph.mEnd, offset + 1);
        }
    }
    OVMultiPageText::RemoveText(removed);
}
