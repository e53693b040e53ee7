/*
 * Covers the life of a script's text: construction and teardown, the locking around streaming, and
 * the questions passed on to its script. The constructor ties the data bundle's managers to the
 * text while text events are off. ReadExtraData and WriteExtraData carry the base data, the bundle
 * and then the scene information in the same order. The script pointer may be null; what needs a
 * script then answers null or -1, or does nothing.
 */
#include "OVSPText.h"

#include "OVAssert.h"
#include "OVAutoCastListMaker.h"
#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVEmbeddedOVTextMsgHandler.h"
#include "OVKey.h"
#include "OVKeyEvent.h"
#include "OVMacRoman.h"
#include "OVRangeSpec.h"
#include "OVSPTextCommandDelegate.h"
#include "OVSPTextScript.h"
#include "OVScriptNoteMgr.h"
#include "OVScriptPageBreakHooks.h"
#include "OVTextProcessor.h"
#include "QuireDocuments.h"
#include "QuireReadHandlers.h"

#include <algorithm>
#include <climits>

// The pending macro range starts at INT_MAX and ends at 0, so it covers no text until an alias is
// typed.
OVSPText::OVSPText(OVSPTextScript* script, OVUndoMgr* undoManager)
    : OVMultiPageText(undoManager, nullptr, nullptr), mPaginationFlagA(false),
      mPaginationFlagB(false), mMacroPending(false), mPendingMacro(nullptr),
      mPendingMacroRange(INT_MAX, 0), mScript(script), mTopRedrawOffset(-1),
      mBottomRedrawOffset(-1), mPageBreakOffset(-1), mPaginationEnabled(true),
      mPageBreakList(nullptr), mTextData(this), mRevisionFlag(false), mCommandDelegate(nullptr),
      mRevisionStyle(-1), mMoreContinuedHeight(-1),
      mPasteData(std::make_unique<PasteData>()), mReplacedParagraphInfo{}
{
    // Setting up the bundle and the managers collects no text events.
    SetTextEventsEnabled(false);
    mTextData.mScriptNoteMgr = new OVScriptNoteMgr(this);
    mTextData.mSceneNumberMgr.Bind(this, &mTextData.mParagraphDataMgr);
    mTextData.mLockedPageMgr.SetSPText(this);
    mTextData.mParagraphDataMgr.SetText(this);
    // The qualified call skips this class's SetScale, which would also measure every revision
    // set's margin mark again.
    OVQuireText::SetScale(1000);
    SetEmbeddedRefMsgHandler(new OVEmbeddedOVTextMsgHandler);
    InstallPageBreakHooks();
    SetTextEventsEnabled(true);
    mAutoCastListProcessor = OVAutoCastListMaker::Make(*this);
    if (mAutoCastListProcessor)
        mAutoCastListProcessor->SetEnabled(true);
}

void OVSPText::InstallPageBreakHooks()
{
    const OVScriptPageBreakHooks& registered = OVScriptPageBreakHooks::Registered();
    if (!registered.place_line && !registered.piece_bytes && !registered.block_built)
        return;
    // Starts from the engine's current record, so a hook that was not registered keeps its present
    // value when the whole record is set back.
    quire_hook_record hooks{};
    quire_get_hooks(GetQuireRef(), &hooks);
    if (registered.place_line) {
        // The companion functions are taken over only together with the hook they serve.
        hooks.place_line = registered.place_line;
        hooks.placement_is_move = registered.placement_is_move;
    }
    if (registered.piece_bytes)
        hooks.piece_bytes = registered.piece_bytes;
    if (registered.block_built) {
        hooks.block_built = registered.block_built;
        hooks.full_build_stop = registered.full_build_stop;
        hooks.line_end_stands = registered.line_end_stands;
    }
    quire_set_hooks(GetQuireRef(), &hooks, false);
}

void OVSPText::RequestDecorationRefresh()
{
    if (mHeaderFooterTimeHandler)
        mHeaderFooterTimeHandler->Request();
}

OVSPText::~OVSPText()
{
    // Reset in the body, while the other members still exist. The delegate is told last and is not
    // deleted here.
    mAutoCastListProcessor.reset();
    mPasteData.reset();
    if (mCommandDelegate)
        mCommandDelegate->TextDestroyed();
}

OVQuireWrapper& OVSPText::CopyFrom(const OVQuireWrapper&)
{
    // A script text travels only with its script.
    OV_ASSERT(false);
    return *this;
}

