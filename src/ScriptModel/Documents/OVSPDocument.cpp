/*
 * Joins a script and its title page into one document and keeps the two in step. Init builds both
 * and makes the document the script text's undo manager and listener; the destructor undoes those
 * ties before it lets the texts go. Notices arrive through the observers that ObserveText
 * registers, and Notify either passes them to the title page, drops them as another script's, or
 * hands them to the base class. Page layout, printing, PDF and reports go out through
 * OVSPDocumentHandoffs. Most methods allow for a missing script text, since GetSPText can answer
 * null.
 */
#include "OVSPDocument.h"

#include "OVBaseListAdapter.h"
#include "OVCastList.h"
#include "OVCastListHelper.h"
#include "OVCharacter.h"
#include "OVDerivedListAdapter.h"
#include "OVDialogFactory.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVNullSaveAsFormat.h"
#include "OVOrvaneStrings.h"
#include "OVPlatformDocument.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVPrintMgr.h"
#include "OVRTText.h"
#include "OVRangeSpec.h"
#include "OVRomanNumeral.h"
#include "OVSPDocumentHandoffs.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVScriptNoteMgr.h"
#include "OVScriptNotifications.h"
#include "OVSplitViewStateHolder.h"
#include "OVString.h"
#include "OVStringResourceMgr.h"
#include "OVStringUtilities.h"
#include "OVUsageEvent.h"
#include "OVWaitCursor.h"
#include "OVWatermarkChangedMessage.h"
#include "SaveAsFormatLists.h"
#include "ScriptDocumentNotifications.h"
#include "StHideOmittedScenes.h"
#include "StHideScriptNotes.h"

#include <map>
#include <optional>

namespace {

// The title page counts its pages in lower-case roman numerals.
std::string RomanPageLabel(int* pageNumber)
{
    // The pointer is read without a test, so the caller must pass a real page number; 4 gives
    // "iv".
    return ToLowerRomanNumeral(*pageNumber);
}

int ParseRomanPageLabel(const std::string& label)
{
    // The inverse of RomanPageLabel: the label is copied because it is const, then put in capitals
    // before it is parsed, so "iv" and "IV" both give 4.
    std::string upper = label;
    UpperCaseRange(upper.data(), upper.data() + upper.size());
    return ParseRomanNumeral(upper);
}

// Words of the screen the spelling checker's dictionary lacks; stored in
// capitals, accepted in capitals, title case and lower case.
const char* const kWordsTheDictionaryLacks[] = {
    "ASS-FUCKER",    "ASSHOLE",     "ASSHOLES",   "BITCH",        "BALLSACK",      "BEASTIAL",
    "BEASTIALITY",   "BITCHIN",     "BLOWJOB",    "BLOWJOBS",     "BOLLOCK",       "BOLLOK",
    "BUTTHOLE",      "COCK",        "COCKSUCKER", "CLIT",         "CLITS",         "COCKSUCKER",
    "COCKSUCKING",   "CRAP",        "CUMMING",    "CUMS",         "CUMSHOT",       "CUNILINGUS",
    "CUNILLINGUS",   "CUNNILINGUS", "CUNT",       "CUNTS",        "CYALIS",        "DICKHEAD",
    "FELCHING",      "FUCK",        "FUCKED",     "FUCKER",       "FUCKERS",       "FUCKIN",
    "FUCKING",       "FUCKS",       "GODDAMN",    "GODDAMNED",    "JACKOFF",       "LMFAO",
    "MOFO",          "MOFOS",       "MASTURBATE", "MOTHERFUCKER", "MOTHERFUCKERS", "MOTHERFUCKIN",
    "MOTHERFUCKING", "NIGGA",       "NIGGER",     "NOB",          "NUTSACK",       "PECKER",
    "PISS",          "PISSED",      "PISSER",     "PISSERS",      "PISSES",        "PISSING",
    "PORNOS",        "PUSSYS",      "S.O.B.",     "SCHLONG",      "SHIT",          "SHITHEAD",
    "SHITTER",       "SHITTY",      "SKANK",      "TITTIES",      "TEETS",         "TWAT",
    "VIAGRA",        "WANG",        "WANK",       "WANKER",       "WANKY",         "WILLY",
    "NIGGAS",        "NIGGERS",     "NUTSACKS",   "BULLSHIT",     "SHITTING",      "QUEEF",
    "QUEEFS",
};

} // namespace

