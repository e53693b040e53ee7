/*
 * Moves text between a script and a clipboard scrap, with the elements, revision marks and script
 * notes that belong to it. Copying stores each note relative to the first copied paragraph, so
 * that it can be anchored again anywhere. Pasting works in two halves around the insertion:
 * PrepareSmartPaste translates the scrap's paragraph style numbers into this script's and settles
 * the offset, and DidPaste uses that translation to apply elements and anchor notes. The halves
 * share the map in mPasteData, which has to survive from one to the other. Two flags,
 * mPastingScriptScrap and mPasteSuspendedNotifications, decide who lifts the suspension of
 * notifications and when.
 */
#include "OVSPText.h"

#include "OVAssert.h"
#include "OVDrawPrepper.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVEmbeddedDualDialogue.h"
#include "OVFontDesc.h"
#include "OVNotificationCenter.h"
#include "OVOrvaneQuireUndo.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVQuireScrapBase.h"
#include "OVRangeSpec.h"
#include "OVRevisionMgr.h"
#include "OVRevisionObject.h"
#include "OVSPParagraphDataMgr.h"
#include "OVSPScrapText.h"
#include "OVSPTextScript.h"
#include "OVScript.h"
#include "OVScriptNoteMgr.h"
#include "OVScriptNotifications.h"
#include "OVTextNotifications.h"
#include "OVUndoMgr.h"

#include <algorithm>
#include <memory>

namespace {

// Returns a reference so that edits reach the scrap itself: PrepareSmartPaste restyles and
// shortens the text through it before the paste. The scrap's text has to be an OVQuireText.
OVQuireText& ScrapTextOf(OVQuireScrapText& scrap)
{
    auto* text = dynamic_cast<OVQuireText*>(scrap.GetText());
    OV_ASSERT(text != nullptr);
    return *text;
}

// The element of the list whose paragraph style sheet has the number.
OVElement* FindByParagraphStyle(OVElementList& list, std::int32_t number)
{
    for (OVElement& element : list.GetElements())
        if (element.GetParagraphSpec().GetStyleSheetID().GetParStyleID() == number)
            return &element;
    return nullptr;
}

// Resumes the notification centre when a paste that suspended it ends
// without reaching its last step.
class StPasteNotificationGuard
{
public:
    // Holds the flag by reference, because the suspension usually starts after the guard is built;
    // the destructor reads the value as it stands at the end.
    explicit StPasteNotificationGuard(bool& suspended) : mSuspended(suspended) {}
    ~StPasteNotificationGuard()
    {
        if (!mSuspended)
            return;
        // The flag is cleared along with the suspension, so the next paste starts from a clean
        // state.
        mSuspended = false;
        OVNotificationCenter::Instance()->SetSuspended(false);
    }
    StPasteNotificationGuard(const StPasteNotificationGuard&) = delete;
    StPasteNotificationGuard& operator=(const StPasteNotificationGuard&) = delete;

private:
    bool& mSuspended;
};

} // namespace

// With no source, or with a script scrap as source, the result is the OVSPScrapText that
// CopyToScrap insists on; other kinds are left to the base class.
std::unique_ptr<OVQuireScrapText> OVSPText::CreateScrap(const OVQuireScrapBase* source) const
{
    if (!source || source->GetKind() == OVQuireScrapBase::kScriptScrap)
        return std::make_unique<OVSPScrapText>();
    return OVMultiPageText::CreateScrap(source);
}

void OVSPText::CopyToScrap(OVQuireScrapText& scrap, const OVRangeSpec& range)
{
    OVMultiPageText::CopyToScrap(scrap, range);
    auto* script = dynamic_cast<OVSPScrapText*>(&scrap);
    OV_ASSERT(script != nullptr);
    if (auto* owner = dynamic_cast<OVScript*>(mScript))
        script->CopyScriptData(range, *owner);

    OVScriptNoteMgr* notes = GetScriptNoteMgr();
    auto* runs = dynamic_cast<OVSPParagraphDataMgr*>(GetParagraphDataMgr());
    if (!notes || !runs)
        return;
    const OVGenericRange<int> r = GetRange(range);
    // Offsets count from the start of the paragraph holding the start of the copy, not from the
    // copy itself. With that paragraph at 100 and a noted run at 140, the note is stored at 40.
    const std::int32_t base = GetParagraphRange(r.mStart).mStart;
    for (const OVSPParagraphRun& run : runs->GetRuns()) {
        if (run.GetScriptNoteCount() == 0)
            continue;
        const OVGenericRange<int> paragraph = GetParagraphTextRange(run.GetRange().mStart);
        // Only paragraphs copied whole take their notes along.
        if (paragraph.mStart < r.mStart || paragraph.mEnd > r.mEnd || paragraph.mStart >= r.mEnd)
            continue;
        for (int id : run.GetScriptNoteIDs()) {
            const std::shared_ptr<OVScriptNote> note = notes->FindScriptNote(id);
            if (!note)
                continue;
            script->AddNoteItem(OVSPScrapNoteScrapItem(*note, run.GetRange().mStart - base,
                                                       run.GetRange().mStart, run.GetRange().mEnd));
        }
    }
}

