/*
 * Implements selection, caret movement, key handling and text events of OVQuireText on top of the
 * Quire engine. A key event first goes through HandleNavigationKey, which may move the selection,
 * scroll or delete a word itself; what it leaves unhandled KeyDown gives to the engine as a typed
 * character, inside an undo group. Selection changes go either through Select, which posts a
 * notification, or through the quieter SetSelectionRange and the engine moves. Drawing follows the
 * lock: a locked text still changes its selection, but the engine is told not to draw and the
 * caret is not shown. Text events are gathered as flags in mPendingFlags and reach the listener on
 * a flush or when the window changes.
 */
#include "OVQuireText.h"

#include "OVCorePreferenceKeys.h"
#include "OVDrawPrepMgr.h"
#include "OVDrawPrepper.h"
#include "OVKeyEvent.h"
#include "OVMacRoman.h"
#include "OVNotificationCenter.h"
#include "OVPreference.h"
#include "OVRangeSpec.h"
#include "OVRegion.h"
#include "OVSmartExtendRangeSpec.h"
#include "OVTextEvent.h"
#include "OVTextListener.h"
#include "OVTextNotifications.h"
#include "OVWordRangeSpec.h"
#include "QuireCaret.h"
#include "QuireConversions.h"
#include "QuireDocuments.h"
#include "QuireEmbedPlacement.h"
#include "QuireGlobals.h"
#include "QuireInsertion.h"
#include "QuireMemory.h"
#include "QuireMouse.h"
#include "QuireQueries.h"
#include "QuireSelection.h"
#include "QuireShape.h"
#include "QuireTextBlocks.h"
#include "QuireTypingKeys.h"
#include "StUndoGroup.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The four arrow ids must stay consecutive in the order up, down, left, right, counted from
// kFirstArrowKey.
constexpr int kUpKey = OVKey::kFirstArrowKey;
constexpr int kDownKey = OVKey::kFirstArrowKey + 1;
constexpr int kLeftKey = OVKey::kFirstArrowKey + 2;
constexpr int kRightKey = OVKey::kFirstArrowKey + 3;
constexpr int kSelectionBackspaceKey = 0x20005;
constexpr int kSelectionForwardDeleteKey = 0x20006;
constexpr int kHomeKey = OVKey::kFirstPageKey;
constexpr int kEndKey = OVKey::kFirstPageKey + 1;

// Scroll verbs of the Home and End keys when they do not move the caret.
constexpr std::int32_t kScrollToTopVerb = 5;
constexpr std::int32_t kScrollToBottomVerb = 6;

// Undo groups of typed keys.
constexpr int kTypingGroup = 1;
// KeyDown picks the group by key id, so typing, Backspace and forward delete each get their own;
// arrow keys use kUndoArrows instead.
constexpr int kBackspaceGroup = 2;
constexpr int kForwardDeleteGroup = 3;

// Engine key modifiers of the arrow keys.
constexpr std::int16_t kArrowExtend = 1;
constexpr std::int16_t kArrowCommand = 512;

// Caret states of the engine.
constexpr std::int16_t kCaretShown = 3;

// A new range at most this long that shares an end with the selection grows
// the selection in place instead of selecting afresh.
constexpr std::int32_t kLongestInPlaceExtension = 9999;

// The character move by MoveSelectionBy.
constexpr std::int32_t kCharacterMove = 0x4000;

// 0x8000 is above the largest positive 16-bit value, so the cast turns it into the sign bit.
// MoveSelectionByUnit ORs it into a caret verb, which leaves the verb's lower bits as they were.
constexpr std::int16_t kCaretVerbExtend = static_cast<std::int16_t>(0x8000);

bool IsBlankChar(char c)
{
    // The cast keeps Mac Roman bytes above 0x7F from arriving as negative numbers where char is
    // signed.
    return OVMacRoman::IsSpace(static_cast<unsigned char>(c));
}

bool Contains(const OVGenericRect<int>& rect, const OVGenericPoint<int>& point)
{
    // The right and bottom edges are outside: a rectangle at x 10 with width 5 holds 10 to 14, and
    // one of zero width or height holds no point.
    return point.mX >= rect.mX && point.mX < rect.mX + rect.mWidth && point.mY >= rect.mY &&
           point.mY < rect.mY + rect.mHeight;
}