OVSPDocument::OVSPDocument(OVPlatformDocument* platformDocument)
{
    Init(platformDocument);
}

OVSPDocument::~OVSPDocument()
{
    // A preview still running when the document closes shows its markers
    // again while the script is there to show them.
    EndPrintPreview();
    // A view may hold the texts longer; they must not reach back into a
    // document that is gone.
    if (OVSPText* text = GetSPText()) {
        // Only this document's own registration is cleared; a listener set by someone else since
        // Init stays in place.
        if (text->GetTextListener() == this)
            text->SetTextListener(nullptr);
        text->SetUndoMgr(nullptr);
    }
    // The steps hold the engine's records of the script's text: they go
    // while the text is there to release them.
    Clear();
    // Released here and not left to the member destructors, so that the script, which was built
    // with a pointer to this document, goes while the document's own members and bases still
    // exist. The reset empties mScript before it deletes, so GetSPText answers null during the
    // script's destruction.
    mScript.reset();
    mTitlePage.reset();
}

// The order matters: the script must exist before its text can be tied to the document, and the
// title page takes its first paper from that text. SetUpNewScript comes last because it fills
// both. The title page is still null while the platform half is being attached, which is one
// reason other methods test it.
void OVSPDocument::Init(OVPlatformDocument* platformDocument)
{
    mScript = std::make_unique<OVScript>(this);
    OVSPText& text = *mScript->GetText();
    text.SetUndoMgr(this);
    text.SetTextListener(this);
    if (platformDocument)
        SetPlatformDocument(platformDocument);
    text.SetReadOnly(IsSecure());

    mTitlePage = std::make_shared<OVRTText>(nullptr, nullptr, &text.GetPaper());
    mTitlePage->SetPageLabelCallbacks(RomanPageLabel, ParseRomanPageLabel);
    mTitlePage->SetReadOnly(IsSecure());

    InitPageDisplay();
    SetUpNewScript();
}

void OVSPDocument::WillWriteToFile()
{
    if (OVSPText* text = GetSPText())
        if (OVScriptNoteMgr* notes = text->GetScriptNoteMgr())
            notes->CommitOmittedSceneWindow();
}

OVSPText* OVSPDocument::GetSPText() const
{
    return mScript ? mScript->GetText() : nullptr;
}

OVTextInterface* OVSPDocument::GetTextInterface()
{
    return GetSPText();
}

std::shared_ptr<OVTextInterface> OVSPDocument::GetTextObject()
{
    // The caller shares ownership, so the text can outlive the document; the destructor detaches
    // it for that case.
    if (!mScript)
        return nullptr;
    return mScript->GetTextShared();
}

bool OVSPDocument::HoldsTitlePage(const OVTextInterface* text) const
{
    // Null is refused first, or a null argument would match a title page not yet made. The cast
    // makes both sides point to the same base-class part of the object.
    return text != nullptr && text == static_cast<const OVTextInterface*>(mTitlePage.get());
}

void OVSPDocument::SetSecure(bool secure)
{
    // Each text keeps its own read-only state, so both must be told after the base. ReadDataStream
    // sets the two itself once it has the file's security record.
    OVQuireDocument::SetSecure(secure);
    if (OVSPText* text = GetSPText())
        text->SetReadOnly(secure);
    if (mTitlePage)
        mTitlePage->SetReadOnly(secure);
}

OVCommand OVSPDocument::GetCommand(int commandID)
{
    if (commandID == kPageLayoutCommandId)
        return OVSPDocumentHandoffs::CreatePageLayoutCommand(*this);
    return OVQuireDocument::GetCommand(commandID);
}

