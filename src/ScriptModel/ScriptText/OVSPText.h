#pragma once

#include "OVFontMetrics.h"
#include "OVFontSpec.h"
#include "OVGenericDimension.h"
#include "OVGenericRange.h"
#include "OVHeaderFooterTimeHandler.h"
#include "OVMessageDispatcher.h"
#include "OVMultiPageText.h"
#include "OVSPTextData.h"
#include "OVStyleSheetID.h"
#include "QuireParInfo.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class OVDeletionMgr;
class OVElement;
class OVElementList;
class OVEmbeddedDualDialogue;
class OVHeaderDisplayObject;
class OVKey;
class OVKeyEvent;
class OVMacroHandler;
class OVMacroObject;
class OVMouseEvent;
class OVMoreContinued;
class OVSPTextCommandDelegate;
class OVSPTextScript;
class OVScriptNoteMgr;
class OVTextKeyEvent;
class OVTextPosition;
class OVTextProcessor;

// The text of one script: a paged text with the script's data bundle, an
// optional command delegate that sees shared edits first, and the state the
// script's typing, page decorations and revisions keep. Script texts are
// never copied.
class OVSPText : public OVMultiPageText, public OVMessageDispatcher
{
public:
    // Style-sheet number of a pasted scrap's paragraph to the number of the
    // element that replaces it in this script.
    using PasteData = std::map<int, int>;

    explicit OVSPText(OVSPTextScript* script, OVUndoMgr* undoManager = nullptr);
    OVSPText(const OVSPText&) = delete;
    OVSPText& operator=(const OVSPText&) = delete;
    // Tells an installed command delegate that the text goes; the delegate
    // stays alive.
    ~OVSPText() override;

    // Always throws OVAssert.
    OVQuireWrapper& CopyFrom(const OVQuireWrapper& other) override;

    // Locked while streaming, so that nothing is drawn.
    void BeforeWrite() override;
    void AfterWrite() override;
    void BeforeRead() override;
    void AfterRead() override;
    // The text's and the pages' data, the bundle, the scene information;
    // strings read from the other platform's character set are converted as
    // the engine converted the text they came with.
    void ReadExtraData(OVIStream& stream) override;
    void WriteExtraData(OVOStream& stream) override;
    OVAbstractParagraphDataMgr* GetParagraphDataMgr() override;

    // A read-only text takes every key but the arrow and page keys as input;
    // otherwise only a letter typed without Command or Option is.
    virtual bool IsCharacterInputKey(const OVKeyEvent& event) const;

    OVSPTextScript* GetScript() const { return mScript; }
    void SetScript(OVSPTextScript* script) { mScript = script; }
    // Null without a script.
    OVElementList* GetElementList() const;
    OVDeletionMgr* GetDeletionMgr() const;
    OVMoreContinued* GetMoreContinued() const;

    OVSPTextCommandDelegate* GetCommandDelegate() const { return mCommandDelegate; }
    // Null removes it.
    void SetCommandDelegate(OVSPTextCommandDelegate* delegate) { mCommandDelegate = delegate; }
    // Whether Scribefill may offer completions here: the command delegate is
    // asked ("ScribefillEnabled"); in a live session only the writer in
    // control completes. Always without a delegate.
    bool MayOfferScribefill();

    OVSPTextData& GetTextData() { return mTextData; }
    const OVSPTextData& GetTextData() const { return mTextData; }
    OVScriptNoteMgr* GetScriptNoteMgr() const { return mTextData.mScriptNoteMgr; }
    // The processor that keeps the Cast List paragraphs in step with their
    // scenes; null when none was installed when the text was made.
    OVTextProcessor* GetAutoCastListProcessor() const { return mAutoCastListProcessor.get(); }
    // The caller keeps owning the manager.
    void SetScriptNoteMgr(OVScriptNoteMgr* manager) { mTextData.SetScriptNoteMgr(manager); }

