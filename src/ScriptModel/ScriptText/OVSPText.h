#pragma once

#include "OVGenericRange.h"
#include "OVMessageDispatcher.h"
#include "OVMultiPageText.h"
#include "OVSPTextData.h"
#include "OVStyleSheetID.h"
#include "QuireParInfo.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class OVDeletionMgr;
class OVElement;
class OVElementList;
class OVEmbeddedDualDialogue;
class OVKeyEvent;
class OVMacroObject;
class OVMoreContinued;
class OVSPTextCommandDelegate;
class OVSPTextScript;
class OVScriptNoteMgr;
class OVTextPosition;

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

    OVSPTextData& GetTextData() { return mTextData; }
    const OVSPTextData& GetTextData() const { return mTextData; }
    OVScriptNoteMgr* GetScriptNoteMgr() const { return mTextData.mScriptNoteMgr; }
    // The caller keeps owning the manager.
    void SetScriptNoteMgr(OVScriptNoteMgr* manager) { mTextData.SetScriptNoteMgr(manager); }

    bool GetBreakPagesAtSentenceEnd() const { return mTextData.mBreakPagesAtSentenceEnd; }
    // A change lays the whole document out again.
    void SetBreakPagesAtSentenceEnd(bool on);

    bool GetRevisionFlag() const { return mRevisionFlag; }
    // Only ever sets the flag.
    void SetRevisionFlag() { mRevisionFlag = true; }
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
    bool GetPaginationEnabled() const { return mPaginationEnabled; }
    void SetPaginationEnabled(bool enabled) { mPaginationEnabled = enabled; }
    std::vector<int>* GetPageBreakList() const { return mPageBreakList; }
    void SetPageBreakList(std::vector<int>* list) { mPageBreakList = list; }

    bool IsMacroPending() const { return mMacroPending; }
    OVMacroObject* GetPendingMacro() const { return mPendingMacro; }
    OVGenericRange<int> GetPendingMacroRange() const { return mPendingMacroRange; }
    OVElement* GetElementBeforeDelete() const { return mElementBeforeDelete; }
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

    static constexpr std::int32_t kEventLayout = 16;
    // Undo groups of the automatic element changes.
    static constexpr int kUndoAutoTransition = 16;
    static constexpr int kUndoChangeElement = 1008;

private:
    // The legacy automatic cast-list settings read with the bundle, applied
    // to the paragraphs.
    void ApplyLegacyCastList();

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
    OVElement* mElementBeforeDelete;
    std::int32_t mMoreContinuedHeight;
    std::unique_ptr<PasteData> mPasteData;
    OVStyleSheetID mReplacedStyleSheet;
    par_info mReplacedParagraphInfo;
};