OVSaveAsFormat OVSPDocument::GetNativeFormat()
{
    std::vector<OVSaveAsFormat> formats = GetNativeFormats();
    // Calling front on an empty list is undefined, so an empty list is answered with a null-format
    // object, which callers can recognise with IsNullFormat.
    if (formats.empty())
        return OVSaveAsFormat(new OVNullSaveAsFormat);
    return formats.front();
}

std::vector<OVSaveAsFormat> OVSPDocument::GetSaveAsFormats()
{
    return GetNativeFormats();
}

std::vector<OVSaveAsFormat> OVSPDocument::GetExportFormats()
{
    return GetScriptExportFormats(*this);
}

std::vector<OVSaveAsFormat> OVSPDocument::GetNativeFormats()
{
    return GetScriptNativeFormats();
}

OVSaveAsFormat OVSPDocument::FindNativeFormat(const std::string& name)
{
    return FindScriptNativeFormat(name);
}

OVSaveAsFormat OVSPDocument::FindExportFormat(const std::string& name)
{
    return FindScriptExportFormat(*this, name);
}

OVSaveAsFormat OVSPDocument::GetFormatByName(const std::string& name)
{
    // The first match wins, so a PDF format hides any native or export format with the same
    // description. When nothing matches, the result is whatever FindExportFormat answers, and
    // callers should test it with IsNullFormat.
    if (std::optional<OVSaveAsFormat> pdf = OVSPDocumentHandoffs::CreatePDFFormat(*this))
        if (pdf->GetDescription() == name)
            return *pdf;
    OVSaveAsFormat native = FindNativeFormat(name);
    if (!IsNullFormat(native))
        return native;
    return FindExportFormat(name);
}

OVSaveAsFormat OVSPDocument::FindSaveAsFormat(const std::string& name)
{
    for (const OVSaveAsFormat& format : GetSaveAsFormats())
        if (format.GetDescription() == name)
            return format;
    return OVSaveAsFormat(new OVNullSaveAsFormat);
}

void OVSPDocument::Notify(const OVNotification& notification)
{
    const std::string name = notification.GetName();
    // Accepted from any sender, and ended here even when there is no title page or the message is
    // of another type, so it never reaches the base class.
    if (name == OVWatermarkChangedMessage::kName) {
        if (mTitlePage)
            if (const auto* message =
                    dynamic_cast<const OVWatermarkChangedMessage*>(notification.mMessage))
                mTitlePage->SetWatermark(message->GetWatermarkText(), false);
        return;
    }
    OVSPText* text = GetSPText();
    // Senders are compared as plain addresses, so the text must first be cast to OVTextInterface,
    // the same form ObserveText registers. A page-size notice from the title page fails this test
    // and goes on to the ownership check below, which accepts it.
    if (name == kPageSizeChangedNotification && text &&
        notification.mSender == static_cast<const void*>(static_cast<OVTextInterface*>(text))) {
        // The title page is printed on the script's paper.
        if (mTitlePage)
            mTitlePage->SetPaperName(text->GetPaperName());
        return;
    }
    // Some of these are heard from every script: another script's note or
    // scene edit is no change of this one. The title page is saved with the
    // script, so its paper is this script's change.
    const OVScript* script = GetScript();
    // A null text never matches, so a notice without a sender is not taken for this document's own
    // when a text is missing.
    const auto senderIs = [&notification](const OVTextInterface* from) {
        return from && notification.mSender == static_cast<const void*>(from);
    };
    const bool own = senderIs(text) || senderIs(mTitlePage.get()) ||
                     (script && notification.mSender == script->GetSender());
    if (!own)
        return;
    OVQuireDocument::Notify(notification);
}