    bool GetBreakPagesAtSentenceEnd() const { return mTextData.mBreakPagesAtSentenceEnd; }
    // A change lays the whole document out again.
    void SetBreakPagesAtSentenceEnd(bool on);

    bool GetRevisionFlag() const { return mRevisionFlag; }
    // Only ever sets the flag.
    void SetRevisionFlag() { mRevisionFlag = true; }
    // The text was built by script compare (false when made): its red and
    // blue text then gets a margin mark too.
    bool IsCompareResult() const { return mRevisionFlag; }
    void SetCompareResult(bool result) { mRevisionFlag = result; }
    // The current-line revision id (-1 for none): the last drawn run that
    // shows a revision sets it, the line's decorations read and reset it.
    std::int32_t GetRevisionStyle() const { return mRevisionStyle; }
    void SetRevisionStyle(std::int32_t style) { mRevisionStyle = style; }

    std::int32_t GetMoreContinuedHeight() const { return mMoreContinuedHeight; }
    void ResetMoreContinuedHeight() { mMoreContinuedHeight = -1; }
    std::int32_t GetTopRedrawOffset() const { return mTopRedrawOffset; }
    void SetTopRedrawOffset(std::int32_t offset) { mTopRedrawOffset = offset; }
    std::int32_t GetBottomRedrawOffset() const { return mBottomRedrawOffset; }
    void SetBottomRedrawOffset(std::int32_t offset) { mBottomRedrawOffset = offset; }
    std::int32_t GetPageBreakOffset() const { return mPageBreakOffset; }
    void SetPageBreakOffset(std::int32_t offset) { mPageBreakOffset = offset; }
    // Set while the script is laid out for an export, which breaks its
    // pages as they print.
    bool GetPaginationFlagA() const { return mPaginationFlagA; }
    void SetPaginationFlagA(bool on) { mPaginationFlagA = on; }
    bool GetPaginationEnabled() const { return mPaginationEnabled; }
    void SetPaginationEnabled(bool enabled) { mPaginationEnabled = enabled; }
    std::vector<int>* GetPageBreakList() const { return mPageBreakList; }
    void SetPageBreakList(std::vector<int>* list) { mPageBreakList = list; }

    // ---- Page-break rules ----
    // The engine's page-break hooks (installed at construction when the
    // production features registered them) read and write these.

    // The keep-together rules and sentence splits run; off only while the
    // rules look ahead into the next block.
    bool GetPageRulesEnabled() const { return mPaginationEnabled; }
    void SetPageRulesEnabled(bool enabled) { mPaginationEnabled = enabled; }
    // The offsets at which a sentence split ends a line; set only while
    // the rules lay a block out again with its splits.
    std::vector<int>* GetLineSplits() const { return mPageBreakList; }
    void SetLineSplits(std::vector<int>* splits) { mPageBreakList = splits; }
    // Where the page decorations must be redrawn from after a locked page
    // start forced a break, and after the rules moved breaks; -1 when
    // nothing is pending. The idle redraw resets them.
    std::int32_t GetLockedBreakRefreshFrom() const { return mTopRedrawOffset; }
    void SetLockedBreakRefreshFrom(std::int32_t offset) { mTopRedrawOffset = offset; }
    std::int32_t GetPaginationRefreshFrom() const { return mBottomRedrawOffset; }
    void SetPaginationRefreshFrom(std::int32_t offset) { mBottomRedrawOffset = offset; }
    // Asks the idle pass to redraw the decorations from the offsets above.
    void RequestDecorationRefresh();

    bool IsMacroPending() const { return mMacroPending; }
    OVMacroObject* GetPendingMacro() const { return mPendingMacro; }
    OVGenericRange<int> GetPendingMacroRange() const { return mPendingMacroRange; }
    PasteData& GetPasteData() { return *mPasteData; }

    // Text event 16, sent at once.
    void PostLayoutEvent();
    // The script's answer; -1 without a script.
    std::int32_t FindPrecedingCharacter(std::string& text, const OVTextPosition& position,
                                        bool& passedAction, bool& passedSceneHeading,
                                        bool stripExtension);

