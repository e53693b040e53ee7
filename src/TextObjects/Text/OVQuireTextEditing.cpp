/*
 * Reads, edits and copies the text of a quire engine document by byte offset. Ranges passed in are
 * resolved and clamped to the current length before the engine sees them. Edits come in two
 * layers: InsertTextAt, InsertDocumentAt and RemoveText change the engine with no undo record or
 * notification of their own, while the fuller edits record undo first, then change the text, then
 * post. A replacement is a DeleteText followed by an insertion, each tracked separately.
 * AdjustOffsets takes the engine's reports of changes and keeps spelling data, paragraph data and
 * the edit journal in step.
 */
#include "OVQuireText.h"

#include "OVAbstractParagraphDataMgr.h"
#include "OVAssert.h"
#include "OVDocumentRangeSpec.h"
#include "OVDrawPrepper.h"
#include "OVException.h"
#include "OVFontDesc.h"
#include "OVNotificationCenter.h"
#include "OVQuireParagraph.h"
#include "OVQuireParagraphIterator.h"
#include "OVQuireTextBlockWalker.h"
#include "OVRangeSpec.h"
#include "OVString.h"
#include "OVTextLocker.h"
#include "OVTextNotifications.h"
#include "QuireDeletion.h"
#include "QuireDocuments.h"
#include "QuireInsertion.h"
#include "QuireScraps.h"
#include "QuireSelection.h"
#include "StUndoGroup.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// The engine's code for memory it could not get.
constexpr int kQuireNoMemory = -108;
// Runs walked with their paragraph formats, so that a run ends at the next
// paragraph run too.
constexpr std::int32_t kWalkParagraphs = 1;

// Some undo kinds carry integers or an engine document in the pointer
// arguments of TrackEdit.
const OVKey* AsKey(std::intptr_t value)
{
    // The pointer is only a carrier for the integer and must not be dereferenced; the undo kind
    // tells the receiver how to read it.
    return reinterpret_cast<const OVKey*>(value);
}

const std::string* AsText(std::intptr_t value)
{
    return reinterpret_cast<const std::string*>(value);
}

// An engine document disposed with its holder.
using DocumentCopy = std::unique_ptr<quire_block, decltype(&quire_dispose_document)>;

// A text pasted into itself would read what it is writing, so it goes in
// from a copy of itself as it was before the edit; an empty text needs none.
DocumentCopy CopyIfSame(quire_document_ref source, quire_document_ref target)
{
    // Starts out null, and a unique_ptr never calls its deleter on null, so returning it as it is
    // disposes nothing. Callers test it and fall back to the source document.
    DocumentCopy copy(nullptr, &quire_dispose_document);
    const std::int32_t all[2] = {0, quire_get_text_size(source)};
    if (source != target || all[1] == 0)
        return copy;
    copy.reset(quire_copy_text(source, all));
    if (!copy)
        throw OVException("The text could not be copied.", kQuireNoMemory);
    return copy;
}

// Reversed ranges count as empty too, so callers need no separate check before subtracting the
// ends.
bool IsEmpty(const OVGenericRange<int>& range)
{
    return range.mEnd <= range.mStart;
}

// Whether an edit of the range disturbs the selection: a selected stretch
// that shares characters with it, or a caret inside it or at its end.
bool Overlaps(const OVGenericRange<int>& selection, const OVGenericRange<int>& range)
{
    // A caret at the start of the range does not count: for the range 3 to 6, carets at 4, 5 and 6
    // are disturbed and one at 3 is not.
    if (IsEmpty(selection))
        return range.mStart < selection.mStart && selection.mStart <= range.mEnd;
    // Ranges that merely touch share no characters, so a selection of 6 to 9 is not disturbed by
    // an edit of 3 to 6.
    return selection.mStart < range.mEnd && range.mStart < selection.mEnd;
}

} // namespace

