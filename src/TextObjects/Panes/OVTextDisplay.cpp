/*
 * Lets several panes show one text, each with its own selection, scroll position and typing font.
 * Around drawing, PrepareToDraw lends the text this pane's surface and selection, and
 * FinishDrawing gives back what it displaced. After keys, mouse events and the text's
 * notifications, SyncSelection copies the text's selection into the pane and announces a change.
 * While another pane holds the text, FollowEdits moves the stored selection along with the edits
 * instead. StartObserving has to run once the text exists, or Notify hears nothing.
 */
#include "OVTextDisplay.h"

#include "OVCommand.h"
#include "OVCommandUIObject.h"
#include "OVKeyEvent.h"
#include "OVKeyHandler.h"
#include "OVKeyHandlerFactory.h"
#include "OVKeyListener.h"
#include "OVMessage.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVQuireText.h"
#include "OVScrollable.h"
#include "OVSelectionRangeSpec.h"
#include "OVSmartExtendRangeSpec.h"
#include "OVTextInterface.h"
#include "OVTextLocker.h"
#include "OVTextNotifications.h"
#include "OVTextPaneCommandFactory.h"
#include "OVUndoObject.h"
#include "PaneNotifications.h"
#include "StDisplayTracking.h"
#include "StSetTextDisplay.h"
#include "StUndoGroup.h"

#include <algorithm>
#include <utility>

namespace {

constexpr const char* kTextPaneDestroyed = "Text Pane Destroyed";
constexpr const char* kSelectionDidChange = "Selection Did Change";
constexpr const char* kScriptNoteDataUpdated = "Script Note Data Updated";
constexpr const char* kAllScriptNoteDataUpdated = "All Script Note Data Updated";
constexpr const char* kDocumentIsBeingOpened = "document is being opened";
constexpr const char* kDocumentHasFinishedOpening = "document has finished opening";

void Post(const char* name, const void* sender)
{
    if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
        centre->Post(name, sender);
}

} // namespace

OVTextDisplay::OVTextDisplay()
    : mTracking(false), mCommandFactory(std::make_unique<OVTextPaneCommandFactory>()),
      mOpening(false)
{}

OVTextDisplay::~OVTextDisplay()
{
    // The destruction is announced while the pane is still registered and its base still stands,
    // so the sender address is valid for those who hear it.
    mCommandFactory.reset();
    Post(kTextPaneDestroyed, PaneSender());
    if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
        centre->RemoveObserver(this, std::string());
}

const void* OVTextDisplay::PaneSender() const
{
    // Observers match a sender by address, and the address of a base can differ from that of the
    // whole object. Posts made for the pane therefore use this one pointer.
    return static_cast<const OVDisplayPane*>(this);
}

// ---- Drawing ----

void OVTextDisplay::PrepareToDraw()
{
    // Preparations nest and only the outermost does the work. After two calls the depth is 2; the
    // first FinishDrawing lowers it to 1 and returns, the second reaches 0 and restores the text.
    if (mPrepareDepth++ > 0)
        return;
    try {
        Prepare();
    } catch (...) {
        // Without taking the count back, a failed preparation would make later ones look nested,
        // and they would skip their work.
        --mPrepareDepth;
        throw;
    }
}

void OVTextDisplay::Prepare()
{
    OVTextInterface* text = GetTextInterface();
    if (!text)
        return;
    // Read before BindPaintSurface replaces it, so that FinishDrawing can put it back.
    mSavedSurface = text->GetPaintSurface();
    // During a mouse drag or a key the text's selection is newer than the pane's; setting the
    // stored one here would undo what the user is doing.
    if (mTracking) {
        BindPaintSurface();
        return;
    }
    // Edits made through another pane may have moved the text under the stored offsets, so these
    // are brought up to date before they are given to the text.
    if (!HoldsTheTextsSelection())
        FollowEdits();
    // The text's own preparations meanwhile come here, where they nest.
    StSetTextDisplay setDisplay(this, text);
    // A pane without the focus makes the text inactive while it swaps surface and selection; the
    // old state is read first so that an active text ends up active again.
    const bool wasActive = text->IsActive();
    const bool focused = IsFocused();
    if (!focused)
        text->SetActive(false);
    BindPaintSurface();
    const OVGenericRange<int> current = text->GetRange(OVSelectionRangeSpec());
    if (current != mSelection) {
        // A pane without the focus draws its own selection, but the text's
        // stays the focused pane's: typing goes on there.
        if (!focused)
            mDisplacedSelection = current;
        // The base version is called directly because the override would also run TakeSelection,
        // which is for real changes of selection and not for a loan.
        OVTextPane::SetSelection(OVRangeSpec(mSelection), false);
    }
    if (focused || wasActive)
        text->SetActive(true);
}