// Control characters other than tab and return that come with keys (Escape,
// Page Up and Down ...) are not text: typing them would put invisible bytes
// into the text that no undo step records.
bool IsTypedText(const OVKey& key)
{
    // Arrows and the two delete keys are accepted by id, before their character is looked at,
    // because the character test below could reject them.
    const int id = key.GetId();
    if (key.IsArrowKey() || id == kSelectionBackspaceKey || id == kSelectionForwardDeleteKey)
        return true;
    const auto c = static_cast<unsigned char>(key.GetChar());
    // With an unsigned byte the accented characters from 0x80 up pass the first test; 0x7F is
    // refused there, and below 0x20 only tab and return get through.
    return c >= 0x20 ? c != 0x7F : c == '\t' || c == '\r';
}

// The display line holding the offset, its lines built first so that a
// stale block does not answer its whole extent.
OVGenericRange<int> LineRangeAt(OVQuireText& text, std::int32_t offset)
{
    {
        // The inner block releases the document lock before GetLineRange runs. The text blocks are
        // unlocked while the document is still locked, since the field is read through it.
        StLockedDocument document(text.GetQuireRef());
        std::int32_t index = 0;
        quire_find_text_block(document.Get(), offset, &index, true, true);
        quire_unlock_memory(document->text_blocks);
    }
    return text.GetLineRange(offset);
}

// Where End puts the caret: before the line's return, or before the blank at
// which a line wraps, so that the caret stays on the line.
std::int32_t LineEnd(OVQuireText& text, std::int32_t offset)
{
    const OVGenericRange<int> line = LineRangeAt(text, offset);
    if (line.mEnd > line.mStart) {
        const char last = text.GetCharAt(line.mEnd - 1);
        if (last == '\r' || (IsBlankChar(last) && line.mEnd < text.GetTextLength()))
            return line.mEnd - 1;
    }
    return line.mEnd;
}

// The highlight of the range (the whole selection when null) in view
// coordinates, scaled by the document's scaling.
std::vector<OVGenericRect<int>> HighlightRects(quire_document_ref document,
                                               const std::int32_t* range)
{
    std::vector<OVGenericRect<int>> rects;
    const quire_rect empty{};
    quire_shape shape = quire_new_shape(quire_get_globals(document)->memory_globals, &empty);
    // When the engine reports no highlight the list stays empty; the shape is disposed of on
    // either path.
    if (quire_get_hilite_region(document, range, nullptr, shape)) {
        for (const OVGenericRect<int>& rect : ShapeFromQuireShape(shape).GetRects())
            rects.push_back(ScaleRectToScreen(document, rect));
    }
    quire_dispose_shape(shape);
    return rects;
}

std::unique_ptr<OVRegion> RegionOf(const std::vector<OVGenericRect<int>>& rects)
{
    auto region = std::make_unique<OVRegion>();
    for (const OVGenericRect<int>& rect : rects)
        region->AddRect(rect);
    return region;
}

// The engine grows a selection by characters without drawing: the range
// goes back to it as a list, which erases the old highlight and draws the
// new one, and keeps the anchor the move left.
void DrawHighlight(quire_document_ref document, const OVGenericRange<int>& range)
{
    // The list is a temporary start and end pair, disposed of here once the engine has been given
    // it.
    const std::int32_t pair[2] = {range.mStart, range.mEnd};
    quire_memory_ref list = quire_new_memory_from_bytes(quire_get_globals(document)->memory_globals,
                                                        pair, sizeof pair, 1);
    quire_set_selection_list(document, list, 0, true);
    quire_dispose_memory(list);
}

} // namespace

// ---- The core text interface ----

void OVQuireText::SetSelection(const OVRangeSpec& range, bool show)
{
    // This path posts no selection notification; Select is the one that does.
    SetSelectionRange(range, show);
}

bool OVQuireText::MoveSelection(std::int32_t unit, bool forward, bool extend)
{
    return MoveSelectionByUnit(unit, forward, extend);
}