OVGenericRange<int> OVQuireText::ResolveClamped(const OVRangeSpec& range) const
{
    const OVGenericRange<int> resolved = GetRange(range);
    const std::int32_t length = GetLength();
    // An unset or reversed range resolves to nothing rather than to text.
    const std::int32_t start = std::clamp(resolved.mStart, 0, length);
    // Using start as the lower bound keeps the result from being reversed: in a text of 10 bytes,
    // 8 to 3 becomes 8 to 8 and 4 to 50 becomes 4 to 10.
    const std::int32_t end = std::clamp(resolved.mEnd, start, length);
    return {start, end};
}

// ---- Reading ----

std::int32_t OVQuireText::GetLength() const
{
    return OVQuireWrapper::GetTextLength();
}

std::int32_t OVQuireText::GetTextLength() const
{
    return GetLength();
}

char OVQuireText::GetCharAtPosition(const OVTextPosition& position) const
{
    const std::int32_t offset = GetOffset(position);
    // The end of the text is a valid position with no character behind it, and reads as a space.
    if (offset == GetLength())
        return ' ';
    // Case styling is left out, so the stored character comes back even where the text is
    // displayed in capitals.
    const std::string text = GetText(OVRangeSpec(offset, offset + 1), true, false);
    return text.empty() ? ' ' : text[0];
}

char OVQuireText::GetCharAt(std::int32_t offset) const
{
    return GetCharAtPosition(OVTextPosition(offset));
}

std::string OVQuireText::GetText(const OVRangeSpec& range, bool applyCase, bool stripEmbeds) const
{
    const OVGenericRange<int> r = ResolveClamped(range);
    std::string text;
    if (IsEmpty(r))
        return text;
    text.reserve(static_cast<std::size_t>(r.mEnd - r.mStart));
    {
        // The walker hands out the text in blocks that need not match the range in number or size,
        // so the bytes are appended block by block. The scope ends the walker before the style
        // runs are walked.
        OVQuireTextBlockWalker blocks(*this, r);
        const char* bytes = nullptr;
        std::int32_t count = 0;
        while (blocks.Next(bytes, count))
            text.append(bytes, static_cast<std::size_t>(count));
    }
    // The stored bytes are already the answer when neither styling nor embedded items matter,
    // which spares the walk over the runs.
    if (text.empty() || !(applyCase || stripEmbeds))
        return text;

    OVString result(text);
    // Offsets into the result of the bytes of embedded items.
    std::vector<OVGenericRange<int>> items;
    {
        OVQuireParagraphIterator runs(*this, OVRangeSpec(r), kWalkParagraphs);
        const int length = result.GetLength();
        while (quire_style_walker* record = runs.Next()) {
            const OVQuireParagraph run(record);
            // Runs are placed in the document, the result starts at the range. For a range of 10
            // to 20, a run of 5 to 14 becomes 0 to 4, since its first part lies outside.
            const int from = std::clamp(run.GetStart() - r.mStart, 0, length);
            const int to = std::clamp(run.GetEnd() - r.mStart, from, length);
            if (from == to)
                continue;
            // Items are only noted here, because erasing now would shift the bytes that later runs
            // refer to. They are erased afterwards from last to first, so the offsets still
            // waiting stay valid.
            if (stripEmbeds && run.HasEmbed())
                items.push_back({from, to});
            if (applyCase && run.IsUpperCase())
                result.ToUpper(from, to);
            else if (applyCase && run.IsLowerCase())
                result.ToLower(from, to);
        }
    }
    // Only the item's own bytes go: a "[]" the user typed is text.
    for (auto item = items.rbegin(); item != items.rend(); ++item)
        result.Erase(item->mStart, item->mEnd);
    return result.mString;
}

// ---- Plain inserts and deletes ----

void OVQuireText::InsertTextAt(const std::string& text, const OVTextPosition& position)
{
    if (text.empty())
        return;
    // The length argument below is in bytes, and drawing is off, so showing the result is left to
    // the caller.
    const std::int32_t offset = std::clamp(GetOffset(position), 0, GetLength());
    WillChangeText();
    quire_insert_text(GetQuireRef(), text.data(), static_cast<std::int32_t>(text.size()), offset,
                      kQuireDataInsert, 0, kDrawNone);
}