OVGenericRange<int> OVSPText::PasteScrap(OVQuireScrapText& scrap, const OVRangeSpec& range)
{
    // Built before anything can suspend the centre, so an exception from the base paste still ends
    // the suspension. After a normal script paste ResumeAfterPaste has already cleared the flag
    // and the guard does nothing.
    StPasteNotificationGuard guard(mPasteSuspendedNotifications);
    if (!dynamic_cast<OVSPScrapText*>(&scrap) || mPastingScriptScrap)
        return OVMultiPageText::PasteScrap(scrap, range);
    // The steps of a script paste each tell of their own change; listeners
    // hear of the whole paste once, when it is done.
    mPastingScriptScrap = true;
    OVGenericRange<int> pasted;
    try {
        // A centre that someone else suspended is left alone: the flag stays false, and neither
        // the guard nor ResumeAfterPaste lifts a suspension this paste did not start.
        if (!OVNotificationCenter::Instance()->IsSuspended()) {
            OVNotificationCenter::Instance()->SetSuspended(true);
            mPasteSuspendedNotifications = true;
        }
        pasted = OVMultiPageText::PasteScrap(scrap, range);
    } catch (...) {
        mPastingScriptScrap = false;
        throw;
    }
    mPastingScriptScrap = false;
    ResumeAfterPaste();
    return pasted;
}

// Lifts the suspension first and posts afterwards, so that listeners are reached. The flag is
// cleared before the centre resumes, which keeps the guard in PasteScrap from doing it a second
// time.
void OVSPText::ResumeAfterPaste()
{
    OVNotificationCenter* center = OVNotificationCenter::Instance();
    if (mPasteSuspendedNotifications) {
        mPasteSuspendedNotifications = false;
        center->SetSuspended(false);
    }
    const void* sender = mScript ? mScript->GetSender() : nullptr;
    // The text's listeners (the document that marks itself edited, the
    // views, the script's upkeep) know it by its text interface: a paste
    // they never heard of left a dropped-into script looking saved.
    const void* text = static_cast<const void*>(static_cast<OVTextInterface*>(this));
    center->Post(kTextChangedNotification, text);
    center->Post(kCheckMaxScrollNotification, text);
    center->Post(kElementChangedNotification, sender);
    center->Post(kFontChangedNotification);
    center->Post(kScriptChangedNotification, sender);
    center->Post(kSelectionChangedNotification, text);
}

// Returns the offset at which the scrap should go in. Without a scrap the plain overload decides;
// an empty paragraph takes the paste where it is; otherwise the scrap picks the place.
std::int32_t OVSPText::SplitParagraphForInsert(const OVTextPosition& position,
                                               OVQuireScrapText* scrap)
{
    if (!scrap)
        return SplitParagraphForInsert(position);
    OVDrawPrepper prepper(GetDisplay(), !IsLocked());
    // A position outside the text is pulled to its nearest end before the paragraph is looked up.
    const std::int32_t at = std::clamp(GetOffset(position), 0, GetTextLength());
    const OVGenericRange<int> paragraph = GetParagraphTextRange(at);
    if (paragraph.mEnd <= paragraph.mStart)
        return at;
    return scrap->AdjustInsertOffset(*this, at);
}

