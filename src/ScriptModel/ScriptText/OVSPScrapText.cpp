/*
 * Carries what copied paragraphs mean in their script and decides how they land in the target.
 * CopyScriptData fills the elements, the missing speaker and the data of whole scenes, with ranges
 * counted from the start of the copy; Write and Read stream these fields in one fixed order. On
 * paste, AdjustInsertOffset changes the target, and at times the scrap itself, and answers where
 * the scrap goes; RestoreParagraphData adds the paste offset to the stored ranges. The placement
 * rules choose by the type of the target's paragraph and of the scrap's first one.
 */
#include "OVSPScrapText.h"

#include "OVAbstractParagraphDataMgr.h"
#include "OVElement.h"
#include "OVException.h"
#include "OVIStream.h"
#include "OVOStream.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVStreamObjectVector.h"

#include <algorithm>
#include <limits>

namespace {

// Each run is a framed object: at least its length word.
constexpr std::int32_t kMinimumRunSize = 4;

bool IsScrapSpeechType(int typeCode)
{
    return typeCode == OVElement::kDialogueType || typeCode == OVElement::kParentheticalType;
}

void Insert(OVQuireText& target, std::int32_t at, const std::string& text)
{
    target.ReplaceText(text, OVRangeSpec(at), false, false);
}

// The cast gives null both for a scrap without text and for a text of another class, so callers
// test the answer.
OVQuireText* TextOf(const OVQuireScrapText& scrap)
{
    return dynamic_cast<OVQuireText*>(scrap.GetText());
}

// The scene whose heading starts at the offset: up to the next heading or
// the end of the text. Read from the text itself, since the script's scene
// list may not have caught up with the latest edit.
OVGenericRange<int> SceneFrom(OVSPText& text, std::int32_t heading)
{
    const std::int32_t length = text.GetLength();
    std::int32_t at = text.GetParagraphTextRange(heading).mEnd + 1;
    while (at < length && text.GetElementTypeAt(at) != OVElement::kSceneHeadingType)
        at = text.GetParagraphTextRange(at).mEnd + 1;
    // The last paragraph has no return to step over: with a length of 50 and a last paragraph
    // ending at 50, the walk reaches 51 and is cut back to 50.
    return {heading, std::min(at, length)};
}

} // namespace

OVSPScrapText::OVSPScrapText()
{
    mKind = kScriptScrap;
}

OVSPScrapText::~OVSPScrapText() = default;

void OVSPScrapText::Read(OVIStream& stream)
{
    // The styled text comes first, and CheckStoredOffsets later measures runs and notes against
    // its length. The reads below must keep the order of Write.
    OVQuireScrapText::Read(stream);
    // Fields a shorter scrap lacks keep their defaults; the frame around the
    // scrap ends the reads short of them.
    mElementList.GetElements().clear();
    // The scrap may already hold data and the runs are appended below, so everything is emptied
    // before the first read.
    mNoteItems.clear();
    mCharacterName.clear();
    mSceneRuns.clear();
    OVStreamObjectVector<OVElement> elements(&mElementList.GetElements());
    stream.ReadObject(elements);
    stream.ReadStdString(mCharacterName);
    OVStreamObjectVector<OVSPScrapNoteScrapItem> notes(&mNoteItems);
    stream.ReadObject(notes);
    std::int32_t count = 0;
    stream.ReadLong(count);
    // The clipboard may hold bytes from any program: a count the bytes left
    // cannot hold is damage, not a reason to loop or allocate.
    if (count < 0)
        throw OVException("Corrupted file", 0);
    stream.CheckItemCount(count, kMinimumRunSize);
    for (std::int32_t i = 0; i < count; ++i) {
        OVSPParagraphRun run;
        stream.ReadObject(run);
        mSceneRuns.push_back(std::move(run));
    }
    CheckStoredOffsets();
}