void OVQuireText::ExtendSelectionBy(std::int32_t distance, bool useTracking)
{
    // Both ways move by characters and extend; they differ in the last argument to the engine,
    // which is true only when tracking is asked for.
    if (!useTracking) {
        MoveSelectionBy(distance, true);
        return;
    }
    OVDrawPrepper prepper(mDisplay, !IsLocked());
    quire_move_selection(GetQuireRef(), distance, kCharacterMove, true);
}

void OVQuireText::SetActive(bool active)
{
    // The engine state is 1 for active and 2 for inactive, and both of its state values are set
    // alike. IsActive reads back only the second.
    const std::int16_t state = active ? 1 : 2;
    OVDrawPrepper prepper(mDisplay, !IsLocked());
    quire_set_active_state(GetQuireRef(), state, state, !IsLocked());
}

bool OVQuireText::IsActive() const
{
    std::int16_t first = 0;
    std::int16_t second = 0;
    quire_get_active_state(GetQuireRef(), &first, &second);
    return second == 1;
}

void OVQuireText::KeyDown(const OVKey& key)
{
    // The event is local, so a caller of this overload does not learn whether the key was handled.
    OVKeyEvent event(key);
    KeyDown(event);
}

// ---- Selection ----

void OVQuireText::Select(const OVRangeSpec& range, bool show)
{
    // Selects the range, growing the present selection in place where it can, and posts the
    // selection notification. The fallback through SetSelectionRange sets the range from scratch.
    OVDrawPrepper prepper(mDisplay, true);
    const OVGenericRange<int> current = GetSelection();
    const OVGenericRange<int> wanted = GetRange(range);
    // Only a non-empty range that is already selected returns early, without a notification. A
    // caret goes on even when it is in the same place, which ReselectInsertionPoint relies on.
    if (wanted.mEnd > wanted.mStart && wanted == current)
        return;
    bool extended = false;
    // In-place growth needs one shared end and a longer range. From 10 to 20, asking for 10 to 25
    // moves by 5 and asking for 4 to 20 moves by -6; asking for 10 to 15 shrinks the selection, so
    // it is set afresh. An empty range can never pass these tests.
    if (wanted.mEnd - wanted.mStart <= kLongestInPlaceExtension) {
        if (wanted.mStart == current.mStart && wanted.mEnd > current.mEnd) {
            quire_move_selection(GetQuireRef(), wanted.mEnd - current.mEnd, kQuireModExtend, false);
            extended = true;
        } else if (wanted.mEnd == current.mEnd && wanted.mStart < current.mStart) {
            quire_move_selection(GetQuireRef(), wanted.mStart - current.mStart, kQuireModExtend,
                                 false);
            extended = true;
        }
    }
    // An engine selection whose records run backwards moves the other end;
    // the range asked for is what counts.
    if (!extended || GetSelection() != wanted)
        SetSelectionRange(OVRangeSpec(wanted), show);
    else if (!IsLocked())
        DrawHighlight(GetQuireRef(), wanted);
    PostNotification(kSelectionChangedNotification);
}

void OVQuireText::SetSelectionRange(const OVRangeSpec& range, bool show)
{
    const OVGenericRange<int> r = GetRange(range);
    OVDrawPrepper prepper(mDisplay, !IsLocked());
    // A locked text takes the new range too, only without drawing it.
    quire_set_selection(GetQuireRef(), r.mStart, r.mEnd, 0, !IsLocked());
    // The caret is shown only for an empty range, since a highlighted one has no insertion point.
    if (show && r.mStart == r.mEnd && !IsLocked())
        quire_set_cursor_state(GetQuireRef(), kCaretShown);
}

void OVQuireText::SetSelectionRanges(const std::vector<OVRangeSpec*>& ranges)
{
    // An empty list leaves the present selection alone rather than clearing it.
    if (ranges.empty())
        return;
    quire_memory_ref list =
        quire_new_memory(quire_get_globals(GetQuireRef())->memory_globals, 2 * sizeof(std::int32_t),
                         static_cast<std::int32_t>(ranges.size()), 0, true);
    auto* pairs = quire_records_of<std::int32_t>(list);
    // Each range takes two neighbouring integers, so 3 to 5 and 9 to 12 are stored as 3, 5, 9, 12.
    // The pointers must not be null, as each one is dereferenced.
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const OVGenericRange<int> r = GetRange(*ranges[i]);
        pairs[2 * i] = r.mStart;
        pairs[2 * i + 1] = r.mEnd;
    }
    {
        OVDrawPrepper prepper(mDisplay, !IsLocked());
        quire_set_selection_list(GetQuireRef(), list, 0, !IsLocked());
    }
    quire_dispose_memory(list);
}

