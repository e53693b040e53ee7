#pragma once

#include "Examine.h"
#include "OVCapitalizationChecker.h"
#include "OVEmbeddedRef.h"
#include "OVKeyListener.h"
#include "OVPaintSurface.h"
#include "OVParagraphDesc.h"
#include "OVPlug.h"
#include "OVQuireData.h"
#include "OVQuireWrapper.h"
#include "OVScrollable.h"
#include "OVSentence.h"
#include "OVTabstop.h"
#include "OVTextEditJournal.h"
#include "OVTextInterface.h"
#include "OVUndoable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class OVAbstractParagraphDataMgr;
class OVEmbeddedRefMsgHandler;
class OVKeyEvent;
class OVMouseAction;
class OVMouseEvent;
class OVMouseListener;
class OVQuireScrapBase;
class OVQuireScrapText;
class OVQuireTextScroller;
class OVRegion;
class OVTextListener;
class OVUndoMgr;
struct ShownLine;

// The editable text object: one engine document with the text interface,
// undo recording, keys, scrolling through its own scroller, a paint
// surface, a lock level that suspends drawing, text events to one listener
// and named notifications (sent from its OVTextInterface view).
//
// The class is large, so its definitions are split by concern:
// OVQuireText.cpp (construction, streaming hooks, locking, accessors),
// OVQuireTextEditing.cpp (reading and changing text),
// OVQuireTextClipboard.cpp (scraps: copy and paste),
// OVQuireTextFormatting.cpp (character, paragraph and style-sheet formats,
// display switches), OVQuireTextSelection.cpp (selection, keys, text
// events) and OVQuireTextDisplay.cpp (drawing, surfaces, scrolling, pages
// and lines, embedded objects, sentences).
class OVQuireText : public OVQuireWrapper,
                    public OVPlug<OVQuireText>,
                    public OVScrollable,
                    public OVTextInterface,
                    public OVUndoable,
                    public OVKeyListener
{
public:
    // Engine draw modes: drawing is switched off while the text is locked.
    static constexpr std::int16_t kDrawNone = 0;
    static constexpr std::int16_t kDrawBits = 1;

    // Text-event flags.
    static constexpr std::int32_t kEventTextChanged = 1;
    static constexpr std::int32_t kEventArrowMoved = 2;
    static constexpr std::int32_t kEventAppearance = 4;
    static constexpr std::int32_t kEventScrolled = 8;
    static constexpr std::int32_t kEventSelectionChanged = 64;
    static constexpr std::int32_t kEventTextAndSelection = 65;

    // Undo kinds the text records and groups.
    static constexpr int kUndoTyping = 0;
    static constexpr int kUndoInsertText = 1;
    static constexpr int kUndoFormat = 2;
    static constexpr int kUndoDelete = 3;
    static constexpr int kUndoReplace = 4;
    static constexpr int kUndoArrows = 6;
    static constexpr int kUndoDeleteWord = 11;

    OVQuireText(OVUndoMgr* undoManager, OVTextListener* listener);
    // A copy of the engine document.
    OVQuireText(quire_document_ref document, OVUndoMgr* undoManager, OVTextListener* listener);
    // Wraps the document; owned unless borrowed is non-zero. A borrowed
    // document keeps its hooks and fonts.
    OVQuireText(quire_document_ref document, int borrowed, OVUndoMgr* undoManager,
                OVTextListener* listener);
    // A copy of another text with its extra data; no undo, no listener.
    explicit OVQuireText(const OVQuireWrapper& other);
    ~OVQuireText() override;

    // Read and write hooks: events are suppressed while streaming, the
    // spell checker's marks are left out of what is written, and the
    // settings bundle travels as the extra data.
    void BeforeWrite() override;
    void AfterWrite() override;
    void BeforeRead() override;
    void AfterRead() override;
    void ReadExtraData(OVIStream& stream) override;
    void WriteExtraData(OVOStream& stream) override;

    virtual OVAbstractParagraphDataMgr* GetParagraphDataMgr();
    OVDrawPrepMgr* GetDisplay() const override;
    void SetDisplay(OVDrawPrepMgr* display) override;
    OVUndoMgr* GetUndoMgr() override;
    std::unique_ptr<OVUndoObject> CreateUndoObject(int kind) override;

    // ---- Reading and changing text (OVQuireTextEditing.cpp) ----

    virtual std::int32_t GetLength() const;
    // A blank at the end of the text; otherwise the character with its case
    // attribute applied.
    virtual char GetCharAtPosition(const OVTextPosition& position) const;
    // applyCase upper- or lower-cases the runs that carry the case bits;
    // stripEmbeds leaves out the two bytes of each embedded item.
    std::string GetText(const OVRangeSpec& range, bool applyCase, bool stripEmbeds) const override;
    // Deletes the range (keeping the first run's font when asked) and
    // inserts the bytes at its start, with undo; refresh redraws at the end.
    void ReplaceText(const std::string& text, const OVRangeSpec& range, bool keepFont,
                     bool refresh) override;
    // Typing-like insert at the selection, in one undo group.
    virtual void InsertText(const std::string& text);
    // Deletes with undo and notifications; a mid-paragraph range through a
    // paragraph mark keeps the mark. A selection the range does not touch
    // stays selected.
    void DeleteText(const OVRangeSpec& range) override;
    // The engine's delete alone: no undo, no notifications.
    virtual void RemoveText(const OVRangeSpec& range);
    // Plain inserts for readers that build text: no undo, no notifications.
    // Any change of the text outside an undo group costs the histories.
    void InsertTextAt(const std::string& text, const OVTextPosition& position);
    void InsertDocumentAt(const OVQuireWrapper& other, const OVTextPosition& position);
    // ReplaceText, then the caret after the new text, scrolled into view.
    virtual OVGenericRange<int> ReplaceAndSelect(const std::string& text, const OVRangeSpec& range);
    // Inserts another text object whole (text and formats) over the range;
    // answers the inserted range.
    virtual OVGenericRange<int> InsertQuireText(const OVTextInterface* source,
                                                const OVRangeSpec& range);
    // After the engine inserted (delta > 0) or deleted (delta < 0) at the
    // offset: keeps the spelling ignore ranges and paragraph data in step.
    virtual void AdjustOffsets(std::int32_t offset, std::int32_t delta);
    // Every insertion and deletion AdjustOffsets has seen, the paragraphs
    // given other formats and the lines the engine has laid out anew.
    const OVTextEditJournal& GetEditJournal() const { return mEditJournal; }
    // The engine laid out the lines from start through end anew.
    void NoteRelaid(std::int32_t start, std::int32_t end) { mEditJournal.RecordRelaid(start, end); }
    // Formats of the range changed by other means than this text's own
    // formatting calls (an undo).
    void NoteFormatted(std::int32_t start, std::int32_t end)
    {
        mEditJournal.RecordFormatted(start, end);
    }
    // A new text holding a copy of the range; no undo manager, no listener.
    // Throws OVException when the engine cannot make the copy.
    std::unique_ptr<OVQuireText> CopyRange(const OVRangeSpec& range) const;
    // The formatting runs the searches of this text (paragraphs of a style,
    // run walks) have stepped over: a count of their work.
    std::uint64_t GetRunSteps() const { return mRunSteps; }
    void CountRunSteps(std::uint64_t steps) const { mRunSteps += steps; }

private:
    // The range resolved on this text and clamped into it, start first.
    OVGenericRange<int> ResolveClamped(const OVRangeSpec& range) const;

public:
    // ---- Scraps: copy and paste (OVQuireTextClipboard.cpp) ----

    // An empty scrap of this text's kind; a plain text answers a plain scrap
    // whatever the source.
    virtual std::unique_ptr<OVQuireScrapText> CreateScrap(const OVQuireScrapBase* source) const;
    // Fills a new scrap with a copy of the range and where it sat.
    virtual void CopyToScrap(OVQuireScrapText& scrap, const OVRangeSpec& range);
    std::unique_ptr<OVQuireScrapText> CopyToNewScrap(const OVRangeSpec& range);
    // Replaces the range with the scrap's text, with blanks or returns put
    // around it as its state asks; a paragraph mark the scrap does not
    // replace stays. Answers the pasted range.
    virtual OVGenericRange<int> PasteScrap(OVQuireScrapText& scrap, const OVRangeSpec& range);
    // Adds a blank to either end of the scrap's text where the pasted words
    // would otherwise run into this text's; answers the offset to insert at.
    virtual std::int32_t PrepareSmartPaste(OVQuireScrapText& scrap, std::int32_t offset);
    // After the scrap's text is in.
    virtual void DidPaste(OVQuireScrapText& scrap, std::int32_t& offset);

    // ---- Formatting (OVQuireTextFormatting.cpp) ----

    OVFontDesc GetFontDesc(const OVRangeSpec& range) const override;
    virtual void SetFontDesc(const OVFontDesc& desc, const OVRangeSpec& range, bool undo,
                             bool markRevision);
    // Answers whether anything was applied.
    bool ApplyFontDesc(const OVFontDesc& desc, const OVRangeSpec& range,
                       std::int32_t undo) override;
    // Right indents are measured from the page area's left edge; the engine
    // keeps them from its right edge.
    virtual OVParagraphDesc GetParagraphSpec(const OVRangeSpec& range) const;
    OVParagraphDesc GetParagraphDesc(const OVRangeSpec& range) const override;
    void SetParagraphSpec(const OVParagraphSpec& spec, const OVRangeSpec& range) override;
    std::int32_t GetSpaceBeforeLines(const OVRangeSpec& range);
    void SetSpaceBeforeLines(std::int32_t lines, const OVRangeSpec& range);
    virtual std::vector<OVTabstop> GetTabstops(const OVRangeSpec& range) const;
    // False only when no paragraph format the text holds has a tab stop, so
    // that GetTabstops answers nothing for any range; a text with very many
    // formats answers true without looking at them all.
    bool MayHaveTabstops() const;
    virtual void SetTabstop(const OVTabstop& tab, const OVRangeSpec& range);
    // Inches.
    virtual double GetRulerSpacing(const OVRangeSpec& range) const;
    OVStyleSheetID GetStyleSheetID(const OVRangeSpec& range) const override;
    // The paragraph part of GetStyleSheetID alone: the sheet number of the
    // paragraph at the range's start, without the walk over the range that
    // decides whether it holds throughout. What an element is looked up by.
    std::int32_t GetParagraphSheetAt(const OVRangeSpec& range) const;
    virtual void ApplyStyleSheet(const OVStyleSheetID& id, const OVRangeSpec& range);
    void DefineStyleSheet(const OVFontSpec& font, OVParagraphSpec& paragraph,
                          bool redefine) override;
    void ApplyStyleSheetToParagraph(const OVStyleSheetID& id, const OVTextPosition& position,
                                    bool keepLineBreaks) override;
    // Takes the range's characters and paragraphs out of their style sheets.
    void ClearFormatting(const OVRangeSpec& range);
    // ClearFormatting for a range that OVQuireText::ApplyStyleSheet(sheet)
    // formats next, leaving the same text: on the empty last paragraph the
    // sheet's paragraph format replaces the cleared one whole, so that
    // clearing is left out there.
    void ClearFormattingBeforeSheet(const OVRangeSpec& range, const OVStyleSheetID& sheet);
    // Soft returns around the point become paragraph marks: the last one
    // before it and every one after it in its paragraph. -1 (or the
    // selection start): the selection end.
    void ConvertLineBreaks(std::int32_t offset);
    // Each answers -1 when nothing matches; the next paragraph's search
    // looks no further than the runs that start by limit.
    std::int32_t FindNextParagraphOfStyle(const OVStyleSheetID& id, bool checkCurrent,
                                          const OVStyleSheetID& otherID, bool* passedOther,
                                          const OVTextPosition& position,
                                          std::int32_t limit = INT32_MAX) const;
    std::int32_t FindPreviousParagraphOfStyle(const OVStyleSheetID& id,
                                              const OVTextPosition& position) const;
    std::int32_t FindStyleSheet(const OVStyleSheetID& id, std::string& text,
                                const OVTextPosition& position) const;
    // Thousandths of actual size; the engine's ratio holds 1 to 32767.
    std::int32_t GetScale() const override;
    void SetScale(std::int32_t scale) override;
    virtual bool IsShowingInvisibles() const;
    void SetShowInvisibles(bool show) override;
    virtual bool UsesSmartQuotes() const;
    void SetUsesSmartQuotes(bool uses) override;
    // Engine attribute 0x8: the engine draws no caret for the text.
    bool HidesCaret() const;
    void SetHidesCaret(bool hide);
    virtual void SetBackgroundColor(const OVColor& color);
    OVColor GetBackgroundColor() const;
    virtual void SetTextColor(const OVColor& color);
    virtual void SetInvisiblesColor(const OVColor& color);
    OVColor GetTextColor() const { return mData.mTextColor; }
    OVColor GetInvisiblesColor() const { return mData.mInvisiblesColor; }

    // ---- Selection, keys and text events (OVQuireTextSelection.cpp) ----

    // Extends in place when the new range (at most 9999 characters) shares
    // an end with the selection; posts "Selection Changed" unless the range
    // is the current non-empty selection.
    virtual void Select(const OVRangeSpec& range, bool show);
    // The engine selection alone; no notification. show makes the caret of
    // an insertion point visible.
    virtual void SetSelectionRange(const OVRangeSpec& range, bool show);
    // A discontiguous selection.
    virtual void SetSelectionRanges(const std::vector<OVRangeSpec*>& ranges);
    // By characters: extend moves the end away from the anchor, otherwise
    // the caret moves from the end the move points to.
    virtual void MoveSelectionBy(std::int32_t delta, bool extend);
    // Units: 0 character, 1 line, 2 word, 3 line boundary, 6 text boundary;
    // answers whether the selection moved (never for another unit).
    virtual bool MoveSelectionByUnit(std::int32_t unit, bool forward, bool extend);
    // Selects the insertion point again, which posts "Selection Changed".
    void ReselectInsertionPoint();
    void SetActive(bool active) override;
    bool IsActive() const override;
    // An engine click at the point: places the caret there.
    void ClickAt(const OVGenericPoint<int>& point);
    // 3 outside or no text, 1 inside a visible selection, 0 on an embedded
    // item, else 2.
    std::int32_t HitTest(const OVGenericPoint<int>& point);
    // The highlight of the selection, or of its visible part, in view
    // coordinates (for drag images).
    std::unique_ptr<OVRegion> GetSelectionRegion();
    std::unique_ptr<OVRegion> GetVisibleSelectionRegion();
    void ShowCaret();
    // Blinks the caret of an active text.
    void Idle() override;
    // The navigation step, then the key through the engine in an undo group
    // of its kind. A read-only text moves its selection but takes no text.
    void KeyDown(OVKeyEvent& event) override;
    void KeyDown(const OVKey& key) override;
    // Paragraph, line and text moves, word deletion with Command, and the
    // capitalization check; marks the event handled when it took the key.
    virtual void HandleNavigationKey(OVKeyEvent& event);
    void DeleteWordBefore();
    void DeleteWordAfter();
    // Hooks for subclasses.
    virtual void DidInsertKey();
    virtual void WillReplaceSelection();
    virtual void DidReplaceSelection();
    virtual void DidHandleKey(OVKeyEvent& event);
    virtual void DidMouseDown(const OVMouseEvent& event);
    virtual bool IsAutoCapitalizing();
    // Collects the flags while the surface stays in one window and sends
    // them to the listener when a post comes from another window or
    // flushNow is 1.
    virtual void PostTextEvent(std::int32_t flags, std::int32_t flushNow);
    void SendTextEvent(std::int32_t flags);
    void NotifyAboutToDraw();

    // ---- Display, pages, scrolling, embedded objects (OVQuireTextDisplay.cpp) ----

    // The whole text into the graphics' context when it has one (for the
    // call only), else through the device of the paint surface.
    virtual void Draw(OVGraphics& graphics);
    // Redraws now.
    virtual void Refresh();
    // Redraws now only what meets the area (in the view's coordinates): the
    // lines and pages wholly outside it are neither drawn nor walked.
    void RefreshArea(const OVGenericRect<int>& area);
    // What the draw under way covers, in the view's coordinates.
    OVGenericRect<int> GetDrawArea() const;
    // After writes made while locked: the selection set again and the whole
    // text drawn by the engine, as an unlocked write leaves it (lines built,
    // caret placed) but once, not after every write. Nothing while locked.
    void DrawAfterLockedWrites();
    // The same for writes that moved nothing before from: the lines from
    // there on are drawn (those out of view are skipped), not the view.
    void DrawAfterLockedWritesFrom(std::int32_t from);
    // The same for writes that put length characters in at `at`, in the
    // paragraph that starts at from, where the view showed the lines shown
    // before them: lines after the insertion that only stand lower on their
    // page are moved by the view, not drawn.
    void DrawAfterLockedInsertFrom(std::int32_t from, std::int32_t at, std::int32_t length,
                                   const std::vector<ShownLine>& shown);
    // The view redraws the surface later.
    virtual void Invalidate();
    void InvalidateRange(const OVRangeSpec& range) override;
    // The bottom of the whole text, laid out afresh.
    virtual std::int32_t CalcTextHeight();
    OVPaintSurface GetPaintSurface() const override;
    // force sets the device and areas again for the same surface. The
    // surface's origin is the scroll position in document units.
    void SetPaintSurface(const OVPaintSurface& surface, std::int32_t force) override;
    void DetachPaintSurface();
    OVGenericRect<int> GetViewBounds() const override;
    virtual OVGenericPoint<int> LocalToScreen(const OVGenericPoint<int>& point) const;
    virtual OVGenericPoint<int> ScreenToLocal(const OVGenericPoint<int>& point) const;
    virtual OVGenericPoint<int> LocalToWindow(const OVGenericPoint<int>& point) const;
    virtual OVGenericPoint<int> WindowToLocal(const OVGenericPoint<int>& point) const;
    // The page area's bounds. Moving it keeps the selection.
    OVGenericRect<int> GetWrapRect() const;
    void SetWrapRect(const OVGenericRect<int>& rect);
    void SetVisRect(const OVGenericRect<int>& rect);
    void UpdateWrapRect();

    // OVScrollable: forwarded to the scroller; the surface origin follows.
    void ScrollToSelection() override;
    void ScrollToCaret() override;
    // After a typed key: the caret's line brought in by just as much as it
    // needs, in every view, and what the view showed moved, not drawn again.
    void ScrollToTypedCaret();
    bool CanScroll() const override;
    void SetCanScroll(bool canScroll) override;
    bool CanAutoScroll() const override;
    void SetCanAutoScroll(bool canAutoScroll) override;
    void ScrollRangeIntoView(int mode, const OVRangeSpec& range) override;
    void ScrollByUnits(std::int32_t h, std::int32_t v) override;
    void ScrollBy(std::int32_t dx, std::int32_t dy) override;
    void ScrollRectIntoView(const OVGenericRect<int>& rect, const OVRangeSpec& range) override;
    OVGenericPoint<int> GetScrollPosition() const override;
    void ScrollTo(const OVGenericPoint<int>& point) override;
    void SetScrollPosition(const OVGenericPoint<int>& point) override;
    OVGenericPoint<int> GetScrollMax() const override;
    std::int32_t GetVerticalScrollStep() const override;
    std::int32_t GetHorizontalScrollStep() const override;
    // Where an auto-scroll started; multi-page texts move on from there.
    virtual void AutoScrollToPoint(const OVGenericPoint<int>& point);

    // Pages count from 0, labels from 1.
    virtual std::int32_t GetPageOfOffset(const OVTextPosition& position, bool layOut);
    std::int32_t GetPageCount(bool layOutAll);
    void LayOutTo(const OVTextPosition& position);
    // Goes on laying out what edits left stale, in text order, until about
    // the given number of lines are placed; true once all is laid out.
    // Readers lay out what they read themselves: this only does it sooner.
    bool ContinueLayout(std::int64_t lines);
    bool LayOutThroughPage(std::int32_t page);
    virtual std::int32_t GetPageFromLabel(const std::string& label);
    virtual std::string GetPageLabel(const OVTextPosition& position, bool layOut);
    virtual std::string GetPageLabelForIndex(std::int32_t page, bool layOut);
    OVGenericRect<int> GetLineRect(bool inView, bool scaled,
                                   const OVTextPosition& position) const override;
    // The summed heights of the lines met stepping from range.mStart through
    // range.mEnd one line range at a time, a line of no height counted as 1:
    // what asking GetLineRect and the line range of each step gives, with
    // the built lines read once per step. The range lies in the text.
    int SumLineHeights(const OVGenericRange<int>& range) const;
    // No line holding the range (both ends inclusive) waits to be laid out.
    bool IsLaidOut(const OVGenericRange<int>& range) const;
    virtual OVGenericRect<int> GetCaretRect(bool inView, bool scaled,
                                            const OVTextPosition& position) const;
    virtual OVGenericRect<int> GetCaretRectInView(const OVTextPosition& position) const;
    OVGenericRect<int> GetCharRect(const OVTextPosition& position) const override;
    // The height of the baseline above the bottom of the line holding the
    // position, in document units (unscaled).
    int GetBaselineAboveLineBottom(const OVTextPosition& position) const;
    OVGenericRect<int> GetRangeBounds(const OVRangeSpec& range, bool inView, bool scaled) const;
    OVGenericRect<int> UnscaleRect(const OVGenericRect<int>& rect) const;
    std::int32_t GetOffsetAtViewPoint(const OVGenericPoint<int>& point) const;
    std::int32_t GetReferenceOffset() const;
    // Where the writer works: the selection start while the selection
    // overlaps the visible range, else the offset at the left edge and the
    // vertical middle of the visible area (what placards and scene buttons
    // show once the caret scrolled out of view).
    std::int32_t GetFocusOffset() const;
    // The number (from 1) of the line at the left of the view's top and of
    // its bottom; any number of lines.
    std::int32_t GetLineAtViewTop() const;
    std::int32_t GetLineAtViewBottom() const;

    // Empty (no handle, type 0) where no item of the program is.
    OVEmbeddedRef GetEmbeddedRefAt(const OVTextPosition& position) const;
    // Replaces the selection; the item is measured through the reference.
    void InsertEmbeddedRef(OVEmbeddedRef& ref, const OVTextPosition& position, bool undo);
    // Puts each item in at its offset of the text as it stands (ascending),
    // as InsertEmbeddedRef without undo would at an insertion point there, in
    // one edit whose cost is one pass over the text, not one per item.
    void InsertEmbeddedRefs(const std::vector<std::pair<std::int32_t, OVEmbeddedRef*>>& items);
    // Takes out the items starting at the offsets (ascending), as removing
    // each from the last would, in one edit.
    void RemoveEmbeddedRefs(const std::vector<std::int32_t>& offsets);
    // The offset is left at the item found, or at -1.
    OVEmbeddedRef FindEmbeddedRefOfType(bool backwards, std::int32_t& offset,
                                        std::int32_t type) const;
    // The same forwards, the search ending at the first item at or after
    // limit: the answer is the same when the item found starts before limit,
    // and the search costs the text before limit only.
    OVEmbeddedRef FindEmbeddedRefOfTypeBefore(std::int32_t& offset, std::int32_t type,
                                              std::int32_t limit) const;
    OVEmbeddedRef FindEmbeddedRefInRange(bool last, const OVRangeSpec& range,
                                         std::int32_t type) const;
    // Among the items whose caller value carries every bit of the mask (all
    // of them for 0); the offset is left at the item, or at the text length.
    OVEmbeddedRef FindNextEmbed(std::int32_t& offset, std::int32_t type, std::int32_t mask) const;
    // The same among the items that start before limit; the search costs the
    // text before limit only.
    OVEmbeddedRef FindNextEmbedBefore(std::int32_t& offset, std::int32_t type, std::int32_t mask,
                                      std::int32_t limit) const;
    OVEmbeddedRef GetEmbeddedRefAtPoint(const OVGenericPoint<int>& point) const;
    // Sentences end after ".", "!" or "?" with the blanks that follow, or
    // after a return.
    OVSentence GetSentenceAt(const OVTextPosition& position) const;

    // Hooks for subclasses.
    virtual bool HitTestParagraphMarks(const OVGenericPoint<int>& point, std::int32_t clicks);
    // The mouse is at the point (view coordinates) with no button down: a
    // paragraph mark under it is lit, one it left goes dark.
    virtual void TrackParagraphMarks(const OVGenericPoint<int>& point);
    // The mouse left the view: no mark stays lit.
    virtual void EndParagraphMarkTracking();
    virtual std::int32_t DrawPageDecoration(OVGraphics& graphics, std::int32_t page,
                                            const OVGenericRect<int>& rect, bool printing);
    virtual void DidDraw();
    virtual std::string GetWatermark() const;
    virtual void SetWatermark(const std::string& watermark, bool notify);

    // ---- The core text interface, in its own names ----

    bool IsSecure() const override;
    std::int32_t GetTextLength() const override;
    char GetCharAt(std::int32_t offset) const override;
    OVGenericRange<int> GetRange(const OVRangeSpec& range) const override;
    std::int32_t GetOffset(const OVTextPosition& position) const override;
    OVGenericRange<int> InsertTextObject(OVTextInterface& source,
                                         const OVRangeSpec& range) override;
    OVGraphics GetGraphics() override;
    void SetSelection(const OVRangeSpec& range, bool show) override;
    bool MoveSelection(std::int32_t unit, bool forward, bool extend) override;
    void ExtendSelectionBy(std::int32_t distance, bool useTracking) override;
    void InvalidateView() override;
    void Lock() override;
    // Never below 0; the last unlock with refresh redraws when a display is
    // set.
    void Unlock(bool refresh) override;
    bool IsLocked() const override;
    void SetMouseListener(OVMouseListener* listener) override;
    // Reads the scrap the bytes hold (a scrap of this text's kind for the
    // kind they name) and pastes it. Bytes that are no scrap throw
    // OVException before the text changes.
    OVGenericRange<int> PasteMemory(OVMemObject& memory, const OVRangeSpec& range) override;
    OVGenericRange<int> InsertString(const std::string& text, const OVRangeSpec& range) override;
    bool GetShowInvisibles() const override;
    bool GetUsesSmartQuotes() const override;
    std::int32_t MeasureLayoutExtent() override;

    // ---- Small accessors ----

    // The requested mode while unlocked, kDrawNone while locked.
    std::int16_t GetDrawMode(std::int16_t mode) const;
    // Calls the display's PrepareToDraw when one is set and the text is
    // unlocked.
    void PrepareDisplay();
    void SetTextEventsEnabled(bool enabled);
    // Posts a text notification with the text's OVTextInterface view as
    // sender, as every view and palette expects.
    void PostNotification(const char* name);
    // While held, the notices that only ask a view to look at the text's
    // fonts and scroll range again are posted once each when the outermost
    // hold ends, not after each change: for thousands of changes nobody
    // sees, such as a file being read.
    void HoldViewNotices();
    // Posts the held notices when the outermost hold ends and post is true.
    void ReleaseViewNotices(bool post);
    bool IsReadOnly() const { return mReadOnly; }
    void SetReadOnly(bool readOnly) { mReadOnly = readOnly; }
    OVTextListener* GetTextListener() const { return mTextListener; }
    // For a text that changes hands (a document adopting it, or letting go
    // of a text others still hold); null detaches.
    void SetTextListener(OVTextListener* listener) { mTextListener = listener; }
    void SetUndoMgr(OVUndoMgr* undoManager) { mUndoMgr = undoManager; }
    OVSpellCheckDocData* GetSpellCheckData() { return &mData.mSpellCheckData; }
    OVQuireData& GetQuireData() { return mData; }
    const OVQuireData& GetQuireData() const { return mData; }
    Examine& GetExamine() { return mExamine; }
    OVCapitalizationChecker& GetCapitalizationChecker() { return mCapitalizer; }
    OVEmbeddedRefMsgHandler* GetEmbeddedRefMsgHandler() const { return mMsgHandler; }
    // Takes the handler; the previous one is deleted.
    void SetEmbeddedRefMsgHandler(OVEmbeddedRefMsgHandler* handler);
    OVMouseListener* GetMouseListener() const { return mMouseListener; }
    // Hands the action to the mouse listener, which runs it once the click
    // is over; without a listener it is dropped.
    void SetMouseAction(std::unique_ptr<OVMouseAction> action);
    bool IsPrinting() const;
    std::int32_t GetDocumentInfoValue() const;
    void SetDocumentInfoValue(std::int32_t value);
    unsigned GetCreationClock() const { return mCreationClock; }

    // The text that owns the engine document; null for none.
    static OVQuireText* FromDocument(quire_document_ref document);
    OVQuireText* AsQuireText() override { return this; }

private:
    // Before the text changes: with no undo group open, the histories no
    // longer fit the text.
    void WillChangeText();
    // A new engine item carrying the reference, measured through it.
    quire_memory_ref NewEngineItem(OVEmbeddedRef& ref);
    // While items are taken out at once, the deletions the engine tells,
    // for the paragraph runs to follow together afterwards.
    std::vector<std::int32_t>* mDeletionsTold = nullptr;
    // The same for the insertions while items are put in at once.
    std::vector<std::int32_t>* mInsertionsTold = nullptr;
    void Construct();
    void ClearPendingEvents();
    // The spell checker's marks (adornment styles) are shown, never saved:
    // they come off for a write, the lines they split into pieces laid out
    // again, and go back on after it.
    void LeaveOutSpellingMarks();
    void PutBackSpellingMarks();
    // Engine attribute bits 0x1100 and the fourth doc-info word, set at
    // construction and after reading.
    void SetEngineDefaults();
    // The attributes of desc but its font name, each in a pass of its own.
    bool ApplyEachAttribute(const OVFontDesc& desc, std::int16_t drawMode,
                            const OVRangeSpec& target);

    OVUndoMgr* mUndoMgr;
    OVDrawPrepMgr* mDisplay;
    OVEmbeddedRefMsgHandler* mMsgHandler;
    OVPaintSurface mPaintSurface;
    OVQuireTextScroller* mScroller;
    OVTextListener* mTextListener;
    OVQuireData mData;
    std::int32_t mLockLevel;
    std::int32_t mPendingFlags;
    OVNativeWindow mPendingWindow;
    unsigned mCreationClock;
    bool mReady;
    OVCapitalizationChecker mCapitalizer;
    Examine mExamine;
    std::int32_t mViewNoticeHolds = 0;
    // Set while the wrap rectangle is being moved: the reselection that
    // follows draws, and a draw in another pane of another width must not
    // move the wrap again (the two panes would move it back and forth).
    bool mMovingWrapRect = false;
    std::vector<const char*> mHeldViewNotices;
    std::vector<std::pair<OVGenericRange<int>, std::int32_t>> mMarksLeftOut;
    bool mReadOnly;
    OVMouseListener* mMouseListener;
    OVTextEditJournal mEditJournal;
    mutable std::uint64_t mRunSteps = 0;
};