void OVSPScrapText::CheckStoredOffsets() const
{
    // Runs and notes are placed at the paste offset plus their stored
    // offsets: each must lie within the scrap's own text.
    const OVQuireText* text = TextOf(*this);
    // Without a text the length is 0, and then the only run that passes is an empty one at 0.
    const std::int32_t length = text ? text->GetTextLength() : 0;
    for (const OVSPParagraphRun& run : mSceneRuns) {
        const OVGenericRange<int> range = run.GetRange();
        if (range.mStart < 0 || range.mStart > range.mEnd || range.mEnd > length)
            throw OVException("Corrupted file", 0);
    }
    for (const OVSPScrapNoteScrapItem& item : mNoteItems) {
        if (item.GetRelativeOffset() > length)
            throw OVException("Corrupted file", 0);
    }
}

void OVSPScrapText::Write(OVOStream& stream)
{
    OVQuireScrapText::Write(stream);
    OVStreamObjectVector<OVElement> elements(&mElementList.GetElements());
    stream.WriteObject(elements);
    stream.WriteStdString(mCharacterName);
    OVStreamObjectVector<OVSPScrapNoteScrapItem> notes(&mNoteItems);
    stream.WriteObject(notes);
    stream.WriteLong(static_cast<std::int32_t>(mSceneRuns.size()));
    for (OVSPParagraphRun& run : mSceneRuns)
        stream.WriteObject(run);
}

void OVSPScrapText::InsertNoteItem(std::size_t index, const OVSPScrapNoteScrapItem& item)
{
    // Clamped because an iterator past the end is undefined: index 7 with three notes inserts at
    // position 3.
    mNoteItems.insert(
        mNoteItems.begin() + static_cast<std::ptrdiff_t>(std::min(index, mNoteItems.size())), item);
}

// ---- Copying ----

bool OVSPScrapText::NeedsCharacterName(OVSPText& text, std::int32_t start, std::int32_t end) const
{
    if (start >= end)
        return false;
    const OVGenericRange<int> first = text.GetParagraphTextRange(start);
    const int firstType = text.GetElementTypeAt(start);
    // A copy starting in a cue lacks the name only when it starts at the cue's very end. With a
    // cue at 10 to 13, a copy from 13 takes just the return and needs the name; one from 11
    // already holds part of it.
    if (firstType == OVElement::kCharacterType)
        return start == first.mEnd;
    if (!IsScrapSpeechType(firstType))
        return false;
    if (!IsScrapSpeechType(text.GetElementTypeAt(end - 1)))
        return false;
    // A copy that begins with a return begins, for this test, at the next
    // paragraph.
    std::int32_t at = text.GetCharAt(start) == '\r' ? start + 1 : start;
    while (at < end) {
        if (!IsScrapSpeechType(text.GetElementTypeAt(at)))
            return false;
        const OVGenericRange<int> paragraph = text.GetParagraphTextRange(at);
        at = paragraph.mEnd + 1;
    }
    return true;
}

// Leaves the note items alone; they come in through AddNoteItem and InsertNoteItem. The name and
// the runs are emptied first, so filling the scrap again does not mix two copies.
void OVSPScrapText::CopyScriptData(const OVRangeSpec& range, OVScript& script)
{
    mCharacterName.clear();
    mSceneRuns.clear();
    OVSPText& text = *script.GetText();
    const OVGenericRange<int> span = text.GetRange(range);
    const std::int32_t start = span.mStart;
    const std::int32_t end = span.mEnd;
    mElementList = script.GetElementList();

    if (start > 0 && NeedsCharacterName(text, start, end)) {
        std::string name;
        bool passedAction = false;
        bool passedSceneHeading = false;
        const std::int32_t found =
            text.FindPrecedingCharacter(name, start - 1, passedAction, passedSceneHeading, true);
        // A cue found only beyond an action or a scene heading does not speak the copied lines.
        // The name then stays empty, which the paste rules take as no speaker to write.
        if (found >= 0 && !passedAction && !passedSceneHeading)
            mCharacterName = name;
    }

    OVAbstractParagraphDataMgr* runs = text.GetParagraphDataMgr();
    if (!runs)
        return;
    std::int32_t at = start;
    while (at < end) {
        const OVGenericRange<int> paragraph = text.GetParagraphTextRange(at);
        if (text.GetElementTypeAt(at) == OVElement::kSceneHeadingType) {
            const OVGenericRange<int> scene = SceneFrom(text, paragraph.mStart);
            // A scene ends where the next heading starts, so its last return belongs to it. With
            // headings at 100 and 180, a copy of 100 to 180 holds the scene whole; 100 to 179 or
            // 101 to 180 does not.
            const bool whole =
                scene.mStart >= start && scene.mEnd <= end && scene.mEnd > scene.mStart;
            const auto* run = dynamic_cast<const OVSPParagraphRun*>(runs->FindRunAt(scene.mStart));
            if (whole && run && run->GetRange().mStart >= start) {
                OVSPParagraphRun copy(*run);
                const OVGenericRange<int> r = copy.GetRange();
                // Stored relative to the copy: a run at 120 to 135 in a copy from 100 becomes 20
                // to 35, and a paste at 500 puts it at 520 to 535.
                copy.SetRange({r.mStart - start, r.mEnd - start});
                mSceneRuns.push_back(std::move(copy));
            }
        }
        at = paragraph.mEnd + 1;
    }
}