void OVQuireText::MoveSelectionBy(std::int32_t delta, bool extend)
{
    // Extending is left to the engine. Otherwise the selection collapses to a caret counted from
    // the end that faces the move.
    OVDrawPrepper prepper(mDisplay, !IsLocked());
    if (extend) {
        quire_move_selection(GetQuireRef(), delta, kCharacterMove, false);
        return;
    }
    const OVGenericRange<int> selection = GetSelection();
    // For a selection of 10 to 20, a delta of -3 puts the caret at 7 and a delta of 3 puts it at
    // 23. The clamp stops it at the start or end of the text.
    const std::int32_t from = delta < 0 ? selection.mStart : selection.mEnd;
    const std::int32_t to = std::clamp(from + delta, 0, GetTextLength());
    quire_set_selection(GetQuireRef(), to, to, 0, !IsLocked());
}

bool OVQuireText::MoveSelectionByUnit(std::int32_t unit, bool forward, bool extend)
{
    // Returns whether the selection moved. Character moves are worked out here, line moves go to
    // the engine as a typed arrow, and word, line and text boundaries go as caret verbs.
    quire_document_ref document = GetQuireRef();
    const OVGenericRange<int> before = GetSelection();
    if (unit == kMoveByCharacter) {
        OVGenericRange<int> after = before;
        // Forward works from the end and backward from the start. Without extend, 5 to 9 becomes a
        // caret at 10 or at 4; with extend it becomes 5 to 10 or 4 to 9. At the limit of the text
        // nothing is changed and the answer is false.
        if (forward) {
            if (before.mEnd >= GetTextLength())
                return false;
            after.mEnd = before.mEnd + 1;
            if (!extend)
                after.mStart = after.mEnd;
        } else {
            if (before.mStart <= 0)
                return false;
            after.mStart = before.mStart - 1;
            if (!extend)
                after.mEnd = after.mStart;
        }
        SetSelectionRange(OVRangeSpec(after), true);
        return true;
    }
    OVDrawPrepper prepper(mDisplay, !IsLocked());
    switch (unit) {
    case kMoveByLine: {
        // The engine moves by line when it receives its own arrow control code as typed input, the
        // same call KeyDown uses, so the code is read from the globals instead of being fixed
        // here.
        const quire_globals* globals = quire_get_globals(document);
        const auto arrow = static_cast<std::uint8_t>(
            globals->control_codes[forward ? kQuireDownArrowCode : kQuireUpArrowCode]);
        quire_insert_text(document, &arrow, 1, -1, kQuireTypedInsert, extend ? kArrowExtend : 0,
                          GetDrawMode(kDrawBits));
        break;
    }
    case kMoveByWord:
    case kMoveToLineBoundary:
    case kMoveToTextBoundary: {
        std::int16_t verb = 0;
        if (unit == kMoveByWord)
            verb = forward ? kQuireCaretNextWord : kQuireCaretPreviousWord;
        else if (unit == kMoveToLineBoundary)
            verb = forward ? kQuireCaretLineEnd : kQuireCaretLineStart;
        else
            verb = forward ? kQuireCaretTextEnd : kQuireCaretTextStart;
        if (extend)
            verb = static_cast<std::int16_t>(verb | kCaretVerbExtend);
        quire_move_caret(document, verb, !IsLocked());
        break;
    }
    default:
        // No engine move goes by any other unit.
        return false;
    }
    // Like the character move: true when the selection moved, so that a key
    // navigator reports the key as taken.
    return GetSelection() != before;
}

void OVQuireText::ReselectInsertionPoint()
{
    const OVGenericRange<int> selection = GetSelection();
    // Going through Select sets the caret again and posts the notification even though the offset
    // is the same. A real selection is left untouched, as is a caret beyond the end of the text.
    if (selection.mStart == selection.mEnd && selection.mEnd <= GetTextLength())
        Select(OVRangeSpec(selection.mStart), false);
}

