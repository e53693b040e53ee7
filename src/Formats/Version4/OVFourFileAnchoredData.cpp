/*
 * Carries version-4 records that belong to places in the text over to the script's own objects.
 * Paragraph, locked-page and deletion records become vectors of runs, which HandOverRuns writes to
 * memory and the target manager reads back. Dual dialogues are set directly as positions. Script
 * notes are replaced inside the text itself, one item at a time, with revision mode off for the
 * script.
 */
#include "OVFourFileAnchoredData.h"

#include "O4DeletionDataObject.h"
#include "O4DualDialogObject.h"
#include "O4EmbeddedItems.h"
#include "O4EmbeddedRef.h"
#include "O4LockedDataObject.h"
#include "O4PackObjectArray.h"
#include "O4Packing.h"
#include "O4ParDataObject.h"
#include "O4ScriptNoteEmbeddedRef.h"
#include "OVDeletionMgr.h"
#include "OVDeletionRun.h"
#include "OVDualDialogueObject.h"
#include "OVIStream.h"
#include "OVLockedPageMgr.h"
#include "OVMemObject.h"
#include "OVNamedValue.h"
#include "OVOStream.h"
#include "OVPageRun.h"
#include "OVRangeSpec.h"
#include "OVRevisionMgr.h"
#include "OVSPParagraphDataMgr.h"
#include "OVSPParagraphRun.h"
#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVScriptNoteEmbeddedRef.h"
#include "OVStreamObjectVector.h"
#include "OVTextPosition.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

// The vector as one framed object (under the key when there is one), read
// back by the manager that takes it.
template <class Run, class Read>
void HandOverRuns(std::vector<Run>& runs, const char* key, Read read)
{
    // The writing stream's scope ends before the memory is rewound, so the reader starts at
    // position 0 on a finished object. The key must be the one the manager's Read looks for; null
    // writes the object bare.
    OVMemObject memory(0, 256);
    {
        OVOStream stream(memory);
        OVStreamObjectVector<Run> list(&runs);
        if (key)
            WriteNamedObject(stream, key, list);
        else
            stream.WriteObject(list);
    }
    memory.SetPosition(0);
    OVIStream stream(memory);
    read(stream);
}

// Revision mode off while the notes are converted: the conversion is no
// revision of the writer's.
class StFourFileNoRevisions
{
public:
    explicit StFourFileNoRevisions(OVSPText* text)
        : mRevisions(text ? &text->GetTextData().mRevisionMgr : nullptr),
          mWasOn(mRevisions && mRevisions->GetRevisionMode())
    {
        if (mRevisions)
            mRevisions->SetRevisionMode(false);
    }
    ~StFourFileNoRevisions()
    {
        // The earlier mode is put back, not simply switched on, so a script that had revisions off
        // keeps them off.
        if (mRevisions)
            mRevisions->SetRevisionMode(mWasOn);
    }
    StFourFileNoRevisions(const StFourFileNoRevisions&) = delete;
    StFourFileNoRevisions& operator=(const StFourFileNoRevisions&) = delete;

private:
    // Declared before mWasOn because members are initialised in this order and mWasOn is computed
    // from it. Null when there is no script, and then both constructor and destructor leave
    // everything alone.
    OVRevisionMgr* mRevisions;
    bool mWasOn;
};

} // namespace

void OVFourFileAnchoredData::ApplyParagraphData(OVSPText& text, const O4PackObjectArray& paragraphs)
{
    // There is no early return for an empty list: an empty vector is handed over too.
    std::vector<OVSPParagraphRun> runs;
    for (std::size_t i = 0; i < paragraphs.GetReadCount(); ++i) {
        const auto& record = paragraphs.GetAs<O4ParDataObject>(i);
        runs.emplace_back(OVGenericRange<int>(record.mStart, record.mEnd), record.mNumber,
                          record.mLabel, record.mBookmark, record.mValue, std::string());
    }
    OVSPParagraphDataMgr& manager = text.GetTextData().mParagraphDataMgr;
    HandOverRuns(runs, nullptr, [&manager](OVIStream& stream) { manager.Read(stream); });
}

