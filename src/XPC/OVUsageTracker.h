/*
 * Gives both ends of the usage messages one set of texts and gives the service a thin layer over
 * the analytics client. An event's text travels from the program under kEventNameKey to the
 * service, which hands it to TrackEvent and so to the client. Start, Stop and IsTracking work on
 * one flag per process, so IsTracking answers for the process that calls it, not for the other
 * end. The two char pointers are compile-time constants; the strings are built at program start in
 * the source file.
 */
#pragma once

#include <string>

// The texts that name the program's usage events and the messages to the
// usage-tracking service. Both ends compile these: the program sends an
// event's text as the value of kEventNameKey, and the service forwards it
// unchanged, so each text is sent byte for byte as it stands here ("Check
// for update" and "Check for Updates" are two events).
class OVUsageTracker
{
public:
    // The members are static, so there is nothing to make an object for; the deleted constructor
    // turns an attempt into a compile error.
    OVUsageTracker() = delete;

    // The maker's web domain, part of the home-page event.
    static constexpr const char* kMakerDomain = "orvane.org";
    // The service's name: the maker's reverse domain and "Tallywick"; its
    // socket and program are named after it.
    static constexpr const char* kServiceName = "org.orvane.Tallywick";

    // The service's calls on the installed analytics client (OVUsageAnalytics;
    // nothing without one). Start configures the client with this version and
    // the edition and starts it; the client counts as running from its start's
    // completion to its stop's.
    static void Start(const std::string& edition);
    // Asks a running client to stop; nothing when none runs.
    static void Stop();
    // One event of the name with the value 0, running client or not.
    static void TrackEvent(const std::string& eventName);
    // Right after Start it can still be false and right after Stop still true, until the client's
    // completion has run.
    static bool IsTracking();

    // The analytics account's product number and its server (the service's).
    static const std::string kAppIdentifier;
    // Start copies this and kAppIdentifier into the client's configuration; TrackEvent uses
    // neither.
    static const std::string kHomeURL;
    // The key of the one value of every message.
    static const std::string kEventNameKey;
    // "UTXCPStartEvent": spelled so, unlike the stop event.
    static const std::string kUTXPCStartEvent;
    // Start and stop messages use the same key as events, so the text alone tells them apart. A
    // new event must not take either of these two texts.
    static const std::string kUTXPCStopEvent;