void OVQuireText::InsertDocumentAt(const OVQuireWrapper& other, const OVTextPosition& position)
{
    const std::int32_t offset = std::clamp(GetOffset(position), 0, GetLength());
    // The copy must be made before the paste and live until it returns; as a local it is disposed
    // when the function ends.
    const DocumentCopy copy = CopyIfSame(other.GetQuireRef(), GetQuireRef());
    OVDrawPrepper prepper(GetDisplay(), !IsLocked());
    WillChangeText();
    quire_paste_text(GetQuireRef(), copy ? copy.get() : other.GetQuireRef(), offset, false,
                     GetDrawMode(kDrawBits));
}

void OVQuireText::RemoveText(const OVRangeSpec& range)
{
    const OVGenericRange<int> r = ResolveClamped(range);
    if (IsEmpty(r))
        return;
    OVDrawPrepper prepper(GetDisplay(), !IsLocked());
    const std::int32_t pair[2] = {r.mStart, r.mEnd};
    WillChangeText();
    quire_delete_text(GetQuireRef(), pair, GetDrawMode(kDrawBits));
}

// ---- Edits with undo and notifications ----

void OVQuireText::InsertText(const std::string& text)
{
    OVDrawPrepper prepper(GetDisplay(), true);
    StUndoGroup group(this, kUndoInsertText);
    OVUndoable::TrackEdit(this, kUndoTyping, nullptr, &text);
    // Read after the undo record and right before the insertion, so that a difference can only
    // come from the insertion.
    const std::int32_t changes = quire_get_change_counter(GetQuireRef());
    const std::int16_t drew =
        quire_insert_text(GetQuireRef(), text.data(), static_cast<std::int32_t>(text.size()), -1,
                          kQuireTypedInsert, 0, GetDrawMode(kDrawBits));
    // Without drawing the engine answers 0 even when the bytes went in; the
    // change counter tells. Keys held back for later change nothing yet.
    if (drew != 0 || quire_get_change_counter(GetQuireRef()) != changes) {
        PostTextEvent(kEventTextAndSelection, 0);
        PostNotification(kTextChangedNotification);
    }
}

void OVQuireText::DeleteText(const OVRangeSpec& range)
{
    OVDrawPrepper prepper(GetDisplay(), !IsLocked());
    // Must be read before the deletion, which collapses it; the tests and the restoring below need
    // the old offsets.
    const OVGenericRange<int> selection = GetSelection();
    // The end may move back by one below. In a longer text with a paragraph from 10 to 14 whose
    // mark is at 13, deleting 11 to 14 becomes 11 to 13. Deleting 10 to 14, or the mark alone,
    // goes through as asked.
    OVGenericRange<int> r = ResolveClamped(range);
    if (IsEmpty(r))
        return;
    // A range from inside a paragraph through its mark joins nothing: the
    // mark stays, unless it is the text's last character.
    if (r.mEnd - r.mStart > 1 && r.mEnd < GetLength() &&
        GetParagraphRange(r.mStart).mStart != r.mStart &&
        OVQuireWrapper::GetCharAt(r.mEnd - 1) == '\r')
        --r.mEnd;

    // Recorded after the end is settled and while the text is still there, so undo sees exactly
    // the range that goes. This kind carries the start and the end as integers.
    OVUndoable::TrackEdit(this, kUndoDelete, AsKey(r.mStart), AsText(r.mEnd));
    RemoveText(OVRangeSpec(r));

    const bool overlapped = Overlaps(selection, r);
    if (!overlapped && !IsEmpty(selection)) {
        // The engine collapses the selection on every delete; one that lay
        // elsewhere keeps its text selected.
        const std::int32_t removed = r.mEnd - r.mStart;
        // A selection that does not overlap lies wholly before or wholly after the range. Deleting
        // 2 to 5 moves a selection of 8 to 10 to 5 to 7, and leaves one of 0 to 2 alone.
        const std::int32_t shift = selection.mStart >= r.mEnd ? removed : 0;
        quire_set_selection(GetQuireRef(), selection.mStart - shift, selection.mEnd - shift, 0,
                            !IsLocked());
    }
    if (overlapped)
        PostNotification(kSelectionChangedNotification);
    PostNotification(kTextChangedNotification);
    PostNotification(kCheckMaxScrollNotification);
    if (GetSelection().mStart == r.mStart)
        ReselectInsertionPoint();
    PostTextEvent(overlapped ? kEventTextAndSelection : kEventTextChanged, 0);
}

