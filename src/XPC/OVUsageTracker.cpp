/*
 * Holds the texts of the usage events and passes the service's start, stop and event calls to the
 * installed analytics client. Start, Stop and TrackEvent each fetch the client anew, so one
 * installed later is picked up by the next call, and without one they return quietly. The client
 * answers through completions, which alone change the shared flag sTracking: the start's
 * completion sets it, the stop's clears it, and Stop and IsTracking read it. An event neither
 * needs nor changes the flag.
 */
#include "OVUsageTracker.h"

#include "OVUsageAnalytics.h"

#include <atomic>
#include <memory>

// Built before main in this order.
const std::string OVUsageTracker::kAppIdentifier = "0000000000";
// A static object in another source file must not read these strings while it is being built, as
// the language does not fix the order between source files.
const std::string OVUsageTracker::kHomeURL = "https://usage.orvane.org/";
const std::string OVUsageTracker::kEventNameKey = "UTEventNameKey";
const std::string OVUsageTracker::kUTXPCStartEvent = "UTXCPStartEvent";
const std::string OVUsageTracker::kUTXPCStopEvent = "UTXPCStopEvent";

const std::string OVUsageTracker::kTrackingTurnedOnEvent = "Tracking On";
const std::string OVUsageTracker::kTrackingTurnedOffEvent = "Tracking Off";
const std::string OVUsageTracker::kWindowsRibbonUIEvent = "In Ribbon";
const std::string OVUsageTracker::kWindowsClassicUIEvent = "In Classic";
const std::string OVUsageTracker::kCheckForUpdatesEvent = "Check for update";
const std::string OVUsageTracker::kRegisterScriptEvent = "Register script";
// The std::string is needed because a literal and a char pointer cannot be added. kMakerDomain is
// a compile-time constant, so it is ready here whatever the order, and a new domain would rename
// this event.
const std::string OVUsageTracker::kGoToHomePageEvent = "Go to " + std::string(kMakerDomain);
// The File prefix of the member name is not sent: this one reports "New", while kFileOpenEvent
// does report "File Open". Look events up by text, not by member name.
const std::string OVUsageTracker::kFileNewEvent = "New";
const std::string OVUsageTracker::kFileNewFromTemplateEvent = "New From Template";
const std::string OVUsageTracker::kFileOpenEvent = "File Open";
const std::string OVUsageTracker::kFileOpenRecentEvent = "Open Recent";
const std::string OVUsageTracker::kFileCloseEvent = "Close";
const std::string OVUsageTracker::kFileSaveEvent = "Save";
// "Save" begins this text and the next, so events have to be told apart by the whole text, not by
// its start.
const std::string OVUsageTracker::kFileSaveAsEvent = "Save As";
const std::string OVUsageTracker::kFileSaveAsPDFEvent = "Save As PDF";
const std::string OVUsageTracker::kFileExportEvent = "Export";
const std::string OVUsageTracker::kFileBackupEvent = "Backup";
const std::string OVUsageTracker::kFileRevertEvent = "Revert";
const std::string OVUsageTracker::kFilePrintPreviewEvent = "Print Preview";
const std::string OVUsageTracker::kFilePrintEvent = "Print";
const std::string OVUsageTracker::kEditUndoEvent = "Undo";
const std::string OVUsageTracker::kEditRedoEvent = "Redo";
const std::string OVUsageTracker::kEditSelectSceneEvent = "Select Scene";
const std::string OVUsageTracker::kEditFindEvent = "Find";
const std::string OVUsageTracker::kEditGoToEvent = "Go To";
const std::string OVUsageTracker::kEditFindSelectionEvent = "Find Selection";
const std::string OVUsageTracker::kEditReplaceCharacterEvent = "Replace Character";
const std::string OVUsageTracker::kViewScriptNormalViewEvent = "Script Normal View";
const std::string OVUsageTracker::kViewScriptPageViewEvent = "Script Page View";
const std::string OVUsageTracker::kViewScriptSpeedViewEvent = "Script Speed View";
// One word here, as in "ScriptNote Report"; the insert event is "Script Note" with a space.
const std::string OVUsageTracker::kViewScriptNotesEvent = "ScriptNotes";
const std::string OVUsageTracker::kViewRulerEvent = "Ruler";
const std::string OVUsageTracker::kViewInvisiblesEvent = "Invisibles";
const std::string OVUsageTracker::kViewIndexCardsSummaryEvent = "Index Cards Summary";
const std::string OVUsageTracker::kViewIndexCardsScriptEvent = "Index Cards Script";
const std::string OVUsageTracker::kViewCardsAcrossEvent = "Cards Across";
const std::string OVUsageTracker::kViewSceneViewEvent = "Scene View";
// One text serves both directions. TrackEvent adds only the value 0, so the report cannot say
// whether the part was shown or hidden.
const std::string OVUsageTracker::kViewShowHideActionEvent = "ShowHide Action";
const std::string OVUsageTracker::kViewShowHideSceneTitleEvent = "ShowHide SceneTitle";
const std::string OVUsageTracker::kViewShowHideSummaryEvent = "ShowHide Summary";
const std::string OVUsageTracker::kViewSplitVerticallyEvent = "Split Vertically";
const std::string OVUsageTracker::kViewSplitHorizontallyEvent = "Split Horizontally";
const std::string OVUsageTracker::kViewSwapPanelsEvent = "Swap Panels";
const std::string OVUsageTracker::kViewUnsplitPanelsEvent = "Unsplit Panels";
const std::string OVUsageTracker::kViewZoomEvent = "Zoom";
const std::string OVUsageTracker::kViewShowHideToolbarEvent = "ShowHide Toolbar";
const std::string OVUsageTracker::kViewCustomizeToolbarEvent = "Customize Toolbar";
const std::string OVUsageTracker::kViewEnterFullScreenEvent = "Enter Full Screen";
const std::string OVUsageTracker::kFormatElementsEvent = "Elements...";
const std::string OVUsageTracker::kFormatNewCustomElementEvent = "New custom element";
const std::string OVUsageTracker::kFormatApplyATemplateEvent = "Apply a Template";
const std::string OVUsageTracker::kFormatNewPageCheckboxEvent = "New Page checkbox";
const std::string OVUsageTracker::kFormatFontTabEvent = "Font Tab";
const std::string OVUsageTracker::kFormatSetFontEvent = "Set Font";
const std::string OVUsageTracker::kFormatElementApplyFontSizeToAllElementEvent =
    "Apply Font/Size all";