// ---- Pasting ----

int OVSPScrapText::ScrapTypeAt(std::int32_t offset) const
{
    OVQuireText* text = TextOf(*this);
    if (!text)
        return 0;
    // The style sheet is matched against the elements that came with the scrap; the target script
    // plays no part.
    const OVStyleSheetID id = text->GetStyleSheetID(OVRangeSpec(offset));
    const OVElement* element = const_cast<OVElementList&>(mElementList).FindByStyleSheetID(id);
    return OVElement::GetTypeCode(element);
}

bool OVSPScrapText::FirstIs(int typeCode) const
{
    return ScrapTypeAt(0) == typeCode;
}

bool OVSPScrapText::LastIs(int typeCode) const
{
    OVQuireText* text = TextOf(*this);
    // Looks at the offset after the last character, which lies in the last paragraph only once the
    // closing return is gone. For "Hi" plus a return, offset 3 would fall in the empty paragraph
    // behind it.
    return text && ScrapTypeAt(text->GetLength()) == typeCode;
}

bool OVSPScrapText::IsWholeParagraph() const
{
    return StartsAtParagraphStart() && EndsAtParagraphEnd();
}

std::int32_t OVSPScrapText::BaseAdjust(OVQuireText& target, std::int32_t offset)
{
    // The qualified call reaches the base version; a plain virtual call would enter the script
    // rules again and never end.
    return OVQuireScrapText::AdjustInsertOffset(target, offset);
}

std::int32_t OVSPScrapText::AdjustInsertOffset(OVQuireText& target, std::int32_t offset)
{
    const bool endedWithReturn = EndsWithReturn();
    if (endedWithReturn) {
        if (OVQuireText* text = TextOf(*this)) {
            const std::int32_t length = text->GetLength();
            if (length > 0 && text->GetCharAt(length - 1) == '\r')
                text->DeleteText(OVRangeSpec(length - 1, length));
        }
        // The state must agree with the shortened text, or later steps would still count on a
        // closing return. The flag read above keeps the old answer for AdjustIntoScript.
        OVSmartCopyPasteState state = GetSmartCopyPasteState();
        state.mEndsWithReturn = false;
        SetSmartCopyPasteState(state);
    }
    auto* script = dynamic_cast<OVSPText*>(&target);
    if (!script || !script->GetScript())
        return BaseAdjust(target, offset);
    return AdjustIntoScript(*script, offset, endedWithReturn);
}