void OVTextDisplay::FinishDrawing()
{
    // Only the call that brings the depth to 0 goes on to restore.
    if (mPrepareDepth > 0 && --mPrepareDepth > 0)
        return;
    OVTextInterface* text = GetTextInterface();
    if (text && mDisplacedSelection) {
        const OVGenericRange<int> displaced = *mDisplacedSelection;
        // Emptied before the selection is set, so that the same displaced selection is not put
        // back twice.
        mDisplacedSelection.reset();
        // Quietly: the focused pane shows it already.
        OVTextLocker locker(text, false);
        OVTextPane::SetSelection(OVRangeSpec(displaced), false);
    }
    if (text && mSavedSurface)
        text->SetPaintSurface(*mSavedSurface, 0);
}

void OVTextDisplay::BeginDrawPass() {}

void OVTextDisplay::EndDrawPass() {}

// ---- Selection and scrolling ----

void OVTextDisplay::SetSelection(const OVRangeSpec& range, bool show)
{
    OVTextInterface* text = GetTextInterface();
    if (!text)
        return;
    if (show)
        PrepareToDraw();
    // Resolved after the preparation, because a range given relative to the selection must be read
    // against this pane's selection, not that of another pane.
    const OVGenericRange<int> resolved = text->GetRange(range);
    OVTextPane::SetSelection(OVRangeSpec(resolved), show);
    TakeSelection(resolved);
    if (show)
        FinishDrawing();
}

void OVTextDisplay::ScrollToSelection()
{
    if (OVScrollable* scrollable = GetScrollable()) {
        scrollable->ScrollToSelection();
        ReportScrollPosition();
    }
}

void OVTextDisplay::ScrollByUnits(std::int32_t h, std::int32_t v)
{
    if (OVScrollable* scrollable = GetScrollable()) {
        scrollable->ScrollByUnits(h, v);
        ReportScrollPosition();
    }
}

bool OVTextDisplay::IsCaretVisible()
{
    auto* text = dynamic_cast<OVQuireText*>(GetTextInterface());
    if (!text)
        return false;
    const std::int32_t offset = text->GetRange(OVSelectionRangeSpec()).mStart;
    const OVGenericRect<int> rect = text->GetCaretRectInView(OVTextPosition(offset));
    const OVGenericRect<int> bounds = text->GetViewBounds();
    // The whole caret must lie within the view, and touching an edge still counts. In a view from
    // 0 to 100, a caret 12 high is visible at 88, where it ends at 100, but not at 90.
    return rect.mX >= bounds.mX && rect.mY >= bounds.mY &&
           rect.mX + rect.mWidth <= bounds.mX + bounds.mWidth &&
           rect.mY + rect.mHeight <= bounds.mY + bounds.mHeight;
}

void OVTextDisplay::ScrollPositionChanging() {}

bool OVTextDisplay::HoldsTheTextsSelection()
{
    OVTextInterface* text = GetTextInterface();
    if (!text)
        return false;
    const OVDrawPrepMgr* display = text->GetDisplay();
    // A text with no display set belongs to whichever pane asks, so a text's only pane follows its
    // selection before it was ever activated.
    return display == nullptr || display == static_cast<const OVDrawPrepMgr*>(this);
}

int OVTextDisplay::SyncSelection()
{
    OVTextInterface* text = GetTextInterface();
    if (!text)
        return 0;
    TakeSelection(text->GetRange(OVSelectionRangeSpec()));
    return 1;
}