void OVQuireText::ClickAt(const OVGenericPoint<int>& point)
{
    const quire_point window = ToQuirePoint(point);
    OVDrawPrepper prepper(mDisplay, !IsLocked());
    // A press and a release at the same point make a whole click, so no drag is left open.
    quire_drag_select(GetQuireRef(), &window, kQuireMouseDown, 0, 0, false);
    quire_drag_select(GetQuireRef(), &window, kQuireMouseUp, 0, 0, false);
}

std::int32_t OVQuireText::HitTest(const OVGenericPoint<int>& point)
{
    // Text under the point: inside the vis area and above the end of the text.
    constexpr std::int16_t kOnText = 0x0001 | 0x0008;
    // Answers 3 when the point is outside the view or not on text, 1 on the highlighted selection,
    // 0 on an embedded object and 2 on other text. The selection is tested before the embed, so an
    // object inside the highlight answers 1.
    quire_document_ref document = GetQuireRef();
    const quire_point window = ToQuirePoint(point);
    if (!Contains(GetViewBounds(), point) ||
        (quire_classify_point(document, &window, nullptr) & kOnText) != kOnText)
        return 3;
    const OVGenericRange<int> selection = GetSelection();
    const OVGenericRange<int> visible = GetVisibleRange();
    // Ranges are half open, so a selection of 10 to 20 does not meet a visible range of 20 to 40.
    // The highlight is built only when they overlap.
    if (selection.mEnd > selection.mStart && selection.mStart < visible.mEnd &&
        visible.mStart < selection.mEnd) {
        for (const OVGenericRect<int>& rect : HighlightRects(document, nullptr))
            if (Contains(rect, point))
                return 1;
    }
    if (quire_embed_at_point(document, &window, nullptr, nullptr, false))
        return 0;
    return 2;
}

std::unique_ptr<OVRegion> OVQuireText::GetSelectionRegion()
{
    return RegionOf(HighlightRects(GetQuireRef(), nullptr));
}

std::unique_ptr<OVRegion> OVQuireText::GetVisibleSelectionRegion()
{
    const OVGenericRange<int> selection = GetSelection();
    const OVGenericRange<int> visible = GetVisibleRange();
    // The selection is cut to the visible range: 10 to 50 with 30 to 80 visible gives 30 to 50.
    // Without an overlap the caller gets an empty region, not a null pointer.
    const std::int32_t range[2] = {std::max(selection.mStart, visible.mStart),
                                   std::min(selection.mEnd, visible.mEnd)};
    if (range[1] <= range[0])
        return std::make_unique<OVRegion>();
    return RegionOf(HighlightRects(GetQuireRef(), range));
}

void OVQuireText::ShowCaret()
{
    if (IsLocked())
        return;
    OVDrawPrepper prepper(mDisplay, true);
    quire_set_cursor_state(GetQuireRef(), kCaretShown);
}

void OVQuireText::Idle()
{
    // An inactive text gets no idle time from here.
    if (!IsActive())
        return;
    OVDrawPrepper prepper(mDisplay, !IsLocked());
    quire_idle(GetQuireRef());
}

// ---- Keys ----