const std::string OVUsageTracker::kFormatParagraphTabEvent = "Paragraph Tab";
const std::string OVUsageTracker::kFormatChangeElementToEvent = "Change Element To";
const std::string OVUsageTracker::kFormatCastListOptionsEvent = "Cast List Options";
const std::string OVUsageTracker::kFormatHighlightCharactersEvent = "Highlight Characters";
const std::string OVUsageTracker::kFormatFontDialogEvent = "Font Dialog";
// A text of its own beside "Font Tab", "Set Font" and "Font Dialog"; a search for "Font" as a part
// would find all four, and "Apply Font/Size all" too.
const std::string OVUsageTracker::kFormatFontEvent = "Font";
const std::string OVUsageTracker::kFormatSizeEvent = "Size";
const std::string OVUsageTracker::kFormatStylePlainTextEvent = "Plain Text";
const std::string OVUsageTracker::kFormatStyleBoldEvent = "Bold";
const std::string OVUsageTracker::kFormatStyleItalicEvent = "Italic";
const std::string OVUsageTracker::kFormatStyleUnderlineEvent = "Underline";
const std::string OVUsageTracker::kFormatStyleDoubleUnderlineEvent = "Double Underline";
const std::string OVUsageTracker::kFormatStyleDottedUnderlineEvent = "Dotted Underline";
// A small u here, a capital one in "Double Underline" and "Dotted Underline"; the case is sent as
// it stands.
const std::string OVUsageTracker::kFormatStyleWordUnderlineEvent = "Word underline";
const std::string OVUsageTracker::kFormatStyleStrikeOutEvent = "Strike Out";
const std::string OVUsageTracker::kFormatStyleSuperscriptEvent = "Superscript";
const std::string OVUsageTracker::kFormatStyleSubscriptEvent = "Subcript";
// The capitals belong to the text, as does the turned case of "tOGGLE cASE" below; neither is
// changed on the way to the client.
const std::string OVUsageTracker::kFormatStyleAllCapsEvent = "ALL CAPS";
const std::string OVUsageTracker::kFormatStyleAllLowerCaseEvent = "All Lower Case";
const std::string OVUsageTracker::kFormatStyleSmallCapsEvent = "Small Caps";
const std::string OVUsageTracker::kFormatColorEvent = "Color";
const std::string OVUsageTracker::kFormatHighlightEvent = "Highlight";
const std::string OVUsageTracker::kFormatToggleCaseEvent = "tOGGLE cASE";
const std::string OVUsageTracker::kFormatAlignmentLeftEvent = "Alignment Left";
const std::string OVUsageTracker::kFormatAlignmentRightEvent = "Alignment Right";
const std::string OVUsageTracker::kFormatAlignmentCenterEvent = "Alignment Center";
const std::string OVUsageTracker::kFormatSpacing1Event = "Spacing 1";
// The member name spells the point out because an identifier cannot hold one; the text sent has
// "1.5".
const std::string OVUsageTracker::kFormatSpacing1Point5Event = "Spacing 1.5";
const std::string OVUsageTracker::kFormatSpacing2Event = "Spacing 2";
// With the value fixed at 0, the amount has to stand in the text: 0 to 3 have one text each, and
// "Space Before Other" does not tell its amount.
const std::string OVUsageTracker::kFormatSpaceBefore0Event = "Space Before 0";
const std::string OVUsageTracker::kFormatSpaceBefore1Event = "Space Before 1";
const std::string OVUsageTracker::kFormatSpaceBefore2Event = "Space Before 2";
const std::string OVUsageTracker::kFormatSpaceBefore3Event = "Space Before 3";
const std::string OVUsageTracker::kFormatSpaceBeforeOtherEvent = "Space Before Other";
const std::string OVUsageTracker::kFormatLeadingVeryTightEvent = "Leading Very Tight";
const std::string OVUsageTracker::kFormatLeadingTightEvent = "Leading Tight";
const std::string OVUsageTracker::kFormatLeadingRegularEvent = "Leading Regular";
const std::string OVUsageTracker::kFormatLeadingLooseEvent = "Leading Loose";
const std::string OVUsageTracker::kFormatDualDialogueEvent = "Dual Dialogue";
const std::string OVUsageTracker::kInsertPageBreakEvent = "Page Break";
const std::string OVUsageTracker::kInsertNewSceneEvent = "New Scene";
const std::string OVUsageTracker::kInsertNewBookmarkEvent = "New Bookmark";
const std::string OVUsageTracker::kInsertScriptNoteEvent = "Script Note";
const std::string OVUsageTracker::kInsertGeneralNoteEvent = "General Note";
const std::string OVUsageTracker::kInsertLabelEvent = "Label";
const std::string OVUsageTracker::kInsertNonSpeakingCharEvent = "Non-Speaking Char";
const std::string OVUsageTracker::kInsertSendToScriptEvent = "Send to Script";
const std::string OVUsageTracker::kDocumentPageLayoutEvent = "Page Layout";
const std::string OVUsageTracker::kDocumentHeaderAndFooterEvent = "Header and Footer";
const std::string OVUsageTracker::kDocumentMoresAndContinuedsEvent = "Mores and Continueds";
const std::string OVUsageTracker::kDocumentWatermarkEvent = "Watermark";
const std::string OVUsageTracker::kDocumentTitlePageEvent = "Title Page";
const std::string OVUsageTracker::kDocumentScribefillEvent = "Scribefill";
const std::string OVUsageTracker::kDocumentMacrosEvent = "Macros";
const std::string OVUsageTracker::kDocumentBookmarksEvent = "Bookmarks";
const std::string OVUsageTracker::kToolsSpellingEvent = "Spelling";
// These four spelling actions are separate from kToolsSpellingEvent, so counting "Spelling" alone
// does not include them.
const std::string OVUsageTracker::kSpellingLearnWord = "Learn Word";
const std::string OVUsageTracker::kSpellingUnlearnWord = "Unlearn Word";
const std::string OVUsageTracker::kSpellingIgnoreWord = "Ignore Word";
const std::string OVUsageTracker::kSpellingIgnoreAll = "Ignore All";
const std::string OVUsageTracker::kToolsThesaurusEvent = "Thesaurus";
const std::string OVUsageTracker::kThesaurusReplace = "Thesaurus Replace";
const std::string OVUsageTracker::kThesaurusContextMenu = "Thesaurus Synonym";
const std::string OVUsageTracker::kToolsSpeechControlEvent = "Speech Control";
const std::string OVUsageTracker::kToolsAssignVoicesEvent = "Assign Voices";
const std::string OVUsageTracker::kToolsSceneReportEvent = "Scene Report";
const std::string OVUsageTracker::kToolsLocationReportEvent = "Location Report";
const std::string OVUsageTracker::kToolsCharacterReportEvent = "Character Report";
const std::string OVUsageTracker::kToolsCastReportEvent = "Cast Report";
const std::string OVUsageTracker::kToolsScriptReportEvent = "Script Report";
const std::string OVUsageTracker::kToolsScriptNoteReportEvent = "ScriptNote Report";
const std::string OVUsageTracker::kToolsStatisticsReportEvent = "Statistics Report";
const std::string OVUsageTracker::kToolsNamesDatabaseEvent = "Names Database";
const std::string OVUsageTracker::kToolsReformatEvent = "Reformat";
const std::string OVUsageTracker::kToolsFormatAssistantEvent = "Format Assistant";
const std::string OVUsageTracker::kToolsScriptCompareEvent = "ScriptCompare";
const std::string OVUsageTracker::kToolsShowNavigatorEvent = "Show Navigator";
const std::string OVUsageTracker::kProductionSceneNumbersEvent = "Scene Numbers";
const std::string OVUsageTracker::kProductionEditSceneNumberEvent = "Edit Scene Number";
const std::string OVUsageTracker::kProductionOmitSceneEvent = "Omit Scene";
const std::string OVUsageTracker::kProductionRevisionsEvent = "Revisions";
const std::string OVUsageTracker::kProductionRevisionModeEvent = "Revision Mode";
const std::string OVUsageTracker::kProductionMarkRevisiedEvent = "Mark Revised";
const std::string OVUsageTracker::kProductionClearRevisedEvent = "Clear Revised";
const std::string OVUsageTracker::kProductionLockPagesEvent = "Lock Pages";
// The straight single quotes round the A are part of the text.
const std::string OVUsageTracker::kProductionUnlockAPagesEvent = "Unlock 'A' Pages";
const std::string OVUsageTracker::kProductionUnlockAllPagesEvent = "Unlock All Pages";
// A small p here, against the capital in "Lock Pages" and "Unlock All Pages".
const std::string OVUsageTracker::kProductionRelockPagesEvent = "Relock pages";
const std::string OVUsageTracker::kProductionAdjustLockedPageEvent = "Adjust locked page";
// The text has "#" where the member name has Number; kProductionEditSceneNumberEvent writes the
// word out.
const std::string OVUsageTracker::kProductionEditLockedPageNumberEvent = "Edit Locked Page #";
const std::string OVUsageTracker::kProductionLockNewPageEvent = "Lock New Page";
const std::string OVUsageTracker::kProductionUnlockPageEvent = "Unlock Page";
const std::string OVUsageTracker::kHelpOrvaneUserGuideEvent = "OV User Guide";
// The three samples report "Sample" first, a word their member names lack.
const std::string OVUsageTracker::kHelpScriptEvent = "Sample Script";
const std::string OVUsageTracker::kHelpShootingEvent = "Sample Shooting";
const std::string OVUsageTracker::kHelpOutlineEvent = "Sample Outline";
const std::string OVUsageTracker::kHelpCheckForUpdatesEvent = "Check for Updates";
const std::string OVUsageTracker::kHelpSubmitFeedbackEvent = "Submit Feedback";
const std::string OVUsageTracker::kHelpGetHelpEvent = "Get Help";
const std::string OVUsageTracker::kNavigatorEditArcBeat = "Arc Beat Edited";
// These texts leave out Changed, so "Scene Title" below reports a change of the title, while
// "ShowHide SceneTitle" is the view event.
const std::string OVUsageTracker::kNavigatorScriptNoteTypeChanged = "ScriptNote Type";
const std::string OVUsageTracker::kNavigatorScriptNoteTitleChanged = "ScriptNote Title";
const std::string OVUsageTracker::kNavigatorScriptNoteColorChanged = "ScriptNote Color";
const std::string OVUsageTracker::kNavigatorScriptNoteTextChanged = "ScriptNote Text";
const std::string OVUsageTracker::kNavigatorSceneTitleChanged = "Scene Title";
const std::string OVUsageTracker::kNavigatorSceneColorChanged = "Scene Color";
const std::string OVUsageTracker::kNavigatorSceneSummaryChanged = "Scene Summary";
const std::string OVUsageTracker::kSoftwareUpdateDownloaded = "Update Downloaded";