void OVSPText::BeforeWrite()
{
    // The open omitted-scene window's edits go out with the script; the
    // window stays open.
    if (OVScriptNoteMgr* notes = GetScriptNoteMgr())
        notes->CommitOmittedSceneWindow();
    OVMultiPageText::BeforeWrite();
    // AfterWrite undoes the two steps in reverse, so each call needs its partner or the text stays
    // locked.
    Lock();
}

void OVSPText::AfterWrite()
{
    Unlock(false);
    OVMultiPageText::AfterWrite();
}

void OVSPText::BeforeRead()
{
    OVMultiPageText::BeforeRead();
    Lock();
}

void OVSPText::AfterRead()
{
    // Blocks written while expanded are blocks again.
    CollapseAllDualDialogues();
    // Unlocks only after the blocks are collapsed, so the expanded form is not drawn. The
    // cast-list step then works on the finished paragraphs with the settings ReadExtraData brought
    // in.
    Unlock(false);
    ApplyLegacyCastList();
    OVMultiPageText::AfterRead();
}

void OVSPText::ReadExtraData(OVIStream& stream)
{
    // The engine's reader has just told whether the styled text needed
    // converting; the header and note texts read below overwrite the flag.
    const bool alreadyNative = AreCharactersAlreadyNative();
    OVMultiPageText::ReadExtraData(stream);
    stream.ReadObject(mTextData);
    if (mScript)
        mScript->ReadSceneInfo(stream);
    // Waits until the bundle is complete, since its strings share the character set of the styled
    // text they came with.
    if (!alreadyNative)
        mTextData.ConvertHighCharacters();
}

void OVSPText::WriteExtraData(OVOStream& stream)
{
    OVMultiPageText::WriteExtraData(stream);
    stream.WriteObject(mTextData);
    if (mScript) {
        mScript->BeginWritingScenes();
        try {
            // Rebuilt right before writing, so the scene information matches the text being saved.
            // An exception from either step still ends the writing state before it travels on.
            mScript->RebuildScenes();
            mScript->WriteSceneInfo(stream);
        } catch (...) {
            mScript->EndWritingScenes();
            throw;
        }
        mScript->EndWritingScenes();
    }
}

OVAbstractParagraphDataMgr* OVSPText::GetParagraphDataMgr()
{
    return &mTextData.mParagraphDataMgr;
}

bool OVSPText::IsCharacterInputKey(const OVKeyEvent& event) const
{
    const OVKey key = event.GetKey();
    if (IsReadOnly())
        return !key.IsArrowKey() && !key.IsPageKey();
    if (!key.IsCharacterKey() || event.IsCommandDown() || event.IsOptionDown())
        return false;
    // The cast keeps high Mac Roman bytes positive: where char is signed, 0x8E would otherwise
    // arrive as -114. Digits and punctuation are no letters and answer false.
    return OVMacRoman::IsAlpha(static_cast<unsigned char>(key.GetChar()));
}

OVElementList* OVSPText::GetElementList() const
{
    return mScript ? &mScript->GetElementList() : nullptr;
}

OVDeletionMgr* OVSPText::GetDeletionMgr() const
{
    return mScript ? &mScript->GetDeletionMgr() : nullptr;
}

OVMoreContinued* OVSPText::GetMoreContinued() const
{
    return mScript ? &mScript->GetMoreContinued() : nullptr;
}

void OVSPText::SetBreakPagesAtSentenceEnd(bool on)
{
    // Setting the same value again returns here and spares a layout of the whole document.
    if (mTextData.mBreakPagesAtSentenceEnd == on)
        return;
    mTextData.mBreakPagesAtSentenceEnd = on;
    InvalidateRange(OVDocumentRangeSpec());
}

void OVSPText::PostLayoutEvent()
{
    PostTextEvent(kEventLayout, 1);
}

std::int32_t OVSPText::FindPrecedingCharacter(std::string& text, const OVTextPosition& position,
                                              bool& passedAction, bool& passedSceneHeading,
                                              bool stripExtension)
{
    if (!mScript) {
        // Both flags are set even without a script, so a caller may read them whatever the answer;
        // the text argument is left as it was.
        passedAction = false;
        passedSceneHeading = false;
        return -1;
    }
    return mScript->FindPrecedingCharacter(text, position, passedAction, passedSceneHeading,
                                           stripExtension);
}

void OVSPText::ApplyLegacyCastList()
{
    if (mScript)
        mScript->ConvertLegacyAutoCastList(mTextData.mLegacyAutoCastListFlag,
                                           mTextData.mLegacyAutoCastListElement);
}