std::int32_t OVSPScrapText::AdjustIntoScript(OVSPText& target, std::int32_t a, bool endedWithReturn)
{
    const int type = target.GetElementTypeAt(a);
    // The target's paragraph is tested before the carried name: inside a speech the speaker is
    // already there, and the rules for cues, parentheticals and dialogue decide whether a cue is
    // needed.
    if (type == OVElement::kCharacterType)
        return RuleCharacter(target, a);
    if (type == OVElement::kParentheticalType)
        return RuleParenthetical(target, a);
    if (type == OVElement::kDialogueType)
        return RuleDialogue(target, a);
    if (!mCharacterName.empty())
        return RuleName(target, a);
    if (!EndsAtParagraphEnd() && LastIs(OVElement::kDialogueType)) {
        // The scrap is a piece of speech open at both ends. It goes in before the new return, so
        // its front joins the text ahead of the offset while its end stays apart from the text
        // after it.
        if (!StartsAtParagraphStart() && !FirstIs(OVElement::kCharacterType)) {
            Insert(target, a, "\r");
            return a;
        }
        return BaseAdjust(target, a);
    }
    if (FirstIs(OVElement::kActionType) && !IsWholeParagraph() && type == OVElement::kActionType) {
        // A fragment of an action joins the action it lands in. A copy that
        // ended with a return keeps that break, or its last paragraph would
        // run into the target's text; whole paragraphs go in whole.
        if (!endedWithReturn)
            return a;
        if (!StartsAtParagraphStart()) {
            Insert(target, a, "\r");
            return a;
        }
    }
    return BaseAdjust(target, a);
}

std::int32_t OVSPScrapText::RuleCharacter(OVSPText& target, std::int32_t a)
{
    const OVGenericRange<int> paragraph = target.GetParagraphTextRange(a);
    const std::int32_t p = paragraph.mStart;
    const std::int32_t q = paragraph.mEnd;
    const std::int32_t r = q + 1;
    const int next = target.GetElementTypeAt(r);
    if (FirstIs(OVElement::kCharacterType) || FirstIs(OVElement::kParentheticalType) ||
        FirstIs(OVElement::kDialogueType)) {
        // Away from the cue's start, speech goes below the cue, at r. Dialogue above existing
        // dialogue needs no new break; otherwise the base adjustment makes room at the cue's end.
        if (a != p) {
            if (!(FirstIs(OVElement::kDialogueType) && next == OVElement::kDialogueType))
                BaseAdjust(target, q);
            return r;
        }
        if (FirstIs(OVElement::kCharacterType)) {
            BaseAdjust(target, a);
            return a;
        }
        return RuleName(target, a);
    }
    if (next != OVElement::kParentheticalType && next != OVElement::kDialogueType) {
        // With the cue ending at 13, a return inserted at 13 leaves an empty paragraph at 14,
        // which is the offset answered.
        Insert(target, q, "\r");
        return r;
    }
    if (a == p) {
        BaseAdjust(target, a);
        return a;
    }
    // The scrap would part the cue from its speech. The first return leaves an empty paragraph at
    // r for the scrap, the second one after it, where InsertContinuedCharacter repeats the cue for
    // the speech below.
    Insert(target, r, "\r\r");
    target.InsertContinuedCharacter(r);
    return r;
}

std::int32_t OVSPScrapText::RuleParenthetical(OVSPText& target, std::int32_t a)
{
    const OVGenericRange<int> paragraph = target.GetParagraphTextRange(a);
    const std::int32_t p = paragraph.mStart;
    const std::int32_t q = paragraph.mEnd;
    const std::int32_t r = q + 1;
    const bool speechFirst = FirstIs(OVElement::kCharacterType) ||
                             FirstIs(OVElement::kParentheticalType) ||
                             FirstIs(OVElement::kDialogueType);
    if (p < a) {
        if (target.GetElementTypeAt(r) == OVElement::kDialogueType && !speechFirst) {
            Insert(target, r, "\r\r");
            target.InsertContinuedCharacter(r);
            return r;
        }
        if (FirstIs(OVElement::kDialogueType))
            return r;
        Insert(target, q, "\r");
        return r;
    }
    const std::int32_t b = BaseAdjust(target, a);
    if (FirstIs(OVElement::kDialogueType) || FirstIs(OVElement::kParentheticalType))
        return b;
    // Text that is neither speech nor a cue now stands between the cue and this parenthetical, so
    // the cue is repeated after it. A scrap starting with a cue gets no such repeat.
    if (!FirstIs(OVElement::kCharacterType)) {
        Insert(target, b, "\r");
        target.InsertContinuedCharacter(b);
    }
    return b;
}