namespace {

// Written by the client's completions on its own threads, read by Stop.
std::atomic<bool> sTracking{false};

// A plain function that uses nothing but the static flag, so the client may call it late, from
// another thread, after Start has returned.
void UsageTrackerStartCompletionHandler(int)
{
    sTracking = true;
}

// The flag falls only here, so the client still counts as running between the request and this
// call.
void UsageTrackerStoppedCompletionHandler(int)
{
    sTracking = false;
}

// Does nothing, but gives the client something to call: calling an empty std::function would throw
// std::bad_function_call.
void UsageTrackerEventTrackCompletionHandler(int) {}

} // namespace

void OVUsageTracker::Start(const std::string& edition)
{
    // The local shared_ptr keeps the client alive through the call even if another thread installs
    // a different one meanwhile.
    const std::shared_ptr<OVUsageAnalytics> analytics = OVUsageAnalytics::Get();
    // Without a client no completion will come from this call, so sTracking keeps its value.
    if (!analytics)
        return;
    OVUsageAnalytics::Configuration configuration;
    configuration.mServerURL = kHomeURL;
    configuration.mAppIdentifier = kAppIdentifier;
    // Version and build are fixed texts and are not read from the running program, so they change
    // only by an edit here.
    configuration.mVersion = "9.0.9";
    configuration.mBuild = "200";
    configuration.mMultipleUse = false;
    configuration.mEdition = edition;
    configuration.mLanguage = std::string();
    // The true asks the client to synchronize at once and the false declines messages from the
    // server. This only passes the request on; sTracking becomes true when the completion runs,
    // which may be after Start has returned.
    analytics->Start(configuration, true, false, UsageTrackerStartCompletionHandler);
}

void OVUsageTracker::Stop()
{
    const std::shared_ptr<OVUsageAnalytics> analytics = OVUsageAnalytics::Get();
    // Needs both a client and a finished start: before the start's completion the flag is false
    // and no stop is sent. A second Stop before the stop's completion still finds it true and asks
    // again.
    if (analytics && sTracking)
        analytics->Stop(UsageTrackerStoppedCompletionHandler);
}

void OVUsageTracker::TrackEvent(const std::string& eventName)
{
    // The client lives in the scope of the if, so it is held until its TrackEvent returns.
    // sTracking is not looked at, and the name goes on unchanged.
    if (const std::shared_ptr<OVUsageAnalytics> analytics = OVUsageAnalytics::Get())
        analytics->TrackEvent(eventName, 0, UsageTrackerEventTrackCompletionHandler);
}

bool OVUsageTracker::IsTracking()
{
    // A snapshot: a completion on another thread may change the flag right after it is read.
    return sTracking;
}
