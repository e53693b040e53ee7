#include "OVSPDocument.h"

#include "DocumentImageReading.h"
#include "OVDialogFactory.h"
#include "OVDocumentSecurity.h"
#include "OVException.h"
#include "OVIDataStream.h"
#include "OVNotAOrvaneFileException.h"
#include "OVNotificationCenter.h"
#include "OVODataStream.h"
#include "OVOrvaneStrings.h"
#include "OVPageFormatState.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVRTText.h"
#include "OVSPDocumentHandoffs.h"
#include "OVSPDocumentHeader.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVScriptNoteMgr.h"
#include "OVScriptNotifications.h"
#include "OVStringResourceMgr.h"
#include "OVTextLocker.h"
#include "OVTextPosition.h"
#include "OVWindowState.h"
#include "QuireTextBlocks.h"
#include "ScriptUtilities.h"
#include "StHeldProcessorNotices.h"
#include "StNoteAnchorsInText.h"

#include <typeinfo>

namespace {

// The script-text pane and its page-view value; with locked pages the pane
// opens in the view that shows the locked page labels.
constexpr std::int16_t kScriptPanelType = 1;
constexpr std::int32_t kPageViewValue = 1;
constexpr std::int32_t kLockedPageViewValue = 2;

// The scene summaries travel in the file as objects in the script text.
// They are put in for a save and taken out again however the save ends,
// so that a failed save never leaves the live document in its saved form.
// The engine holds its text blocks meanwhile: a block the objects overfill
// would be split for good, and every later save would write other blocks.
class StSummariesInText
{
public:
    StSummariesInText(OVSPText& text, OVScript& script, OVMultiPageText* mainText)
        : mText(text), mScript(script), mMainText(mainText),
          mHeld(quire_begin_passing_edits(text.GetQuireRef()))
    {
        const std::int32_t length = mText.GetTextLength();
        try {
            SummariesToEmbeddedRefs(&mText);
        } catch (...) {
            // What went in comes out, and the hold ends, before the error
            // leaves: no destructor runs for a constructor that throws.
            mTextEdited = true;
            try {
                Restore();
            } catch (...) {
                // The first error is the one to report.
            }
            throw;
        }
        mTextEdited = mText.GetTextLength() != length;
    }
    ~StSummariesInText()
    {
        if (mRestored)
            return;
        try {
            Restore();
        } catch (...) {
            // The error on its way out is the one to report.
        }
    }
    StSummariesInText(const StSummariesInText&) = delete;
    StSummariesInText& operator=(const StSummariesInText&) = delete;

    void Restore()
    {
        mRestored = true;
        const std::int32_t length = mText.GetTextLength();
        // The scene list is rebuilt from the text once the summaries are
        // out, so their removals need not move it, each every later scene.
        mScript.DeferSceneMoves();
        try {
            EmbeddedRefsToSummaries(&mText);
        } catch (...) {
            mScript.EndDeferredSceneMoves();
            quire_end_passing_edits(mText.GetQuireRef(), mHeld, false);
            throw;
        }
        // The text is as the save found it: so is its change count.
        quire_end_passing_edits(mText.GetQuireRef(), mHeld, true);
        const bool rebuilt = mScript.EndDeferredSceneMoves();
        // The save's write rebuilt the scene list from the text as it then
        // stood: it stays right unless summaries went in or came out.
        if (!rebuilt && (mTextEdited || mText.GetTextLength() != length))
            mScript.RebuildScenes();
        if (mMainText)
            mMainText->InvalidateRange(kDocumentRangeSpec);
    }

private:
    OVSPText& mText;
    OVScript& mScript;
    OVMultiPageText* mMainText;
    const quire_passing_edits mHeld;
    bool mRestored = false;
    // Whether putting the summaries in changed the text.
    bool mTextEdited = false;
};

// With locked pages a script pane in page view shows the locked labels.
void ShowLockedPages(std::int16_t type, std::int32_t& value)
{
    if (type == kScriptPanelType && value == kPageViewValue)
        value = kLockedPageViewValue;
}

} // namespace