void OVQuireText::ReplaceText(const std::string& text, const OVRangeSpec& range, bool keepFont,
                              bool refresh)
{
    OVDrawPrepper prepper(GetDisplay(), !IsLocked());
    OVTextLocker locker(static_cast<OVTextInterface*>(this), refresh);
    const OVGenericRange<int> r = ResolveClamped(range);
    // Compared before the deletion, which would change the selection; it decides below which event
    // is posted.
    const bool wasSelection = r == GetSelection();
    OVFontDesc font;
    if (!IsEmpty(r)) {
        // The font has to be read while the old characters still exist; it is put on the new text
        // at the end.
        if (keepFont)
            font = GetFontDesc(OVRangeSpec(r));
        DeleteText(OVRangeSpec(r));
    }
    // With no new text this was a plain deletion, and DeleteText has already recorded and
    // announced it.
    if (text.empty())
        return;
    const auto length = static_cast<std::int32_t>(text.size());
    // Here the two pointer arguments carry the length of the new text and its start, in that
    // order, unlike the start and end of a deletion.
    OVUndoable::TrackEdit(this, kUndoReplace, AsKey(length), AsText(r.mStart));
    // Taken after the deletion, so these offsets already allow for the removed text and only the
    // insertion remains to be added.
    const OVGenericRange<int> previous = GetSelection();
    const bool moved = previous.mStart != r.mStart;
    if (moved)
        Select(OVRangeSpec(r.mStart), false);
    WillChangeText();
    quire_insert_text(GetQuireRef(), text.data(), length, r.mStart, kQuireDataInsert, 0,
                      GetDrawMode(kDrawBits));
    // Only offsets beyond the insertion point move. With 4 bytes inserted at 5, a selection of 8
    // to 10 becomes 12 to 16 less 2, that is 12 to 14; one of 2 to 7 grows to 2 to 11, and one of
    // 2 to 5 stays.
    if (moved) {
        const auto shifted = [&](std::int32_t offset) {
            return offset > r.mStart ? offset + length : offset;
        };
        Select(OVRangeSpec(shifted(previous.mStart), shifted(previous.mEnd)), refresh);
    }
    PostTextEvent(wasSelection ? kEventTextAndSelection : kEventTextChanged, 0);
    if (keepFont)
        SetFontDesc(font, OVRangeSpec(r.mStart, r.mStart + length), true, false);
}

OVGenericRange<int> OVQuireText::ReplaceAndSelect(const std::string& text, const OVRangeSpec& range)
{
    // Resolved before the edit, since the same range could resolve differently once the text has
    // changed.
    const std::int32_t start = ResolveClamped(range).mStart;
    const std::int32_t end = start + static_cast<std::int32_t>(text.size());
    ReplaceText(text, range, true, true);
    PostNotification(kTextChangedNotification);
    // Leaves a caret behind the new text rather than selecting it. Putting 4 bytes over 5 to 8
    // returns 5 to 9 and sets the caret at 9.
    SetSelectionRange(OVRangeSpec(end), false);
    PostNotification(kSelectionChangedNotification);
    ScrollToSelection();
    PostNotification(kScrollPositionChangedNotification);
    return {start, end};
}

OVGenericRange<int> OVQuireText::InsertString(const std::string& text, const OVRangeSpec& range)
{
    return ReplaceAndSelect(text, range);
}