void OVQuireText::KeyDown(OVKeyEvent& event)
{
    // This must come first: it may handle the key itself, collapse or widen the selection, or
    // exchange the key, and all that follows works from the result.
    HandleNavigationKey(event);
    // The capitalization check may have replaced the key.
    const OVKey key = event.GetKey();
    const bool arrow = key.IsArrowKey();
    // A read-only (secure) text moves its selection but takes no text.
    const bool typed = arrow || (!IsReadOnly() && IsTypedText(key));
    // With Command down only arrows go on to the engine, so other command keys are not typed as
    // characters. A key that is not typed still reaches DidHandleKey and ShowCaret at the end.
    if (!event.IsHandled() && typed && !key.IsFunctionKey() && (!event.IsCommandDown() || arrow)) {
        quire_document_ref document = GetQuireRef();
        const int id = key.GetId();
        const bool deletion = id == kSelectionBackspaceKey || id == kSelectionForwardDeleteKey;
        const auto character = static_cast<std::uint8_t>(key.GetChar());
        // Modifiers are passed for arrows only; Command and Shift together give 512 + 1 = 513.
        std::int16_t modifiers = 0;
        if (arrow) {
            if (event.IsCommandDown())
                modifiers |= kArrowCommand;
            if (event.IsShiftDown())
                modifiers |= kArrowExtend;
        }
        int group = kTypingGroup;
        if (id == kSelectionForwardDeleteKey)
            group = kForwardDeleteGroup;
        else if (id == kSelectionBackspaceKey)
            group = kBackspaceGroup;
        else if (arrow)
            group = kUndoArrows;
        // The group stays open to the end of this block, so the trimmed selection, the replacement
        // and the insertion fall inside it.
        StUndoGroup undoGroup(this, group);

        bool replacing = false;
        const OVGenericRange<int> selection = GetSelection();
        if (selection.mEnd > selection.mStart && !arrow) {
            // A paragraph mark at the end of the selection survives what
            // replaces the selection, unless Backspace or Delete takes whole
            // paragraphs from their start.
            OVGenericRange<int> adjusted = selection;
            // Take the text "Hello", a return and further text, with 0 to 6 selected. Typing a
            // letter trims the selection to 0 to 5 and the return survives, while Backspace keeps
            // 0 to 6 because the selection starts its paragraph. A selection of the return alone
            // is not trimmed, since nothing would be left of it.
            const bool fromParagraphStart =
                GetParagraphRange(selection.mStart).mStart == selection.mStart;
            if (selection.mEnd - selection.mStart > 1 && GetCharAt(selection.mEnd - 1) == '\r' &&
                selection.mEnd < GetTextLength() && (!fromParagraphStart || !deletion))
                adjusted.mEnd -= 1;
            Select(OVRangeSpec(adjusted), false);
            WillReplaceSelection();
            replacing = true;
        }
        // The edit is tracked ahead of the insertion, while the text to be replaced is still in
        // place. Arrows change no text and are not tracked.
        if (!arrow)
            OVUndoable::TrackEdit(this, kUndoTyping, &key, nullptr);

        // Both values are taken after the selection was trimmed, so that the trimming alone does
        // not count as the key having acted.
        const std::int32_t changesBefore = quire_get_change_counter(document);
        const OVGenericRange<int> selectionBefore = GetSelection();
        std::int16_t answer = 0;
        {
            // The inner block ends the drawing setup before the hooks and the scrolling run.
            OVDrawPrepper prepper(mDisplay, !IsLocked());
            answer = quire_insert_text(document, &character, 1, -1, kQuireTypedInsert, modifiers,
                                       GetDrawMode(kDrawBits));
        }
        DidInsertKey();
        if (replacing)
            DidReplaceSelection();
        ScrollToTypedCaret();

        // The engine answers 0 when it did not draw, as in a locked text;
        // what changed tells then.
        const bool acted = answer != 0 || quire_get_change_counter(document) != changesBefore ||
                           GetSelection() != selectionBefore;
        // If none of the three signs shows, no event or notification is posted and the key stays
        // unhandled.
        if (acted) {
            if (arrow) {
                OVNotificationCenter::Instance()->Post(kSelectionChangedNotification, nullptr);
                PostTextEvent(kEventArrowMoved, 0);
            } else {
                PostTextEvent(kEventTextAndSelection, 0);
                PostNotification(kTextChangedNotification);
            }
            event.SetHandled();
        }
    }
    DidHandleKey(event);
    ShowCaret();
}