void OVFourFileAnchoredData::NumberLockedPageLevels(std::vector<OVPageRun>& pages)
{
    if (std::any_of(pages.begin(), pages.end(),
                    [](const OVPageRun& page) { return page.GetLevelIndex() != 0; }))
        return;
    std::int32_t index = 0;
    for (OVPageRun& page : pages)
        page.SetLevelIndex(index++);
}

void OVFourFileAnchoredData::ApplyLockedPages(OVSPText& text, const O4PackObjectArray& pages)
{
    if (pages.GetReadCount() == 0)
        return;
    std::vector<OVPageRun> runs;
    for (std::size_t i = 0; i < pages.GetReadCount(); ++i) {
        const auto& record = pages.GetAs<O4LockedDataObject>(i);
        runs.emplace_back(record.mPosition, record.mLevelIndex, record.mLockLevel, std::string());
    }
    // Must come before the end marker is added: its level index of -1 isn't 0 and would stop the
    // numbering. Levels 0, 0, 0 become 0, 1, 2, while 0, 2, 0 stay.
    NumberLockedPageLevels(runs);
    runs.emplace_back(OVLockedPageMgr::kEndMarkerPosition, -1, -1, std::string());
    OVLockedPageMgr& manager = text.GetTextData().mLockedPageMgr;
    HandOverRuns(runs, "LockedPages", [&manager](OVIStream& stream) { manager.Read(stream); });
}

void OVFourFileAnchoredData::ApplyDeletedText(OVSPText& text, const O4PackObjectArray& deletions)
{
    OVDeletionMgr* manager = text.GetDeletionMgr();
    if (!manager)
        return;
    std::vector<OVDeletionRun> runs;
    for (std::size_t i = 0; i < deletions.GetReadCount(); ++i) {
        const auto& record = deletions.GetAs<O4DeletionDataObject>(i);
        runs.emplace_back(record.mPosition, record.mRevisionID);
    }
    HandOverRuns(runs, "DeletedText", [manager](OVIStream& stream) { manager->Read(stream); });
}

void OVFourFileAnchoredData::ApplyDualDialogues(OVSPText& text, const O4PackObjectArray& blocks)
{
    std::vector<OVDualDialogueObject> recorded;
    for (std::size_t i = 0; i < blocks.GetReadCount(); ++i)
        recorded.emplace_back().SetPosition(blocks.GetAs<O4DualDialogObject>(i).mPosition);
    // Assigned even when empty, so blocks held before are dropped.
    text.GetTextData().mDualDialogues = std::move(recorded);
}

void OVFourFileAnchoredData::ConvertScriptNoteEmbeds(OVQuireText& text)
{
    auto* script = dynamic_cast<OVSPText*>(&text);
    // A note's own text is a plain OVQuireText, so script is null in the nested call and the guard
    // does nothing.
    const StFourFileNoRevisions paused(script);
    // n goes up after converted and skipped items alike, which counts on the new anchor taking the
    // removed item's place in the numbering.
    for (std::int32_t n = 1;; ++n) {
        std::int32_t offset = 0;
        quire_memory_ref item = O4FindItem(text, n, offset);
        if (!item)
            return;
        quire_memory_ref data = nullptr;
        if (O4ItemKind(item, &data) != O4EmbeddedRef::kScriptNoteKind)
            continue;
        O4ScriptNoteEmbeddedRef note;
        UnpackObject(note, data);
        // Done before SetText below, so the anchor is given a text whose own notes are already
        // converted.
        ConvertScriptNoteEmbeds(note.GetText());
        // The engine's own removal: the script's would also take the notes
        // of a paragraph it empties.
        text.OVQuireText::RemoveText(OVRangeSpec(offset, offset + 2));
        // Only the low byte of the marker ID goes over: 261 (0x105) gives 5.
        OVScriptNoteEmbeddedRef anchor(static_cast<std::int8_t>(note.mMarkerID & 0xFF),
                                       note.mAnchorFlag, script);
        anchor.SetRect(note.mAnchorRect);
        anchor.SetText(note.GetText());
        // Part of opening the file, not an edit to undo.
        text.InsertEmbeddedRef(anchor, OVTextPosition(offset), false);
    }
}