void OVTextDisplay::TakeSelection(const OVGenericRange<int>& range)
{
    // The mark is taken even when the range is unchanged: the range already reflects the edits so
    // far, and FollowEdits must not shift it by them again.
    if (auto* text = dynamic_cast<OVQuireText*>(GetTextInterface()))
        mSelectionMark = text->GetEditJournal().GetMark();
    if (range == mSelection)
        return;
    const OVGenericRange<int> old = mSelection;
    mSelection = range;
    if (OVTextInterface* text = GetTextInterface())
        mFontDesc = text->GetFontDesc(OVSelectionRangeSpec());
    // While a document opens, changes are stored but not announced; Notify makes up for it with
    // one announcement at the end.
    if (!mOpening) {
        Post(kSelectionChangedNotification, PaneSender());
        Post(kSelectionDidChange, PaneSender());
        SelectionDidChange(old);
    }
    // A shrinking selection leaves highlight behind that only a full redraw
    // takes away.
    if (range.mEnd - range.mStart < old.mEnd - old.mStart) {
        Invalidate();
        ScrollPositionDidChange();
    }
}

const OVGenericRange<int>& OVTextDisplay::GetSelection() const
{
    // The cached selection is brought up to date, not changed: reading it
    // moves it as the text it covers has moved.
    auto* self = const_cast<OVTextDisplay*>(this);
    // A pane that holds the text's selection gets changes through SyncSelection; only the others
    // have to work them out from the edits.
    if (!self->HoldsTheTextsSelection())
        self->FollowEdits();
    return mSelection;
}

void OVTextDisplay::FollowEdits()
{
    auto* text = dynamic_cast<OVQuireText*>(GetTextInterface());
    if (!text)
        return;
    // Moves the stored selection over the edits made since the mark, without announcing it. If the
    // journal cannot give the span, the offsets are only clamped to the text's length.
    const OVTextEditJournal& journal = text->GetEditJournal();
    const std::uint64_t now = journal.GetMark();
    if (now == mSelectionMark)
        return;
    OVTextEditJournal::EditedSpan span;
    OVGenericRange<int> moved = mSelection;
    if (journal.GetEditedSpan(mSelectionMark, span) && span.mEdited) {
        // Before the edits an offset stays, after them it moves with the
        // text; inside what they rewrote (or only formatted anew) it stays
        // within what they wrote. Text put in at a selection's start goes
        // before it, at its end after it; a caret there stays before it.
        const auto follow = [&span](int offset, bool start) {
            // The span's end is in the new text, so end minus delta is the old end. When 10 to 20
            // is rewritten as 10 to 14, delta is -6 and the old end is 20: offset 25 becomes 19,
            // 17 becomes 14 and 12 stays.
            if (offset < span.mStart || (!start && offset == span.mStart))
                return offset;
            if (offset >= span.mEnd - span.mDelta)
                return offset + span.mDelta;
            return std::min(offset, span.mEnd);
        };
        // A caret's start is treated like an end, so that both stay together. With 5 characters
        // inserted at 10, a caret at 10 stays, while a selection from 10 to 20 becomes 15 to 25.
        const bool caret = mSelection.mStart == mSelection.mEnd;
        moved =
            OVGenericRange<int>(follow(mSelection.mStart, !caret), follow(mSelection.mEnd, false));
    }
    const int length = text->GetTextLength();
    // The start is clamped first because it is the lower bound for the end, which keeps the range
    // from turning inside out.
    moved.mStart = std::clamp(moved.mStart, 0, length);
    moved.mEnd = std::clamp(moved.mEnd, moved.mStart, length);
    mSelectionMark = now;
    mSelection = moved;
}

void OVTextDisplay::SyncScrollPosition()
{
    ReportScrollPosition();
}

void OVTextDisplay::ReportScrollPosition()
{
    if (OVScrollable* scrollable = GetScrollable())
        SetScrollPosition(scrollable->GetScrollPosition());
}