void OVSPDocument::Write(OVOStream& stream)
{
    auto& data = dynamic_cast<OVODataStream&>(stream);
    OVSPText& text = *GetSPText();
    mScript->CatchUpSceneCastLists();
    // What goes into the text for the write comes out after it: the text's
    // processors have nothing to do for it.
    const StHeldProcessorNotices held(&text);
    StSummariesInText summaries(text, *mScript, GetMultiPageText());
    StNoteAnchorsInText notes(text);
    // The image keeps the text's layout: laid out whole, as a read leaves
    // it, an unchanged script gives the same bytes at every save.
    text.LayOutTo(OVTextPosition(text.GetRange(kDocumentRangeSpec).mEnd));

    if (IsSecure())
        data.RewindAlternate();
    else
        data.Rewind();
    {
        OVSPDocumentHeader header(IsSaveAsTemplate());
        data.WriteObject(header);
    }
    OVWindowState windowState = GetWindowState();
    OVDocumentSecurity security = GetSecurity();
    OVPageFormatState pageFormat;
    OVSplitViewState splitView = GetSplitViewState();
    // Without a window to ask (or with a layout a window could not show)
    // the file gets one script pane, which every reader can apply.
    if (!splitView.IsValid())
        splitView = OVSplitViewState(0, 0, kScriptPanelType, 0, 0, 0, 0);

    data.WriteObject(text);
    data.WriteObject(*mTitlePage);
    data.WriteObject(windowState);
    data.WriteObject(security);
    data.WriteObject(pageFormat);
    data.WriteObject(splitView);
    SetLastImageSize(data.GetSize());

    notes.Restore();
    summaries.Restore();
}

void OVSPDocument::Read(OVIStream& stream)
{
    auto& data = dynamic_cast<OVIDataStream&>(stream);
    OVSPText& text = *GetSPText();
    if (data.HasSignature() || data.FindSignature()) {
        ReadDataStream(data);
    } else {
        // The older format has no data-stream head; its reader starts at
        // the first byte.
        data.SetPosition(0);
        if (!OVSPDocumentHandoffs::CanReadFourFile(data))
            throw OVNotAOrvaneFileException();
        data.SetPosition(0);
        OVSPDocumentHandoffs::ReadFourFile(data, *this);
        InitPageDisplay();
        ApplySplitViewState(OVSplitViewState());
        mScript->RebuildScenes();
    }
    text.LayOutTo(OVTextPosition(text.GetRange(kDocumentRangeSpec).mEnd));
    if (OVScriptNoteMgr* notes = text.GetScriptNoteMgr())
        notes->AdoptEmbeddedNotes();
    OVNotificationCenter::Instance()->Post(kScriptChangedNotification, mScript->GetSender());
    ObserveText();
}

void OVSPDocument::ReadDataStream(OVIDataStream& stream)
{
    OVSPText& text = *GetSPText();
    OVSPDocumentHeader header(false);
    OVWindowState windowState;
    OVDocumentSecurity security;
    OVPageFormatState pageFormat;
    OVSplitViewState splitView;
    {
        StReadProgress progress(stream);
        RequireMore(stream);
        stream.ReadObject(header);
        RequireMore(stream);
        stream.ReadObject(text);
        RequireMore(stream);
        stream.ReadObject(*mTitlePage);
        // Records an older writer left out keep their defaults.
        stream.ReadObject(windowState);
        stream.ReadObject(security);
        stream.ReadObject(pageFormat);
        stream.ReadObject(splitView);

        if (text.GetTextData().mLockedPageMgr.HasLockedPages()) {
            ShowLockedPages(splitView.mFirstType, splitView.mFirstMode);
            ShowLockedPages(splitView.mSecondType, splitView.mSecondMode);
        }
    }
    SetLastImageSize(stream.GetSize());

    SetSecurity(security);
    text.SetReadOnly(IsSecure());
    mTitlePage->SetReadOnly(IsSecure());
    if (IsSecure())
        OVDialogFactory::ShowMessageBox(GetResourceString(kOrvaneSecureDocumentOpenedStr),
                                        std::string(), OVDialogFactory::kOKButtons,
                                        kNoteDialogType);

    OVTextLocker locker(&text, true);
    // A template opens where the writer's windows open, not where its
    // author left it.
    if (!header.IsTemplate())
        SetWindowState(windowState);
    text.SetActive(true);
    EmbeddedRefsToSummaries(&text);
    InitPageDisplay();
    text.SaveWrapOrigin();
    mScript->RebuildScenes();
    ApplySplitViewState(splitView);
    OVNotificationCenter::Instance()->Post(kElementsChangedNotification, mScript->GetSender());
}

bool OVSPDocument::CanRead(OVIStream& stream)
{
    auto* data = dynamic_cast<OVIDataStream*>(&stream);
    if (!data)
        return false;
    bool readable = false;
    try {
        if (data->HasSignature() || data->FindSignature()) {
            OVSPDocumentHeader header(false);
            data->ReadObject(header);
            readable = header.IsReadableAs(kDocumentTypeScript, OVDocumentHeader::kCurrentVersion);
        } else {
            data->SetPosition(0);
            readable = OVSPDocumentHandoffs::CanReadFourFile(*data);
        }
    } catch (const std::exception&) {
        // Damaged bytes are no script to read.
        readable = false;
    }
    // The reader chosen finds the stream as it was made.
    data->Rewind();
    return readable;
}
