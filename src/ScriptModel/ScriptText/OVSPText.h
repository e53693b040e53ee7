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

    static constexpr std::int32_t kEventLayout = 16;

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