    // General
    static const std::string kTrackingTurnedOnEvent;
    // Only event texts: sending one of this pair reports the change, but Start and Stop are what
    // act on the client.
    static const std::string kTrackingTurnedOffEvent;
    static const std::string kWindowsRibbonUIEvent;
    // The ribbon and classic events send "In Ribbon" and "In Classic"; Windows is not in the text.
    static const std::string kWindowsClassicUIEvent;
    // A different text from kHelpCheckForUpdatesEvent, so a total of update checks has to add
    // both.
    static const std::string kCheckForUpdatesEvent;
    static const std::string kRegisterScriptEvent;
    static const std::string kGoToHomePageEvent;
    // File
    static const std::string kFileNewEvent;
    // A new event needs a declaration here and a definition in the source file; without the
    // second, its use fails at link time. The order of the declarations has no effect on the order
    // of building.
    static const std::string kFileNewFromTemplateEvent;
    static const std::string kFileOpenEvent;
    static const std::string kFileOpenRecentEvent;
    static const std::string kFileCloseEvent;
    static const std::string kFileSaveEvent;
    static const std::string kFileSaveAsEvent;
    // Renaming a member leaves the reported event as it was; changing its text makes it another
    // event.
    static const std::string kFileSaveAsPDFEvent;
    static const std::string kFileExportEvent;
    static const std::string kFileBackupEvent;
    static const std::string kFileRevertEvent;
    static const std::string kFilePrintPreviewEvent;
    static const std::string kFilePrintEvent;
    // Edit
    static const std::string kEditUndoEvent;
    static const std::string kEditRedoEvent;
    static const std::string kEditSelectSceneEvent;
    static const std::string kEditFindEvent;
    static const std::string kEditGoToEvent;
    static const std::string kEditFindSelectionEvent;
    static const std::string kEditReplaceCharacterEvent;
    // View
    static const std::string kViewScriptNormalViewEvent;
    // Normal, page and speed view each have a text of their own, so the view is known without a
    // value.
    static const std::string kViewScriptPageViewEvent;
    static const std::string kViewScriptSpeedViewEvent;
    static const std::string kViewScriptNotesEvent;
    static const std::string kViewRulerEvent;
    static const std::string kViewInvisiblesEvent;
    static const std::string kViewIndexCardsSummaryEvent;
    // "Index Cards Summary" and "Index Cards Script": the last word alone tells the two card views
    // apart.
    static const std::string kViewIndexCardsScriptEvent;
    static const std::string kViewCardsAcrossEvent;
    static const std::string kViewSceneViewEvent;
    static const std::string kViewShowHideActionEvent;
    static const std::string kViewShowHideSceneTitleEvent;
    static const std::string kViewShowHideSummaryEvent;
    static const std::string kViewSplitVerticallyEvent;
    // The direction of a split is in the text, "Split Vertically" against "Split Horizontally";
    // unsplitting has one text for both.
    static const std::string kViewSplitHorizontallyEvent;
    static const std::string kViewSwapPanelsEvent;
    static const std::string kViewUnsplitPanelsEvent;
    static const std::string kViewZoomEvent;
    static const std::string kViewShowHideToolbarEvent;
    static const std::string kViewCustomizeToolbarEvent;
    static const std::string kViewEnterFullScreenEvent;
    // Format
    static const std::string kFormatElementsEvent;
    static const std::string kFormatNewCustomElementEvent;
    static const std::string kFormatApplyATemplateEvent;
    // The text ends in "checkbox" but, with the value 0, does not tell whether the box was ticked.
    static const std::string kFormatNewPageCheckboxEvent;
    static const std::string kFormatFontTabEvent;
    static const std::string kFormatSetFontEvent;
    static const std::string kFormatElementApplyFontSizeToAllElementEvent;
    static const std::string kFormatParagraphTabEvent;
    static const std::string kFormatChangeElementToEvent;
    static const std::string kFormatCastListOptionsEvent;
    static const std::string kFormatHighlightCharactersEvent;
    static const std::string kFormatFontDialogEvent;
    static const std::string kFormatFontEvent;
    static const std::string kFormatSizeEvent;
    static const std::string kFormatStylePlainTextEvent;
    // The menu path in the member name is not sent: this reports "Bold", without Format or Style.
    static const std::string kFormatStyleBoldEvent;
    static const std::string kFormatStyleItalicEvent;
    static const std::string kFormatStyleUnderlineEvent;
    static const std::string kFormatStyleDoubleUnderlineEvent;
    static const std::string kFormatStyleDottedUnderlineEvent;
    static const std::string kFormatStyleWordUnderlineEvent;
    static const std::string kFormatStyleStrikeOutEvent;
    static const std::string kFormatStyleSuperscriptEvent;
    static const std::string kFormatStyleSubscriptEvent;
    static const std::string kFormatStyleAllCapsEvent;
    static const std::string kFormatStyleAllLowerCaseEvent;
    static const std::string kFormatStyleSmallCapsEvent;
    static const std::string kFormatColorEvent;
    // kFormatHighlightCharactersEvent sends "Highlight Characters", so the plain "Highlight" here
    // is a separate event.
    static const std::string kFormatHighlightEvent;
    static const std::string kFormatToggleCaseEvent;
    // One event per alignment, as the message has room for a text but not for a setting.
    static const std::string kFormatAlignmentLeftEvent;
    static const std::string kFormatAlignmentRightEvent;
    static const std::string kFormatAlignmentCenterEvent;
    static const std::string kFormatSpacing1Event;
    static const std::string kFormatSpacing1Point5Event;
    static const std::string kFormatSpacing2Event;
    static const std::string kFormatSpaceBefore0Event;
    static const std::string kFormatSpaceBefore1Event;
    static const std::string kFormatSpaceBefore2Event;
    static const std::string kFormatSpaceBefore3Event;
    static const std::string kFormatSpaceBeforeOtherEvent;
    static const std::string kFormatLeadingVeryTightEvent;
    static const std::string kFormatLeadingTightEvent;
    static const std::string kFormatLeadingRegularEvent;
    static const std::string kFormatLeadingLooseEvent;
    static const std::string kFormatDualDialogueEvent;
    // Insert
    static const std::string kInsertPageBreakEvent;
    static const std::string kInsertNewSceneEvent;
    static const std::string kInsertNewBookmarkEvent;
    static const std::string kInsertScriptNoteEvent;
    static const std::string kInsertGeneralNoteEvent;
    static const std::string kInsertLabelEvent;
    static const std::string kInsertNonSpeakingCharEvent;
    static const std::string kInsertSendToScriptEvent;
    // Document
    static const std::string kDocumentPageLayoutEvent;
    static const std::string kDocumentHeaderAndFooterEvent;
    static const std::string kDocumentMoresAndContinuedsEvent;
    static const std::string kDocumentWatermarkEvent;
    // Document events send the bare item, here "Title Page", without the word Document.
    static const std::string kDocumentTitlePageEvent;
    static const std::string kDocumentScribefillEvent;
    static const std::string kDocumentMacrosEvent;
    static const std::string kDocumentBookmarksEvent;
    // Tools
    static const std::string kToolsSpellingEvent;
    // The names without the Event ending are event texts like the others and go through TrackEvent
    // in the same way.
    static const std::string kSpellingLearnWord;
    static const std::string kSpellingUnlearnWord;
    static const std::string kSpellingIgnoreWord;
    static const std::string kSpellingIgnoreAll;
    static const std::string kToolsThesaurusEvent;
    static const std::string kThesaurusReplace;
    static const std::string kThesaurusContextMenu;
    static const std::string kToolsSpeechControlEvent;
    static const std::string kToolsAssignVoicesEvent;
    // Each report has its own text, so a new report needs a new member rather than a parameter.
    static const std::string kToolsSceneReportEvent;
    static const std::string kToolsLocationReportEvent;
    static const std::string kToolsCharacterReportEvent;
    static const std::string kToolsCastReportEvent;
    static const std::string kToolsScriptReportEvent;
    static const std::string kToolsScriptNoteReportEvent;
    static const std::string kToolsStatisticsReportEvent;
    static const std::string kToolsNamesDatabaseEvent;
    static const std::string kToolsReformatEvent;
    static const std::string kToolsFormatAssistantEvent;
    static const std::string kToolsScriptCompareEvent;
    static const std::string kToolsShowNavigatorEvent;
    // Production
    static const std::string kProductionSceneNumbersEvent;
    // The scene number itself is not sent, only "Edit Scene Number".
    static const std::string kProductionEditSceneNumberEvent;
    static const std::string kProductionOmitSceneEvent;
    static const std::string kProductionRevisionsEvent;
    static const std::string kProductionRevisionModeEvent;
    static const std::string kProductionMarkRevisiedEvent;
    static const std::string kProductionClearRevisedEvent;
    static const std::string kProductionLockPagesEvent;
    // Three unlock texts are kept apart: "Unlock 'A' Pages", "Unlock All Pages" and "Unlock Page".
    static const std::string kProductionUnlockAPagesEvent;
    static const std::string kProductionUnlockAllPagesEvent;
    static const std::string kProductionRelockPagesEvent;
    static const std::string kProductionAdjustLockedPageEvent;
    static const std::string kProductionEditLockedPageNumberEvent;
    static const std::string kProductionLockNewPageEvent;
    static const std::string kProductionUnlockPageEvent;
    // Help
    static const std::string kHelpOrvaneUserGuideEvent;
    static const std::string kHelpScriptEvent;
    static const std::string kHelpShootingEvent;
    static const std::string kHelpOutlineEvent;
    static const std::string kHelpCheckForUpdatesEvent;
    static const std::string kHelpSubmitFeedbackEvent;
    static const std::string kHelpGetHelpEvent;
    // Navigator
    static const std::string kNavigatorEditArcBeat;
    // Each kind of change has its own text. The new type, title, colour or wording is not sent, as
    // TrackEvent takes nothing but the event's text.
    static const std::string kNavigatorScriptNoteTypeChanged;
    static const std::string kNavigatorScriptNoteTitleChanged;
    static const std::string kNavigatorScriptNoteColorChanged;
    static const std::string kNavigatorScriptNoteTextChanged;
    static const std::string kNavigatorSceneTitleChanged;
    static const std::string kNavigatorSceneColorChanged;
    static const std::string kNavigatorSceneSummaryChanged;
    // Last
    static const std::string kSoftwareUpdateDownloaded;
};