std::int32_t OVSPScrapText::RuleDialogue(OVSPText& target, std::int32_t a)
{
    if (FirstIs(OVElement::kDialogueType))
        return a;
    // Taken before the base adjustment changes the target; the test of q + 2 below counts from
    // this old end.
    const std::int32_t q = target.GetParagraphTextRange(a).mEnd;
    const std::int32_t b = BaseAdjust(target, a);
    if (FirstIs(OVElement::kParentheticalType) || FirstIs(OVElement::kCharacterType))
        return b;
    if (target.GetElementTypeAt(q + 2) == OVElement::kParentheticalType || a != q) {
        // The base adjustment left the scrap an empty paragraph, splitting
        // the speech when inside it; one more return holds the cue of the
        // speech that follows.
        Insert(target, b, "\r");
        target.InsertContinuedCharacter(b);
    }
    return b;
}

std::int32_t OVSPScrapText::RuleName(OVSPText& target, std::int32_t a)
{
    OVElement* character =
        target.GetScript() ? target.GetScript()->GetElementList().GetCharacter() : nullptr;
    const std::int32_t nameLength = static_cast<std::int32_t>(mCharacterName.size());
    if (StartsWithReturn()) {
        // The scrap's own leading return closes the cue, so the cue takes
        // the paragraph the base adjustment leaves empty.
        const std::int32_t at = BaseAdjust(target, a);
        Insert(target, at, mCharacterName);
        if (character)
            target.ApplyElement(*character, OVRangeSpec(at), false);
        // The scrap follows the name directly: with "ANNA" written at 20 it goes in at 24, where
        // its own return closes the cue.
        return at + nameLength;
    }
    if (FirstIs(OVElement::kCharacterType)) {
        // The scrap's cue gives way to the one written here.
        if (OVQuireText* text = TextOf(*this)) {
            const OVGenericRange<int> first = text->GetParagraphRange(0);
            text->DeleteText(OVRangeSpec(first.mStart, first.mEnd));
        }
    }
    const std::int32_t p = target.GetParagraphTextRange(a).mStart;
    BaseAdjust(target, a);
    Insert(target, a, "\r");
    // Inside a paragraph the inserted return first ends the text before the offset, so the cue
    // starts one further on; at a paragraph's start that return closes the cue instead.
    const std::int32_t at = a != p ? a + 1 : a;
    Insert(target, at, mCharacterName);
    if (character)
        target.ApplyElement(*character, OVRangeSpec(at), false);
    // Skips the name and the return after it. For "ANNA", a paste at paragraph start 20 answers
    // 25; one at 30 in the middle of a paragraph puts the cue at 31 and answers 36.
    return at + nameLength + 1;
}

void OVSPScrapText::RestoreParagraphData(std::int32_t offset, OVAbstractParagraphDataMgr* manager)
{
    if (!manager)
        return;
    for (const OVSPParagraphRun& stored : mSceneRuns) {
        const OVGenericRange<int> range = stored.GetRange();
        // Read runs lie within the scrap; a run that would still land past
        // the 32-bit offsets is no run of this paste.
        const std::int64_t wideEnd = std::int64_t{offset} + range.mEnd;
        // Offset 2147483000 plus an end of 1000 exceeds the limit of 2147483647, so the sum is
        // made in 64 bits and the run is skipped.
        if (range.mStart < 0 || range.mEnd < range.mStart ||
            wideEnd > std::numeric_limits<std::int32_t>::max())
            continue;
        const std::int32_t at = offset + range.mStart;
        if (auto* run = dynamic_cast<OVSPParagraphRun*>(manager->FindRunAt(at))) {
            // The notes anchored in the target paragraph stay with it.
            const std::vector<int> notes = run->GetScriptNoteIDs();
            *run = stored;
            // The assignment also brought the range relative to the scrap and the scrap's note
            // IDs, so both are set again after it, from the offset and from the list saved before.
            run->SetRange({range.mStart + offset, range.mEnd + offset});
            run->SetScriptNoteIDs(notes);
        } else {
            manager->SetRunData(stored, at);
        }
    }
}