std::int32_t OVSPText::PrepareSmartPaste(OVQuireScrapText& scrap, std::int32_t offset)
{
    PasteData& map = *mPasteData;
    // Entries left by a paste that failed before DidPaste must not translate the styles of this
    // one.
    map.clear();
    auto* script = dynamic_cast<OVSPScrapText*>(&scrap);
    OVQuireText& source = ScrapTextOf(scrap);
    OVElementList* elements = GetElementList();

    // Each element of the scrap becomes this script's element of the same
    // name, or joins this script's list.
    if (script && elements) {
        // A named local list, since the pointers from FindByParagraphStyle lead into it during the
        // loop.
        OVElementList scrapElements = script->GetElementList();
        const std::int32_t length = source.GetLength();
        for (std::int32_t at = 0; at < length;) {
            const OVGenericRange<int> paragraph = source.GetParagraphRange(at);
            const std::int32_t number = source.GetStyleSheetID(OVRangeSpec(at)).GetParStyleID();
            // Each style number is resolved once, so several paragraphs of the same element add at
            // most one element to this script.
            if (map.find(number) == map.end()) {
                if (OVElement* from = FindByParagraphStyle(scrapElements, number)) {
                    if (OVElement* mine = elements->FindByName(from->GetName())) {
                        map[number] = mine->GetParagraphSpec().GetStyleSheetID().GetParStyleID();
                    } else {
                        OVElement copy = *from;
                        // The scrap's style number has no meaning in this script. It is blanked
                        // here, and the number for the map is read back only after the style has
                        // been defined.
                        copy.GetParagraphSpec().SetStyleSheetID(OVStyleSheetID());
                        elements->GetElements().push_back(copy);
                        OVElement& added = elements->GetElements().back();
                        if (auto* owner = dynamic_cast<OVScript*>(mScript))
                            owner->ApplyElementStyle(added, true);
                        else
                            DefineStyleSheet(added.GetFontSpec(), added.GetParagraphSpec(), true);
                        map[number] = added.GetParagraphSpec().GetStyleSheetID().GetParStyleID();
                        // Undoing the paste takes the element away again.
                        if (OVUndoMgr* undo = GetUndoMgr())
                            if (auto* step = dynamic_cast<OVOrvaneQuireUndo*>(undo->GetOpenGroup()))
                                step->ElementAdded(added);
                    }
                    OV_ASSERT(map.find(number) != map.end());
                }
            }
            // Moves on by at least one character, so an empty paragraph range cannot stall the
            // loop.
            at = std::max(paragraph.mEnd, at + 1);
        }
    }

    OVRevisionMgr* revisions = &mTextData.mRevisionMgr;
    // In revision mode the whole scrap is marked with the active revision before it goes in, so
    // the pasted text arrives already marked.
    if (revisions && revisions->GetRevisionMode())
        source.SetFontDesc(OVFontDesc::MakeCustomStyle(revisions->GetActiveRevision().GetID()),
                           kDocumentRangeSpec, true, true);

    // An empty map means no element of the scrap was matched, and the offset then stays as the
    // caller gave it.
    if (!map.empty()) {
        if (!OVNotificationCenter::Instance()->IsSuspended()) {
            OVNotificationCenter::Instance()->SetSuspended(true);
            mPasteSuspendedNotifications = true;
        }
        const std::int32_t first = source.GetStyleSheetID(kDocumentRangeSpec).GetParStyleID();
        const OVGenericRange<int> paragraph = GetParagraphTextRange(offset);
        if (paragraph.mEnd > paragraph.mStart) {
            // The order of the cases counts: whole paragraphs or whole sentences are placed by
            // SplitParagraphForInsert even if they also end with a return.
            if ((scrap.StartsAtParagraphStart() && scrap.EndsAtParagraphEnd()) ||
                scrap.IsWholeSentences()) {
                offset = SplitParagraphForInsert(offset, &scrap);
            } else if (scrap.EndsWithReturn() && source.GetLength() > 1) {
                // The closing return is put into the script and taken off the scrap, so the break
                // isn't doubled. Pasting "X\r" between "ab" and "cd" first gives "ab\rcd", then
                // the remaining "X" goes in at the unchanged offset: "abX\rcd". A scrap of one
                // character is excluded, as it would be left empty.
                ReplaceText("\r", OVRangeSpec(offset), false, false);
                const std::int32_t last = source.GetLength() - 1;
                // The count comes before the lookup because map[first] would otherwise add an
                // entry for an unknown number.
                source.DeleteText(OVRangeSpec(last, last + 1));
            } else if (elements && elements->GetDialogue() && map.count(first) != 0 &&
                       map[first] == elements->GetDialogue()
                                         ->GetParagraphSpec()
                                         .GetStyleSheetID()
                                         .GetParStyleID()) {
                offset = scrap.AdjustInsertOffset(*this, offset);
            }
        }
    }

    // Notes already anchored where a paragraph-sized scrap goes travel with
    // it and are anchored again after the paste.
    OVScriptNoteMgr* notes = GetScriptNoteMgr();
    auto* runs = dynamic_cast<OVSPParagraphDataMgr*>(GetParagraphDataMgr());
    if (script && notes && runs) {
        OVSPParagraphRun* run = runs->FindRunAt(offset);
        if (run && run->GetScriptNoteCount() > 0 && source.CalcTextHeight() > 1) {
            // The ids and the range are copied, so the loop doesn't depend on the run while its
            // notes are being deleted.
            const std::vector<int> ids = run->GetScriptNoteIDs();
            const OVGenericRange<int> range = run->GetRange();
            std::size_t index = 0;
            for (int id : ids) {
                const std::shared_ptr<OVScriptNote> note = notes->FindScriptNote(id);
                if (!note)
                    continue;
                // The note is stored in the scrap before it is deleted from the script. Relative
                // offset 0 makes DidPaste anchor it at the start of the run found at the paste.
                // The index grows only for notes that were found, which keeps their order without
                // gaps.
                script->InsertNoteItem(index++,
                                       OVSPScrapNoteScrapItem(*note, 0, range.mStart, range.mEnd));
                notes->DeleteScriptNote(note);
            }
        }
    }
    return OVMultiPageText::PrepareSmartPaste(scrap, offset);
}