OVGenericRange<int> OVQuireText::InsertQuireText(const OVTextInterface* source,
                                                 const OVRangeSpec& range)
{
    // Only a text of this same class can be pasted, because the engine document is taken straight
    // from it; another implementation of the interface trips the assertion.
    const auto* quireSource = dynamic_cast<const OVQuireText*>(source);
    OV_ASSERT(quireSource != nullptr);
    // Made before DeleteText runs, so a text pasted over part of itself still brings in the part
    // being replaced.
    const DocumentCopy copy = CopyIfSame(quireSource->GetQuireRef(), GetQuireRef());
    quire_document_ref document = copy ? copy.get() : quireSource->GetQuireRef();
    const std::int32_t sourceLength = quire_get_text_size(document);

    OVDrawPrepper prepper(GetDisplay(), !IsLocked());
    OVTextLocker locker(static_cast<OVTextInterface*>(this), true);
    const OVGenericRange<int> r = ResolveClamped(range);
    const bool wasSelection = r == GetSelection();
    if (!IsEmpty(r))
        DeleteText(OVRangeSpec(r));
    const std::int32_t offset = std::min(r.mStart, GetLength());
    Select(OVRangeSpec(offset), false);

    // This kind carries the engine document itself in the first pointer argument; the local copy,
    // if there is one, keeps it alive through the call.
    OVUndoable::TrackEdit(this, kUndoInsertText, reinterpret_cast<const OVKey*>(document),
                          AsText(-1));
    WillChangeText();
    quire_paste_text(GetQuireRef(), document, offset, false, GetDrawMode(kDrawBits));

    PostNotification(kSelectionChangedNotification);
    PostNotification(kTextChangedNotification);
    PostTextEvent(wasSelection ? kEventTextAndSelection : kEventTextChanged, 0);
    return {offset, offset + sourceLength};
}

OVGenericRange<int> OVQuireText::InsertTextObject(OVTextInterface& source, const OVRangeSpec& range)
{
    return InsertQuireText(&source, range);
}

// For 3 bytes deleted at 5 the engine reports 5 and -3, and the spelling data gets 8 and -3.
// Insertions need no such conversion.
void OVQuireText::AdjustOffsets(std::int32_t offset, std::int32_t delta)
{
    // The engine reports a deletion of n bytes at s as (s, -n); the spelling
    // data takes a deletion as ending at its offset.
    if (delta < 0)
        mData.mSpellCheckData.AdjustOffsets(offset - delta, delta);
    else
        mData.mSpellCheckData.AdjustOffsets(offset, delta);
    // While a list is set, it collects the offsets of its kind of change and the paragraph manager
    // is not told of them. The two lists work independently, so with only one set the other kind
    // still reaches the manager.
    if (mDeletionsTold && delta < 0)
        mDeletionsTold->push_back(offset);
    else if (mInsertionsTold && delta > 0)
        mInsertionsTold->push_back(offset);
    else if (OVAbstractParagraphDataMgr* manager = GetParagraphDataMgr())
        manager->TextChanged(delta, offset);
    // The journal gets every change in the engine's own form, whoever was told above.
    mEditJournal.Record(offset, delta);
}

// ---- Copies ----

std::unique_ptr<OVQuireText> OVQuireText::CopyRange(const OVRangeSpec& range) const
{
    const OVGenericRange<int> r = ResolveClamped(range);
    // An empty range still yields an object, never a null pointer, so callers can use the result
    // without a check.
    if (IsEmpty(r))
        return std::make_unique<OVQuireText>(nullptr, nullptr);
    const std::int32_t pair[2] = {r.mStart, r.mEnd};
    quire_document_ref document = quire_copy_text(GetQuireRef(), pair);
    if (!document)
        throw OVException("The text could not be copied.", kQuireNoMemory);
    auto copy = std::make_unique<OVQuireText>(document, 0, nullptr, nullptr);
    // Spelling marks belong to the text they were found in.
    copy->SetFontDesc(OVFontDesc::MakeAdornmentStyle(0), OVDocumentRangeSpec(), true, false);
    copy->ReselectInsertionPoint();
    // The leading is kept in this object's own data rather than read from the engine document, so
    // it has to be carried over separately.
    copy->mData.mDocumentLeading = mData.mDocumentLeading;
    return copy;
}