    // ---- Edits offered to the command delegate (OVSPTextGating.cpp) ----
    // Each asks the delegate first, as a token carrying its arguments, and
    // makes the edit only when the delegate accepts; a refused edit changes
    // nothing and answers as noted.

    // "SetText": with smart quotes on, peers get the text with straight
    // quotes, since their own typing curls them again; the document gets it
    // as given.
    void ReplaceText(const std::string& text, const OVRangeSpec& range, bool keepFont,
                     bool refresh) override;
    void InsertText(const std::string& text) override;
    void DeleteText(const OVRangeSpec& range) override;
    void SetShowInvisibles(bool show) override;
    void SetUsesSmartQuotes(bool uses) override;
    void SetBackgroundColor(const OVColor& color) override;
    void SetTextColor(const OVColor& color) override;
    void SetInvisiblesColor(const OVColor& color) override;
    // markRevision with revision mode on also marks the range with the
    // active revision's custom style.
    void SetFontDesc(const OVFontDesc& desc, const OVRangeSpec& range, bool undo,
                     bool markRevision) override;
    // False when refused.
    bool ApplyFontDesc(const OVFontDesc& desc, const OVRangeSpec& range,
                       std::int32_t undo) override;
    void SetParagraphSpec(const OVParagraphSpec& spec, const OVRangeSpec& range) override;
    void ApplyStyleSheet(const OVStyleSheetID& id, const OVRangeSpec& range) override;
    // Both answer the resolved range when refused.
    OVGenericRange<int> InsertQuireText(const OVTextInterface* source,
                                        const OVRangeSpec& range) override;
    OVGenericRange<int> PasteMemory(OVMemObject& memory, const OVRangeSpec& range) override;
    // "CharTyped": keys that only make sense where they are typed (Tab,
    // Command or Option keys, a Return that does not split its paragraph)
    // are not forwarded to peers.
    void KeyDown(OVKeyEvent& event) override;
    using OVQuireText::KeyDown;

    // ---- Elements on the text (OVSPTextElements.cpp) ----
    // What needs the script's elements changes nothing without a script;
    // the queries then answer null, 0 or false.

    // The paragraph holding the offset, without its closing return.
    OVGenericRange<int> GetParagraphTextRange(std::int32_t offset) const;
    // The start of the Scene Heading paragraph at or above the offset, or -1.
    std::int32_t FindSceneHeadingAt(std::int32_t offset) const;