void OVSPText::DidPaste(OVQuireScrapText& scrap, std::int32_t& offset)
{
    OVMultiPageText::DidPaste(scrap, offset);
    OVQuireText& source = ScrapTextOf(scrap);
    // Read after the base call, which receives the offset by reference and can move it.
    const std::int32_t o = offset;
    const std::int32_t sourceLength = source.GetLength();
    // The extra one lets the last pasted paragraph include a closing character that was already in
    // the script. For 20 characters pasted at 100 the limit is 121, so a paragraph from 100 to 121
    // still counts as pasted.
    const std::int32_t e = o + sourceLength + 1;
    PasteData& map = *mPasteData;
    OVElementList* elements = GetElementList();

    if (elements && sourceLength > 0) {
        // Taken before the loop, because applying elements changes the styles in the script.
        const OVStyleSheetID atOffset = GetStyleSheetID(OVRangeSpec(o));
        std::int32_t target = o;
        std::int32_t at = 0;
        // Walks scrap and script in step, one scrap paragraph at a time. Scrap paragraphs at 0 to
        // 12 and 12 to 30, pasted at 200, are handled at 200 and 212. This relies on the scrap's
        // text still matching what was inserted.
        for (;;) {
            const OVGenericRange<int> paragraph = GetParagraphRange(target);
            // A paragraph that reaches beyond the pasted text belongs partly to the script, so it
            // keeps the style found at the offset instead of taking the scrap's.
            const OVStyleSheetID style = (paragraph.mStart < o || paragraph.mEnd > e)
                                             ? atOffset
                                             : source.GetStyleSheetID(OVRangeSpec(at));
            OVElement* element = nullptr;
            if (style.IsNull()) {
                element = elements->GetGeneral();
            } else {
                const auto mapped = map.find(style.GetParStyleID());
                // A number missing from the map is tried as it is. If no element has the resulting
                // number the paragraph becomes Action, while a null style becomes General.
                const std::int32_t number =
                    mapped != map.end() ? mapped->second : style.GetParStyleID();
                element = FindByParagraphStyle(*elements, number);
                if (!element)
                    element = elements->GetAction();
            }
            if (element)
                ApplyElement(*element, OVRangeSpec(target), true);
            // A pasted dual dialogue stands like the cues it holds, as where
            // it was made; its element has no space before.
            if (paragraph.mStart == target &&
                GetEmbeddedRefAt(target).GetType() == OVEmbeddedRef::kDualDialogue)
                OVEmbeddedDualDialogue::SpaceLikeCue(*this, target);
            const std::int32_t next = source.GetParagraphRange(at).mEnd;
            if (next <= at || next >= sourceLength)
                break;
            target += next - at;
            at = next;
        }
    }

    if (auto* script = dynamic_cast<OVSPScrapText*>(&scrap)) {
        auto* runs = dynamic_cast<OVSPParagraphDataMgr*>(GetParagraphDataMgr());
        const OVSPParagraphRun* run = runs ? runs->FindRunAt(o) : nullptr;
        const std::int32_t a = run ? run->GetRange().mStart : o;

        // Reached when the paste didn't come through PasteScrap's script branch, so nobody else
        // would lift the suspension and tell the listeners.
        if (!mPastingScriptScrap)
            ResumeAfterPaste();

        if (OVScriptNoteMgr* notes = GetScriptNoteMgr()) {
            for (const OVSPScrapNoteScrapItem& item : script->GetNoteItems()) {
                const std::int32_t relative = item.GetRelativeOffset();
                // Worked in 64 bits: the offsets come from a clipboard.
                std::int64_t at = item.GetRunStart();
                if (relative == 0)
                    at = a;
                else if (relative > 0)
                    at = std::int64_t{a} + relative + 1;
                notes->AddScriptNoteCopy(
                    item.GetNote(),
                    static_cast<std::int32_t>(std::clamp<std::int64_t>(at, 0, GetTextLength())));
            }
        }
    }
    map.clear();
    scrap.RestoreParagraphData(o, GetParagraphDataMgr());
}