void OVTextDisplay::Notify(const OVNotification& notification)
{
    const std::string name = notification.GetName();
    // Script note and document opening messages are handled before the focus test, since they
    // concern a pane whether or not it has the focus.
    if (name == kScriptNoteDataUpdated || name == kAllScriptNoteDataUpdated) {
        Invalidate();
        return;
    }
    if (name == kDocumentIsBeingOpened) {
        // A second opening message before the finish must not overwrite the selection that the
        // final comparison needs.
        if (!mOpening)
            mSelectionBeforeOpening = mSelection;
        mOpening = true;
        return;
    }
    if (name == kDocumentHasFinishedOpening) {
        // Cleared before the announcement, so that selection changes made in answer to it are
        // announced as usual.
        mOpening = false;
        // A selection taken while a document opened was announced to no
        // one: the pane's placards (the element pop-up) learn it now.
        if (mSelection != mSelectionBeforeOpening) {
            Post(kSelectionChangedNotification, PaneSender());
            Post(kSelectionDidChange, PaneSender());
            SelectionDidChange(mSelectionBeforeOpening);
            mSelectionBeforeOpening = mSelection;
        }
        return;
    }
    if (!IsFocused()) {
        // A pane without the focus keeps its own selection while another
        // pane of the text holds the text's; the text's only pane follows
        // it even so, as when an opened script's saved selection is set
        // before its window has the focus.
        if (name == kSelectionChangedNotification && HoldsTheTextsSelection())
            SyncSelection();
        // The text draws an edit, or a mark put on or taken off a word, only
        // in the pane it draws through; another pane of it shows the change
        // once it draws the whole view again.
        if ((name == kTextChangedNotification || name == kTextLookChangedNotification) &&
            notification.mSender == static_cast<const void*>(GetTextInterface())) {
            if (!HoldsTheTextsSelection())
                FollowEdits();
            Invalidate();
        }
        return;
    }
    if (name == kSelectionChangedNotification) {
        SyncSelection();
    } else if (name == kFontChangedNotification) {
        if (OVTextInterface* text = GetTextInterface())
            mFontDesc = text->GetFontDesc(OVSelectionRangeSpec());
    } else if (name == kScrollPositionChangedNotification) {
        ScrollPositionChanging();
        SyncScrollPosition();
        ScrollPositionDidChange();
    } else if (name == kTextAboutToDrawNotification) {
        // No FinishDrawing follows this one, so it must not count as an
        // open preparation.
        if (mPrepareDepth == 0) {
            ++mPrepareDepth;
            try {
                Prepare();
            } catch (...) {
                --mPrepareDepth;
                throw;
            }
            --mPrepareDepth;
            mDisplacedSelection.reset();
        }
    } else if (name == kParagraphStyleChangedNotification) {
        // Passed on with the pane as sender, for those who observe the pane rather than the text.
        Post(kParagraphStyleChangedNotification, PaneSender());
    } else if (name == kTextChangedNotification) {
        OVTextInterface* text = GetTextInterface();
        if (text && notification.mSender == static_cast<const void*>(text))
            TextDidChange();
    }
}

void OVTextDisplay::Activate()
{
    if (OVTextInterface* text = GetTextInterface()) {
        OVTextLocker locker(text, false);
        // This must come before SetDisplay: afterwards the pane counts as holding the text's
        // selection, and the edits it missed would never be applied to its own.
        if (!HoldsTheTextsSelection())
            FollowEdits();
        text->SetDisplay(this);
        text->SetPaintSurface(GetPaintSurface(), 0);
        text->SetMouseListener(GetMouseListener());
        if (text->GetRange(OVSelectionRangeSpec()) != mSelection)
            OVTextPane::SetSelection(OVRangeSpec(mSelection), false);
        // Just a caret gets the remembered font, for the typing to come; with a range, the font
        // would be applied to the selected text.
        if (mSelection.mStart == mSelection.mEnd)
            text->ApplyFontDesc(mFontDesc, OVSelectionRangeSpec(), 0);
        text->SetActive(true);
    }
    Post(kPaneActivatedNotification, PaneSender());
}

bool OVTextDisplay::KeyDown(const OVKeyEvent& event)
{
    OVKeyListener* listener = GetKeyListener();
    if (!listener)
        return false;
    // The event is const, so the listener works on a copy, and the copy's handled state is the
    // answer.
    OVKeyEvent copy(event);
    listener->KeyDown(copy);
    return copy.IsHandled();
}

OVUndoMgr* OVTextDisplay::GetUndoMgr()
{
    OVUndoable* undoable = GetUndoable();
    return undoable ? undoable->GetUndoMgr() : nullptr;
}

std::unique_ptr<OVUndoObject> OVTextDisplay::CreateUndoObject(int commandId)
{
    OVUndoable* undoable = GetUndoable();
    return undoable ? undoable->CreateUndoObject(commandId) : nullptr;
}