    // "ApplyElement": the element to every paragraph of the range; keepText
    // leaves parentheses alone.
    void ApplyElement(OVElement& element, const OVRangeSpec& range, bool keepText);
    // The script's element of the type; nothing when it has none. Not
    // offered to the delegate.
    void SetElementType(int typeCode, const OVRangeSpec& range, bool keepText);
    // The element whose style sheet the paragraph at the position carries.
    OVElement* GetElementAt(const OVTextPosition& position) const;
    // A copy of the empty element when there is none.
    OVElement GetElementCopyAt(const OVTextPosition& position) const;
    int GetElementTypeAt(const OVTextPosition& position) const;
    // Replaces the script's element list. Paragraphs of an element the new
    // list lacks (matched by style-sheet number) become Action and macros
    // stop naming it; an element with a number new to the script gets a
    // style sheet of its own; redefine also redefines the existing ones.
    // Posts "elements changed".
    void SetElements(const OVElementList& elements, bool redefine);
    // The script's own list again, after the page area changed.
    void RefreshElements() override;
    // Every paragraph carrying oldElement's style sheet gets newElement.
    void ReplaceElementInParagraphs(const OVElement& oldElement, OVElement& newElement);
    void RenameElementInMacros(const std::string& oldName, const std::string& newName);
    // A new paragraph at the selection in the element that follows element
    // on Return; a line break when no element has that name.
    void InsertParagraphWithNextElement(const OVElement* element);
    // The selection's paragraph is empty, or is a Parenthetical holding only
    // "(" or "()".
    bool IsParagraphBlank() const;
    // Command or a function key with an element's shortcut: makes room for
    // an empty paragraph at the caret in that element, giving the rest of a
    // split speech its cue back. With Option only the element changes.
    // Answers whether the key was taken.
    bool ApplyShortcutElement(const OVKeyEvent& event);
    // Puts the cue of the speech at the offset into the paragraph after it,
    // followed by the CONT'D text when the script continues characters by
    // itself. False when no cue precedes.
    bool InsertContinuedCharacter(std::int32_t offset);
    // ":" after a transition ("CUT TO", "FADE OUT", "... TO BLACK") or after
    // "FADE IN" in a heading or an action: the colon goes in and a new
    // paragraph follows. Answers whether it acted, the key then taken.
    bool AutoTransition(int typeCode, char character);
    // "INT", "EXT" or "I/E" alone in an action becomes a scene heading.
    bool AutoSceneHeading(int typeCode);
    // "." and ":" run the two automatic changes; answers whether the key
    // was taken (only by a transition).
    bool HandleAutoElementKey(const OVKeyEvent& event);
    // Empty paragraphs at the position for something to go in between:
    // answers the start of the empty paragraph (the position itself when
    // its paragraph is empty). Inserts at the position, so a selection
    // elsewhere keeps its text.
    std::int32_t SplitParagraphForInsert(const OVTextPosition& position);
    // A key typed in a cue redraws the parentheticals and dialogue below
    // it, whose layout the cue's length can change.
    void DidInsertKey() override;
    // Typing over a selection that runs into another paragraph keeps the
    // first paragraph's element and format.
    void WillReplaceSelection() override;
    void DidReplaceSelection() override;

    // ---- Copy and paste (OVSPTextClipboard.cpp) ----

    // A script scrap for a copy and for script bytes; a plain one for any
    // other kind, so that plain text pastes plainly.
    std::unique_ptr<OVQuireScrapText> CreateScrap(const OVQuireScrapBase* source) const override;
    // The styled copy, then the script's data and the notes of the wholly
    // copied paragraphs. Throws OVAssert for a scrap that is not a script's.
    void CopyToScrap(OVQuireScrapText& scrap, const OVRangeSpec& range) override;
    // Resumes the notification centre on every way out of a paste that
    // suspended it.
    OVGenericRange<int> PasteScrap(OVQuireScrapText& scrap, const OVRangeSpec& range) override;
    // Maps the scrap's elements onto this script's, marks the scrap as
    // revised in revision mode, makes room for whole paragraphs and takes
    // up the notes already anchored at the offset.
    std::int32_t PrepareSmartPaste(OVQuireScrapText& scrap, std::int32_t offset) override;
    // Gives the pasted paragraphs this script's elements, tells everyone,
    // anchors the scrap's notes and puts its scene data back.
    void DidPaste(OVQuireScrapText& scrap, std::int32_t& offset) override;
    // As above; with a scrap, the scrap decides the breaks.
    std::int32_t SplitParagraphForInsert(const OVTextPosition& position, OVQuireScrapText* scrap);

private:
    // Resumes notifications a paste suspended and tells of the paste.
    void ResumeAfterPaste();

public:
    // ---- Page decorations, margins and page labels (OVSPTextDecorations.cpp) ----
    // MORE and CONT'D under and over dialogue broken by a page break,
    // CONTINUED under and over a scene that goes on, with room kept for
    // them in the page margins; page labels of locked pages; the note icons
    // under a click.

    // Heights in points of what a page keeps free at its top and bottom.
    struct PageReserve
    {
        std::int32_t mHeaderHeight = 0;
        std::int32_t mFooterHeight = 0;
        std::int32_t mDialogueTopHeight = 0;
        std::int32_t mSceneTopHeight = 0;
        std::int32_t mBottomHeight = 0;
        std::int32_t mTopReserve = 0;
        std::int32_t mBottomReserve = 0;
    };