void OVSPDocument::ObserveText()
{
    OVQuireDocument::ObserveText();
    OVNotificationCenter& centre = *OVNotificationCenter::Instance();
    const void* text = static_cast<const void*>(static_cast<OVTextInterface*>(GetSPText()));
    // These two are registered for this script's text alone, so other scripts' edits do not arrive
    // under these names through this registration.
    for (const char* name : {kDocModifiedNotification, kScriptChangedNotification})
        centre.AddObserver(this, name, text);
    // No sender is given here because a notice may come from the title page or the script's own
    // sender as well as from the text; Notify does the sorting. A name added to this list needs a
    // matching decision there.
    for (const char* name :
         {OVWatermarkChangedMessage::kName, kPageSizeChangedNotification,
          kScenePropertiesChangedNotification, kScriptNoteDataUpdatedNotification})
        centre.AddObserver(this, name);
}

std::unique_ptr<OVPrintMgr> OVSPDocument::CreatePrintManager()
{
    return OVSPDocumentHandoffs::CreatePrintMgr(*this);
}

std::set<std::string> OVSPDocument::GetSpellIgnoreWords()
{
    std::set<std::string> words = OVQuireDocument::GetSpellIgnoreWords();
    OVSPText* text = GetSPText();
    if (!text)
        return words;
    OVSPTextData& data = text->GetTextData();

    // Gives lists of different element types one interface, so a single loop can read them all.
    // The adapters point into the text's data and must not outlive this call.
    struct NameList
    {
        std::unique_ptr<OVBaseListAdapter<OVNameObject>> mList;
        // Names of people and of the words that open them are title-cased;
        // places, times and transitions lower-cased.
        int mThirdCase;
    };
    // Filled one entry at a time because the entries hold a unique_ptr, and an initialiser list
    // would have to copy them.
    std::vector<NameList> lists;
    lists.push_back(
        {std::make_unique<OVDerivedListAdapter<OVNameObject, OVCharacter>>(&data.mCharacters),
         kTitleCase});
    lists.push_back(
        {std::make_unique<OVDerivedListAdapter<OVNameObject, OVNameObject>>(&data.mSceneLocations),
         kLowerCase});
    lists.push_back(
        {std::make_unique<OVDerivedListAdapter<OVNameObject, OVNameObject>>(&data.mSceneIntros),
         kTitleCase});
    lists.push_back(
        {std::make_unique<OVDerivedListAdapter<OVNameObject, OVNameObject>>(&data.mSceneTimes),
         kLowerCase});
    lists.push_back(
        {std::make_unique<OVDerivedListAdapter<OVNameObject, OVNameObject>>(&data.mCharacterExts),
         kTitleCase});
    lists.push_back(
        {std::make_unique<OVDerivedListAdapter<OVNameObject, OVNameObject>>(&data.mTransitions),
         kLowerCase});
    for (const NameList& list : lists) {
        for (int i = 0; i < list.mList->GetCount(); ++i) {
            const std::string name = list.mList->GetAt(i)->GetName();
            // The name goes in as written before its case is changed, since that spelling cannot
            // be recovered from capitals. A location "Kitchen" adds "Kitchen", "KITCHEN" and
            // "kitchen". A name of several words is added whole, not split, and the set drops
            // forms that come out the same.
            words.insert(name);
            OVString changed(name);
            changed.ToUpper();
            words.insert(changed.GetCString());
            changed.ChangeCase(list.mThirdCase);
            words.insert(changed.GetCString());
        }
    }
    for (const char* word : kWordsTheDictionaryLacks) {
        OVString changed(word);
        // Each pass changes the result of the one before, beginning from capitals: "CRAP", then
        // "Crap", then "crap". A word listed twice adds nothing, as the set keeps one of each.
        for (const int mode : {kUpperCase, kTitleCase, kLowerCase}) {
            changed.ChangeCase(mode);
            words.insert(changed.GetCString());
        }
    }
    return words;
}