void OVQuireText::HandleNavigationKey(OVKeyEvent& event)
{
    // Handles the keys that need more than one engine keystroke: word deletion, paragraph moves,
    // collapsing a selection, Home and End. Whatever it does not mark as handled goes on to the
    // typing part of KeyDown.
    const OVKey key = event.GetKey();
    const int id = key.GetId();
    const bool command = event.IsCommandDown();
    const bool shift = event.IsShiftDown();
    // A read-only text still moves its selection; only what would edit is
    // left out.
    const bool editable = !IsReadOnly();

    // A selection about to be deleted is widened by the smart extension first. Without Command the
    // key then falls through, and KeyDown deletes the widened selection.
    if (editable && (id == kSelectionBackspaceKey || id == kSelectionForwardDeleteKey)) {
        const OVGenericRange<int> selection = GetSelection();
        if (selection.mEnd > selection.mStart)
            Select(OVSmartExtendRangeSpec(), false);
        if (command) {
            if (selection.mEnd > selection.mStart) {
                // A selection goes alone: a word reached past it could lie
                // beyond a paragraph break and join paragraphs not selected.
                StUndoGroup undoGroup(this, kUndoDeleteWord);
                // The selection is read again because Select may have widened it since the local
                // copy was taken.
                DeleteText(OVRangeSpec(GetSelection()));
            } else if (id == kSelectionBackspaceKey) {
                DeleteWordBefore();
            } else {
                DeleteWordAfter();
            }
            event.SetHandled();
            return;
        }
    }

    // Read afresh, as the branch above may have changed the selection.
    const OVGenericRange<int> selection = GetSelection();
    const std::int32_t s = selection.mStart;
    const std::int32_t e = selection.mEnd;
    bool applied = false;
    bool moves = false;
    OVGenericRange<int> target;
    switch (id) {
    case kUpKey:
        if (command) {
            // With paragraphs 0 to 10 and 10 to 25, Command-Up from 14 goes to 10, and from 10 it
            // looks at offset 9 and goes to 0. At offset 0 there is nothing before, so the caret
            // stays.
            std::int32_t start = GetParagraphRange(s).mStart;
            if (start == s && s > 0)
                start = GetParagraphRange(s - 1).mStart;
            target = shift ? OVGenericRange<int>(start, e) : OVGenericRange<int>(start, start);
            moves = true;
        }
        break;
    case kDownKey:
        if (command) {
            // The end of a paragraph's range is the start of the next one, so no extra step is
            // needed as it is for Up.
            const std::int32_t next = GetParagraphRange(e).mEnd;
            target = shift ? OVGenericRange<int>(s, next) : OVGenericRange<int>(next, next);
            moves = true;
        }
        break;
    case kLeftKey:
    case kRightKey:
        // Left or Right without Shift collapses a selection to that edge and is then handled, so
        // the engine does not move one character further. A bare caret is left to KeyDown.
        if (!shift && e > s) {
            const std::int32_t at = id == kLeftKey ? s : e;
            target = {at, at};
            moves = true;
        }
        break;
    case kHomeKey:
    case kEndKey: {
        bool mimicWord = kNavigationKeysMimicWordDefault;
        OVPreference().GetBool(kNavigationKeysMimicWordPrefKey, mimicWord);
        if (!mimicWord) {
            // Scrolling leaves the selection as it is, so only applied is set and the Select below
            // is skipped.
            ScrollByUnits(0, id == kHomeKey ? kScrollToTopVerb : kScrollToBottomVerb);
            applied = true;
            break;
        }
        if (id == kHomeKey) {
            // With Shift the far end of the selection is kept: Home on 12 to 15 in a line starting
            // at 8 selects 8 to 15. Command takes the text boundary instead of the line's.
            const std::int32_t start = command ? 0 : LineRangeAt(*this, s).mStart;
            target = shift ? OVGenericRange<int>(start, e) : OVGenericRange<int>(start, start);
        } else {
            const std::int32_t end = command ? GetTextLength() : LineEnd(*this, e);
            target = shift ? OVGenericRange<int>(s, end) : OVGenericRange<int>(end, end);
        }
        moves = true;
        break;
    }
    default:
        break;
    }
    if (moves) {
        Select(OVRangeSpec(target), true);
        applied = true;
    }

    // The check runs after any move, so it sees the new selection and the paragraphs around it,
    // and before the event is marked as handled.
    if (editable && IsAutoCapitalizing()) {
        const OVGenericRange<int> now = GetSelection();
        mCapitalizer.Check(event, now.mStart, now.mEnd, GetParagraphRange(now.mStart).mStart,
                           GetParagraphRange(now.mEnd).mEnd);
    }
    if (applied)
        event.SetHandled();
}