    // Kinds of InvalidateDecorations: the page tops (header, CONTINUED:,
    // CONT'D), the tops and the footers, the MORE areas under the text.
    static constexpr int kDecorationsTop = 0;
    static constexpr int kDecorationsTopAndFooter = 1;
    static constexpr int kDecorationsMore = 2;

    // The MORE and CONT'D font's ascent plus descent, measured with the
    // text's graphics the first time and cached (GetMoreContinuedHeight).
    std::int32_t MeasureMoreContinuedHeight();
    // The shown header and footer, the decorations the switches ask for and
    // the margins: each reserve is the margin, or the decorations with the
    // header (footer) margin when that is more.
    PageReserve ComputePageReserve();
    std::int32_t GetTopReserve() override;
    std::int32_t GetBottomReserve() override;
    // The decorations of one page (from 0) in its rectangle; only those
    // whose area meets the graphics' clip are drawn.
    void DrawPageDecorations(OVGraphics& graphics, std::int32_t page,
                             const OVGenericRect<int>& pageRect) override;
    // The words of a page's decorations as they are drawn, each empty where
    // the page has none or the switches leave it out: a page written as text
    // keeps them.
    struct PageMarkers
    {
        std::string mSceneTop;       // CONTINUED: over a page inside a scene
        std::string mDialogueTop;    // the speaker's cue with CONT'D
        std::string mDialogueBottom; // MORE under a page that ends inside a speech
        std::string mSceneBottom;    // CONTINUED under a page whose scene goes on
    };
    PageMarkers GetPageMarkers(std::int32_t page);
    // Whether a speech runs on over the page break before the offset.
    bool SpeechRunsOver(std::int32_t pageStart);
    // A page that ends inside a speech keeps a line under its text for
    // MORE; one that starts inside a speech a line over it for the cue with
    // CONT'D: the switches and texts ask for them.
    bool KeepsMoreLine() const;
    bool KeepsContinuedCueLine() const;
    // The space above the paragraph opening at the offset that its first
    // line holds where it does not begin a page.
    std::int32_t GetSpaceAboveParagraph(std::int32_t offset) const;
    // The font of a speaker's decorations: the MORE and CONT'D font in the
    // speaker's highlight colour, else in the colours and style of the cue
    // at cueOffset (-1 for none); black when colours are not shown.
    OVFontSpec GetCharacterDecorationFont(const std::string& name, bool showColours,
                                          std::int32_t cueOffset);
    // Marks the decorations of the kind on the visible pages for redrawing,
    // unless the offset lies after them.
    void InvalidateDecorations(int kind, std::int32_t offset);
    void RefreshPageDecorations(std::int32_t offset)
    {
        InvalidateDecorations(kDecorationsTop, offset);
    }
    // A rectangle of the paint surface, in view coordinates.
    void InvalidateRect(const OVGenericRect<int>& rect);
    std::unique_ptr<OVHeaderDisplayObject>
    CreateHeaderDisplayObject(std::int32_t fieldKind) override;
    // The printing preference "Print Colored Text": read once per print job
    // holding the page layout (every page asks), else afresh.
    bool PrintsColoredText() override;
    // With locked pages the labels are the locked pages' ("12A" after 12),
    // and an unknown label finds no page (-1).
    std::string GetPageLabelForIndex(std::int32_t page, bool layOut) override;
    std::string GetPageLabel(const OVTextPosition& position, bool layOut) override;
    // Without locked pages: a number, blanks around it allowed, counted
    // from the first page number; anything after the number, or a page past
    // the last, gives -1.
    std::int32_t GetPageFromLabel(const std::string& label) override;
    // The page's locked-page label has something after its number.
    bool HasLockedPageSuffix(std::int32_t page);
    // Copies the switches, the texts and the font's name, size, style and
    // colours into the script's settings.
    void SetMoreContinued(const OVMoreContinued& settings);
    // A change of the text or of its look schedules one redraw of the
    // decorations for the next idle pass. An edit in revision mode that
    // brought text of two revisions together redraws the whole text.
    void PostTextEvent(std::int32_t flags, std::int32_t flushNow) override;
    // Offers the click to the note icons of the visible paragraphs, in
    // order, until one takes it.
    bool HitTestParagraphMarks(const OVGenericPoint<int>& point, std::int32_t clicks) override;
    // The note icon under the mouse, among the visible paragraphs', is
    // highlighted; the one the mouse left is not.
    void TrackParagraphMarks(const OVGenericPoint<int>& point) override;
    void EndParagraphMarkTracking() override;
    // Where the page lies in document coordinates, as the engine lays it
    // out.
    OVGenericRect<int> GetDocumentPageRect(std::int32_t page) const;
    // Document coordinates to the view's: scrolled, then scaled.
    OVGenericRect<int> DocumentRectToView(const OVGenericRect<int>& rect) const;