std::int32_t OVTextDisplay::GetCaretTop()
{
    auto* text = dynamic_cast<OVQuireText*>(GetTextInterface());
    if (!text)
        return 0;
    const std::int32_t offset = text->GetRange(OVSelectionRangeSpec()).mStart;
    const OVGenericRect<int> rect = text->GetCaretRectInView(OVTextPosition(offset));
    // Measured from the view's top: a caret at 140 in a view that starts at 100 gives 40, and a
    // caret above the view gives a negative number.
    return rect.mY - text->GetViewBounds().mY;
}

void OVTextDisplay::SelectionDidChange(const OVGenericRange<int>&) {}

void OVTextDisplay::TextDidChange() {}

std::vector<OVGenericRange<int>> OVTextDisplay::GetSelectedRanges()
{
    return {mSelection};
}

void OVTextDisplay::SelectRanges(const std::vector<OVGenericRange<int>>& ranges)
{
    if (ranges.empty())
        return;
    // A text pane holds one selection, so the first range is used and the rest are ignored. It is
    // set without showing, then scrolled into view.
    SetSelection(OVRangeSpec(ranges.front()), false);
    ScrollToShow(0, OVSelectionRangeSpec());
}

// ---- Mouse ----

OVMouseListener* OVTextDisplay::MouseDown(const OVMouseEvent& event)
{
    // Set before the listener runs, so that drawing during the click does not put the old
    // selection back into the text.
    mTracking = true;
    GetMouseListener()->MouseDown(event);
    SyncSelection();
    return this;
}

void OVTextDisplay::MouseDragged(const OVMouseEvent& event)
{
    GetMouseListener()->MouseDragged(event);
    SyncSelection();
}

void OVTextDisplay::MouseUp(const OVMouseEvent& event)
{
    GetMouseListener()->MouseUp(event);
    SyncSelection();
    // Cleared only after the last sync; between the two, a drawing would restore the selection
    // from before the release.
    mTracking = false;
}

// ---- The rest ----

void OVTextDisplay::SetCommandFactory(OVTextPaneCommandFactory* factory)
{
    // The pane owns the factory. Resetting the pointer to the object it already holds would delete
    // that object and keep its address.
    if (factory != mCommandFactory.get())
        mCommandFactory.reset(factory);
}

void OVTextDisplay::SetFontDesc(const OVFontDesc& desc)
{
    mFontDesc = desc;
}

bool OVTextDisplay::UpdateCommand(OVCommandUIObject& item)
{
    if (!mCommandFactory)
        return false;
    return mCommandFactory->CreateCommand(item.GetTag(), this).UpdateUI(item);
}

bool OVTextDisplay::ExecuteCommand(int commandId)
{
    if (!mCommandFactory)
        return false;
    return mCommandFactory->CreateCommand(commandId, this).Execute();
}

bool OVTextDisplay::HandleKeyEvent(const OVKeyEvent& event)
{
    OVTextInterface* text = GetTextInterface();
    OVKeyHandlerFactory* factory = GetKeyHandlerFactory();
    if (!text || !factory)
        return false;
    // Drawing until the selection is synchronised must not give the text
    // the selection from before the key.
    StDisplayTracking tracking(*this);
    const std::unique_ptr<OVKeyHandler> handler(factory->CreateKeyHandler(this, event));
    const bool handled = handler && handler->HandleKey();
    // Posted, and the selection synchronised, even when no handler took the key.
    Post(kCheckMaxScrollNotification, static_cast<const void*>(text));
    SyncSelection();
    return handled;
}

void OVTextDisplay::StartObserving()
{
    OVNotificationCenter* centre = OVNotificationCenter::Instance();
    OVTextInterface* text = GetTextInterface();
    // Without a text nothing is observed at all, not even the document's messages.
    if (!centre || !text)
        return;
    for (const char* name :
         {kSelectionChangedNotification, kScrollPositionChangedNotification,
          kParagraphStyleChangedNotification, kTextAboutToDrawNotification,
          kFontChangedNotification, kTextChangedNotification, kTextLookChangedNotification})
        centre->AddObserver(this, name, static_cast<const void*>(text));
    // These come from the script or the document, not from the text: they
    // are heard from everyone.
    for (const char* name : {kScriptNoteDataUpdated, kAllScriptNoteDataUpdated,
                             kDocumentIsBeingOpened, kDocumentHasFinishedOpening})
        centre->AddObserver(this, name);
}