void OVQuireText::DeleteWordBefore()
{
    // HandleNavigationKey calls this only with a bare caret; a selection is deleted there
    // directly.
    const OVGenericRange<int> selection = GetSelection();
    // Back to the nearest blank before the selection, or to the text start.
    std::int32_t blank = selection.mStart - 1;
    while (blank >= 0 && !IsBlankChar(GetCharAt(blank)))
        --blank;
    // In "one two" with the caret at 7 the blank is at 3, so the word is looked up at 4. With the
    // caret at 4, just behind the blank, the lookup moves onto the blank at 3, as otherwise it
    // would find the word after the caret. At the text start blank is -1 and the lookup is held at
    // 0.
    std::int32_t reference = blank + 1;
    if (reference == selection.mStart || selection.mStart == 0)
        reference = std::max(blank, 0);
    const std::int32_t start = GetRange(OVWordRangeSpec(OVRangeSpec(reference), false)).mStart;
    StUndoGroup undoGroup(this, kUndoDeleteWord);
    // Taking the smaller start keeps the range from running backwards if the word found begins
    // after the caret.
    DeleteText(OVRangeSpec(std::min(start, selection.mStart), selection.mEnd));
}

void OVQuireText::DeleteWordAfter()
{
    const OVGenericRange<int> selection = GetSelection();
    const std::int32_t end = selection.mEnd;
    OVGenericRange<int> word = GetRange(OVWordRangeSpec(OVRangeSpec(end), false));
    // A word starting before the caret may only end there, so it is looked up again one character
    // further on. With the caret at 2 inside "hello" this still finds the same word, and 2 to 5 is
    // deleted. A return at the caret is taken alone, so the next paragraph's first word stays.
    if (word.mStart < end && end < GetTextLength()) {
        if (GetCharAt(end) == '\r')
            word = {end, end + 1};
        else
            word = GetRange(OVWordRangeSpec(OVRangeSpec(end + 1), false));
    }
    const OVGenericRange<int> widened = GetRange(OVSmartExtendRangeSpec(OVRangeSpec(word), false));
    // Deletion starts at the caret even when the word began earlier, and the maximum keeps the end
    // from falling before it.
    Select(OVRangeSpec(selection.mStart, std::max(widened.mEnd, selection.mStart)), false);
    StUndoGroup undoGroup(this, kUndoDeleteWord);
    DeleteText(OVRangeSpec(GetSelection()));
}

// KeyDown calls this right after the engine call, whether or not the key had any effect.
void OVQuireText::DidInsertKey() {}

// Called once the selection has its final extent and before the edit is tracked, and only when a
// non-empty selection is being replaced; DidReplaceSelection is its counterpart after the
// insertion.
void OVQuireText::WillReplaceSelection() {}

void OVQuireText::DidReplaceSelection() {}

void OVQuireText::DidHandleKey(OVKeyEvent&) {}

void OVQuireText::DidMouseDown(const OVMouseEvent&) {}

bool OVQuireText::IsAutoCapitalizing()
{
    // This answer keeps HandleNavigationKey from consulting mCapitalizer.
    return false;
}

// ---- Text events ----

void OVQuireText::PostTextEvent(std::int32_t flags, std::int32_t flushNow)
{
    // Without a listener, or before the text is ready, the flags are dropped, not kept for later.
    if (!mReady || !mTextListener)
        return;
    const OVNativeWindow window = mPaintSurface.GetWindow();
    // Flags gathered for another window are sent before the new ones are added, so that the two
    // are not merged into one event.
    if (mPendingWindow && mPendingWindow != window && mPendingFlags) {
        SendTextEvent(mPendingFlags);
        mPendingFlags = 0;
    }
    mPendingWindow = window;
    // Flags add up until they are sent, so several posts can reach the listener as one event.
    // KeyDown passes 0 and thus only adds; a flushNow of 1 sends the whole set at once.
    mPendingFlags |= flags;
    if (flushNow == 1) {
        SendTextEvent(mPendingFlags);
        mPendingFlags = 0;
    }
}

void OVQuireText::SendTextEvent(std::int32_t flags)
{
    if (mTextListener)
        mTextListener->HandleTextEvent(OVTextEvent(flags));
}

void OVQuireText::NotifyAboutToDraw()
{
    PostNotification(kTextAboutToDrawNotification);
}