    // ---- Revision marking (OVSPTextRevisions.cpp) ----
    // A character's revision is its custom style: the id of a set of the
    // revision manager, 0 for none.

    // The base, then every set's margin mark is measured again.
    void SetScale(std::int32_t scale) override;
    // The active set's cached mark size and font metrics.
    bool IsRevisionMarkCacheStale();
    void SetRevisionMarkSize(const OVGenericDimension<int>& size);
    OVGenericDimension<int> GetRevisionMarkSize();
    void SetRevisionMarkMetrics(const OVFontMetrics& metrics);
    OVFontMetrics GetRevisionMarkMetrics();
    // After the engine inserted (delta > 0) or deleted (delta < 0) at the
    // offset: the script's records, the base's, the locked page starts and
    // the deletion places follow; in revision mode a deletion is recorded
    // and the edit is kept for its text event (PostTextEvent).
    void AdjustOffsets(std::int32_t offset, std::int32_t delta) override;
    // White when pages show their revision's colour, else medium grey.
    OVColor GetRevisionPageColor(std::int32_t page) override;
    // The page colour of the set the page shows (OVPageRevisionIndexer),
    // when revision page colours are shown; else the background colour.
    OVColor GetPageColor(std::int32_t page) override;
    // Text of the set lies on the page; with locked pages, also a page whose
    // locked page was made while the set was current.
    bool PageHasRevision(std::int32_t page, std::int32_t revisionID);
    // PageHasRevision for some set from the one before the first full
    // revision on.
    bool PageHasAnyRevision(std::int32_t page);
    bool IsPageRevised(std::int32_t page) { return PageHasAnyRevision(page); }
    // Some run of the text carries a set whose index is the index.
    bool DocumentHasRevisionIndex(std::int32_t index);
    bool RangeHasParagraphRevision(const OVRangeSpec& range, std::int32_t revisionID);
    // id is the range's revision; answers whether the whole range has it.
    bool GetRevisionStyleAt(const OVRangeSpec& range, std::int32_t& id);
    // The range gets the revision (0 clears it), with undo.
    void MarkRevision(std::int32_t revisionID, const OVRangeSpec& range);
    // Clears the marks of sets the revision manager no longer has.
    void ClearOrphanRevisionMarks();

    // ---- Dual dialogue and notes of removed paragraphs (OVSPTextDualDialogue.cpp) ----

    // "ExpandDualDialogue": the block's paragraphs in place of the block at
    // the position; answers its offset, -1 when refused.
    int ExpandDualDialogue(OVEmbeddedDualDialogue& block, const OVTextPosition& position);
    // "InsertDualDialogue": a block made from the speeches at the position;
    // answers its offset, -2 when none can be made there (the user is
    // told), -1 when refused.
    int InsertDualDialogue(const OVTextPosition& position);
    // Every block becomes its paragraphs, for work that walks paragraphs;
    // nothing while they are expanded already. Revision tracking is paused
    // and the selection kept.
    void ExpandAllDualDialogues();
    // The expanded blocks become blocks again. One that cannot be made again
    // stays expanded and listed, for the next collapse.
    void CollapseAllDualDialogues();
    // Deletes the notes anchored in paragraphs that lie wholly in the range
    // first, then the text alone (no undo, no notifications).
    void RemoveText(const OVRangeSpec& range) override;