void OVTextDisplay::ReplaceSelection(const std::string& replacement, bool show)
{
    OVTextInterface* text = GetTextInterface();
    if (!text)
        return;
    {
        StUndoGroup group(dynamic_cast<OVQuireText*>(text) ? GetUndoable() : nullptr,
                          kUndoReplaceSelection);
        // Replaces the pane's own selection, which need not be the text's. The undo group closes
        // with this block, before the selection is synchronised.
        text->ReplaceText(replacement, OVRangeSpec(mSelection), true, show);
    }
    SyncSelection();
}

void OVTextDisplay::ReceiveDrop(int offset, bool fromSameView, bool keepSource, OVMemObject* data,
                                const std::string* plainText)
{
    OVTextInterface* text = GetTextInterface();
    if (!text || (!data && !plainText))
        return;
    // Only a drag within the same view that does not keep its source is a move; otherwise the old
    // text stays.
    const bool move = fromSameView && !keepSource;
    const OVGenericRange<int> selection = text->GetRange(OVSelectionRangeSpec());
    // Dropped back inside what is being dragged: taking the selection away
    // would leave the drop point inside other words.
    if (move && offset > selection.mStart && offset < selection.mEnd)
        return;

    // One group spans the deletion and the insertion, so that a move is undone as one step.
    StUndoGroup group(GetUndoable(), kUndoDrop);
    StSetTextDisplay setDisplay(this, text);
    if (move) {
        const OVGenericRange<int> widened =
            text->GetRange(OVSmartExtendRangeSpec(OVRangeSpec(selection), true));
        text->DeleteText(OVRangeSpec(widened));
        // Removing text before the drop point pulls that point back. With 5 to 10 selected and a
        // drop at 20, the offset becomes 15, or 14 when the smart range was wider than the
        // selection. A drop before the selection keeps its offset.
        if (selection.mStart < offset) {
            offset += selection.mStart - selection.mEnd;
            if (widened != selection)
                offset -= 1;
        }
    }
    OVGenericRange<int> inserted;
    {
        OVTextLocker locker(text, false);
        // Rich data is preferred to plain text when both are given.
        if (data) {
            inserted = text->PasteMemory(*data, OVRangeSpec(offset));
        } else if (auto* quire = dynamic_cast<OVQuireText*>(text)) {
            inserted = quire->ReplaceAndSelect(*plainText, OVRangeSpec(offset));
        } else {
            inserted = text->InsertString(*plainText, OVRangeSpec(offset));
        }
    }
    SetSelection(OVRangeSpec(inserted), true);
    Invalidate();
    // Sent in the text's name, so that the panes observing the text hear it, not just this one.
    Post(kSelectionChangedNotification, static_cast<const void*>(text));
}

void OVTextDisplay::ScrollToShow(int mode, const OVRangeSpec& range)
{
    if (OVScrollable* scrollable = GetScrollable()) {
        scrollable->ScrollRangeIntoView(mode, range);
        ReportScrollPosition();
    }
}

void OVTextDisplay::ScrollRectIntoView(const OVGenericRect<int>& rect, const OVRangeSpec& range)
{
    if (OVScrollable* scrollable = GetScrollable()) {
        scrollable->ScrollRectIntoView(rect, range);
        ReportScrollPosition();
    }
}

void OVTextDisplay::ScrollBy(std::int32_t dx, std::int32_t dy)
{
    if (OVScrollable* scrollable = GetScrollable()) {
        scrollable->ScrollBy(dx, dy);
        ReportScrollPosition();
    }
}

void OVTextDisplay::UpdateAll()
{
    SyncSelection();
    SyncScrollPosition();
    Invalidate();
}

void OVTextDisplay::DetachFromText()
{
    auto* text = dynamic_cast<OVQuireText*>(GetTextInterface());
    if (!text)
        return;
    // The text's display and mouse listener are cleared only if they are still this pane's;
    // another pane may have been activated since.
    if (text->GetDisplay() == this)
        text->SetDisplay(nullptr);
    if (text->GetMouseListener() == GetMouseListener())
        text->SetMouseListener(nullptr);
}