bool OVSPDocument::SaveAsPDF()
{
    PostUsageEvent("Save As PDF");
    const std::string name = GetPlatformDocument() ? GetName(1) : std::string();
    OVSPText* text = GetSPText();
    // Laid out for the export: the pages break as they print.
    if (text)
        text->SetPaginationFlagA(true);
    bool saved = false;
    // The pagination flag must be cleared however the dialog ends, or the open script would stay
    // paginated for export. An exception is caught only for that and then passed on; any new way
    // out of this method needs the same clearing.
    try {
        saved = OVSPDocumentHandoffs::RunSaveAsPDF(*this, name);
    } catch (...) {
        if (text)
            text->SetPaginationFlagA(false);
        throw;
    }
    if (text)
        text->SetPaginationFlagA(false);
    return saved;
}

void OVSPDocument::BeginPrintPreview()
{
    PostUsageEvent("Print Preview");
    // The two holders are members because the hiding has to last beyond this call; destroying them
    // ends it. End one preview before beginning the next.
    mHideScriptNotes = std::make_unique<StHideScriptNotes>(this);
    mHideOmittedScenes = std::make_unique<StHideOmittedScenes>(this);
}

void OVSPDocument::EndPrintPreview()
{
    // Resetting an empty holder does nothing, so this may be called with no preview running, as
    // the destructor does.
    mHideScriptNotes.reset();
    mHideOmittedScenes.reset();
}

void OVSPDocument::SetElements(const OVElementList& elements)
{
    OVSPText* text = GetSPText();
    if (!text)
        return;
    OVWaitCursor waitCursor;
    // Read before anything changes the layout. Only the start is kept and used as an empty range:
    // a view showing 1200 to 3400 is brought back with the range 1200 to 1200.
    const int visibleStart = text->GetRange(kVisibleRangeSpec).mStart;
    // Everything down to Unlock runs under this lock, with the dual dialogues expanded for the
    // change and collapsed after it. A return added in between would leave the text locked and the
    // dialogues expanded.
    text->Lock();
    text->ExpandAllDualDialogues();
    text->SetElements(elements, true);
    text->ScrollRangeIntoView(0, OVRangeSpec(visibleStart, visibleStart));
    text->CollapseAllDualDialogues();
    text->Unlock(false);
}

void OVSPDocument::RunReport(int commandId)
{
    // Also serves as the list of accepted commands: an id that is not here, such as 2606, returns
    // without an event or a report. A new report needs an entry here before it can run.
    static const std::map<int, const char*> kUsageEvents{
        {kSceneReportCommandId, "Scene Report"},
        {kLocationReportCommandId, "Location Report"},
        {kCharacterReportCommandId, "Character Report"},
        {kCastReportCommandId, "Cast Report"},
        {kScriptNoteReportCommandId, "ScriptNote Report"},
        {kScriptReportCommandId, "Script Report"},
        {kStatisticsReportCommandId, "Statistics Report"},
    };
    const auto report = kUsageEvents.find(commandId);
    if (report == kUsageEvents.end())
        return;
    PostUsageEvent(report->second);
    // Checked after the usage event is posted, so a character report refused for want of
    // characters is still counted as used.
    if (commandId == kCharacterReportCommandId &&
        OVCastListHelper(mScript.get()).GetScriptCastList().Size() == 0) {
        OVDialogFactory::ShowMessageBox(GetResourceString(kOrvaneNothingForCharacterReportStr),
                                        std::string(), OVDialogFactory::kOKButtons,
                                        kNoteDialogType);
        return;
    }
    OVSPDocumentHandoffs::RunReport(commandId, *this);
}

OVSplitViewState OVSPDocument::GetSplitViewState()
{
    // A dynamic_cast of a null pointer gives null, so a document with no platform half takes the
    // same path as one whose platform half holds no split-view state. Write tests the answer with
    // IsValid and stores a single script pane when it fails.
    if (auto* holder = dynamic_cast<OVSplitViewStateHolder*>(GetPlatformDocument()))
        return holder->GetSplitViewState();
    return OVSplitViewState();
}

void OVSPDocument::ApplySplitViewState(const OVSplitViewState& state)
{
    if (auto* holder = dynamic_cast<OVSplitViewStateHolder*>(GetPlatformDocument()))
        holder->ApplySplitViewState(state);
}