    // ---- Omitted scenes (OVSPTextOmittedScenes.cpp) ----

    // Asks whether to open the omitted scene at the position or to put it
    // back into the script; putting it back is one undo step of its own
    // kind. Cancelling changes nothing.
    void UnomitSceneAt(const OVTextPosition& position);

    static constexpr int kUndoUnomitScene = 16;

    // A shown omitted scene's marker takes room in its line, a hidden one
    // none: after they are shown or hidden, the lines holding them are laid
    // out again, and nothing else.
    void InvalidateOmittedSceneMarkers();

    // ---- Undo (OVSPTextUndo.cpp) ----

    // Undo steps that also put back the script's paragraph runs, locked
    // pages, deleted-text runs and notes.
    std::unique_ptr<OVUndoObject> CreateUndoObject(int kind) override;

    static constexpr std::int32_t kEventLayout = 16;
    // Undo groups of the automatic element changes.
    static constexpr int kUndoAutoTransition = 16;
    static constexpr int kUndoChangeElement = 1008;

    // ---- Key pipeline (OVSPTextKeys.cpp) ----
    // Each key goes through the script's handlers before the text's own
    // navigation keys: the completion pop-up, element shortcuts, macro
    // keys, Return, Delete, the automatic element changes. The first that
    // takes the key marks it handled and the engine does not type it. A
    // read-only script takes every key and changes nothing.

    void HandleNavigationKey(OVKeyEvent& event) override;
    // Deleting a paragraph boundary keeps the element of the paragraph the
    // key was pressed in.
    void DidHandleKey(OVKeyEvent& event) override;
    void DidMouseDown(const OVMouseEvent& event) override;
    void DidDraw() override;
    // The application's capitalize setting.
    bool IsAutoCapitalizing() override;
    // The application shell answers the capitalize setting; without a
    // source the script does not capitalize.
    static void SetCapitalizationSource(std::function<bool()> source);

    // Return: confirms a pending alias; with Shift a line break; on an
    // omitted-scene marker the unomit prompt; at the end of a paragraph (or
    // before blanks only) a new paragraph in the element that follows.
    // Refused with a beep in an empty or wholly selected paragraph. Left to
    // the engine, which splits the paragraph, before other text.
    bool HandleReturnKey(const OVTextKeyEvent& event);
    // Delete and Forward Delete: refused with a beep where they would join
    // paragraphs of different elements, with a message at a locked page's
    // start; Delete also runs the special deletions.
    bool HandleDeleteKey(const OVTextKeyEvent& event);
    // "(" at the start and ")" before the closing bracket of a bracketed
    // Parenthetical step over the bracket there instead of doubling it.
    bool HandleBracketKey(const OVTextKeyEvent& event);
    // Command, Option or a function key: the first macro whose shortcut
    // matches runs.
    bool HandleMacroKey(const OVTextKeyEvent& event);
    // Types the macro's text in its element, opens a paragraph in its
    // transition element after it; one undo step. typedText is the alias as
    // typed, whose case a smart-replacing macro follows.
    void RunMacro(const OVMacroObject* macro, const std::string& typedText);
    // Delete at a paragraph's start (Forward Delete at its end) would join
    // two non-empty paragraphs of different style sheets.
    bool WouldJoinDifferentElements(const OVKey& key) const;
    // Shift+Command empties the paragraph; in an empty "()" Parenthetical
    // the paragraph goes with the return before it. Answers whether it
    // acted.
    bool HandleSpecialDelete(int typeCode, bool shift, bool command);
    // An alias that asks for confirmation was typed: Return runs the macro
    // in place of the typed range.
    void SetPendingMacro(OVMacroObject* macro, const OVGenericRange<int>& range);
    // Takes the confirmation down and forgets the pending alias.
    void CancelPendingMacro();
    // Shows the text through the user liaison just below the caret.
    void ShowAliasConfirmation(const std::string& text);

    // Undo group of macro playback.
    static constexpr int kUndoMacro = 1007;

private:
    // What the page decorations draw, decided alike for the page and for
    // its words. The heading of the scene that goes on over the page break
    // before the offset; -1 for none.
    std::int32_t SceneGoingOnOver(std::int32_t pageStart);
    // CONTINUED: over the page, with the pages the scene has gone on.
    std::string SceneTopText(const OVMoreContinued& settings, std::int32_t page,
                             std::int32_t scene);
    // The speaker's cue with CONT'D over a page that starts inside a speech
    // at the offset, and the cue's offset; empty and -1 for none.
    std::string ContinuedCueOver(const std::string& continued, std::int32_t pageStart,
                                 std::int32_t& cueOffset);
    // Where a page's first (last false) or last line holding the offset
    // lies in the page's rectangle: its box, its baseline and the height of
    // one line of it without the space above its paragraph.
    struct SpeechLine
    {
        int mTop = 0;
        int mBottom = 0;
        int mBaseline = 0;
        int mPitch = 0;
    };
    SpeechLine SpeechLineAt(std::int32_t offset, bool last, const OVGenericRect<int>& pageRect,
                            std::int32_t page);
    // The legacy automatic cast-list settings read with the bundle, applied
    // to the paragraphs.
    void ApplyLegacyCastList();
    // The registered page-break hooks into the engine document's record.
    void InstallPageBreakHooks();

    bool mPaginationFlagA;
    bool mPaginationFlagB;
    bool mMacroPending;
    OVMacroObject* mPendingMacro;
    OVGenericRange<int> mPendingMacroRange;
    OVSPTextScript* mScript;
    std::int32_t mTopRedrawOffset;
    std::int32_t mBottomRedrawOffset;
    std::int32_t mPageBreakOffset;
    bool mPaginationEnabled;
    std::vector<int>* mPageBreakList;
    OVSPTextData mTextData;
    bool mRevisionFlag;
    OVSPTextCommandDelegate* mCommandDelegate;
    std::int32_t mRevisionStyle;
    std::string mPendingText;
    std::int32_t mMoreContinuedHeight;
    std::unique_ptr<PasteData> mPasteData;
    OVStyleSheetID mReplacedStyleSheet;
    par_info mReplacedParagraphInfo;
    // While BackSpace or Delete is handled: the selection goes whole, never
    // narrowed as for the text typed over it.
    bool mDeletingByKey = false;
    // Page decorations: set by every edit, read and cleared by the drawing
    // of the page bottoms, which then records the next page's start.
    bool mTextChangedSinceBreak = false;
    // Page decorations: the start of the paragraph whose note icon the
    // mouse is over, -1 for none.
    std::int32_t mHoveredMarkRun = -1;
    // Page decorations: "Print Colored Text" as read by the print job named
    // by mColoredTextHold (0 when no job has read it).
    std::uint64_t mColoredTextHold = 0;
    bool mColoredTextHeld = false;
    // Revision marking: the offset and delta of the last edit made in
    // revision mode, until the text event that follows it.
    std::optional<std::pair<std::int32_t, std::int32_t>> mRevisionEdit;
    // Page decorations: the deferred redraw; first to go, so that it never
    // runs for a text that is being destroyed.
    std::unique_ptr<OVHeaderFooterTimeHandler> mHeaderFooterTimeHandler =
        std::make_unique<OVHeaderFooterTimeHandler>(this);
    // Key pipeline: alias expansion at the caret, made on the first key
    // that needs it.
    std::shared_ptr<OVMacroHandler> mMacroHandler;
    // Copy and paste: whether a paste holds the notification centre
    // suspended (so that it is resumed however the paste ends), and whether
    // a script scrap's paste is under way (its notifications then follow
    // the whole paste).
    bool mPasteSuspendedNotifications = false;
    bool mPastingScriptScrap = false;
    // Made last and gone first, so that it never works on a text that is
    // being taken apart.
    std::unique_ptr<OVTextProcessor> mAutoCastListProcessor;
};
