#pragma once

#include "OVStringResourceID.h"

// The identifiers of the "Orvane" texts, ("Orvane", 0) to ("Orvane", 553).
// Each one's index is its place in the declaration order in
// OVOrvaneStrings.cpp, so an identifier is never removed or moved: the
// reserved ones hold their places. The texts are the entries of the resource
// list "Orvane" (Orvane.txt). The comments give each text's role.

inline constexpr int kOrvaneStringCount = 554;

// Reserved.
extern const OVStringResourceID kOrvaneReserved0Str;
extern const OVStringResourceID kOrvaneReserved1Str;

// Dual-dialogue command messages.
extern const OVStringResourceID kOrvaneDualDialogueSelectSpeechesStr; // asks for two speeches
extern const OVStringResourceID
    kOrvaneDualDialogueNotPossibleStr; // the selection cannot become dual dialogue

// Locked pages.
extern const OVStringResourceID kOrvaneLockedPageChangeStr; // message of the locked-page manager

// Reserved.
extern const OVStringResourceID kOrvaneReserved5Str;

extern const OVStringResourceID kOrvaneUnlockAllPagesQuestionStr;   // Unlock All Pages
extern const OVStringResourceID kOrvaneUnlockAPagesQuestionStr;     // Unlock A-Pages
extern const OVStringResourceID kOrvaneUnlockPageQuestionStr;       // Unlock Page
extern const OVStringResourceID kOrvaneLockNewPageQuestionStr;      // Lock New Page
extern const OVStringResourceID kOrvaneAdjustLockedPageQuestionStr; // Adjust Locked Page
extern const OVStringResourceID kOrvaneRelockPagesQuestionStr;      // Relock Pages

// Script text.
extern const OVStringResourceID kOrvaneScriptTextMessageStr; // a message box of the script text

// Reserved.
extern const OVStringResourceID kOrvaneReserved13Str;
extern const OVStringResourceID kOrvaneReserved14Str;
extern const OVStringResourceID kOrvaneReserved15Str;

// Printing.
extern const OVStringResourceID
    kOrvaneScriptPrintNameStr; // name of the script print object; also a button of the plain-text
                               // open question

// Reserved.
extern const OVStringResourceID kOrvaneReserved17Str;

extern const OVStringResourceID
    kOrvanePageRangeTextStr; // page-range handling; also the statistics report
extern const OVStringResourceID kOrvaneScenePrinterNameStr;     // the scene printer
extern const OVStringResourceID kOrvaneIndexCardPrinterNameStr; // the index-card printer
extern const OVStringResourceID kOrvaneOutlinePrinterNameStr;   // the outline printer
extern const OVStringResourceID kOrvaneTitlePagePrintNameStr;   // the title-page printout

// Undo names of script edits; the comment gives the undo kind.
extern const OVStringResourceID kOrvaneRevertParagraphUndoStr; // undo kind 1012
extern const OVStringResourceID kOrvaneChangeElementUndoStr;   // undo kind 1008
extern const OVStringResourceID kOrvaneRevisionUndoStr;        // undo kind 1011
extern const OVStringResourceID kOrvaneSceneNumbersUndoStr;    // undo kind 1009
extern const OVStringResourceID kOrvaneClearScenesUndoStr;     // undo kind 1000
extern const OVStringResourceID kOrvaneNewSceneUndoStr;        // undo kind 1002
extern const OVStringResourceID kOrvaneMoveScenesUndoStr;      // undo kind 1003
extern const OVStringResourceID
    kOrvaneDualDialogueUndoStr; // undo kind 1006; also the script's dual-dialogue undo object

// Reserved.
extern const OVStringResourceID kOrvaneReserved31Str;
extern const OVStringResourceID kOrvaneReserved32Str;
extern const OVStringResourceID kOrvaneReserved33Str;
extern const OVStringResourceID kOrvaneReserved34Str;
extern const OVStringResourceID kOrvaneReserved35Str;
extern const OVStringResourceID kOrvaneReserved36Str;
extern const OVStringResourceID kOrvaneReserved37Str;
extern const OVStringResourceID kOrvaneReserved38Str;
extern const OVStringResourceID kOrvaneReserved39Str;
extern const OVStringResourceID kOrvaneReserved40Str;
extern const OVStringResourceID kOrvaneReserved41Str;
extern const OVStringResourceID kOrvaneReserved42Str;
extern const OVStringResourceID kOrvaneReserved43Str;

// Printing.
extern const OVStringResourceID
    kOrvaneTextDocumentPrintNameStr; // name of the text-document print object

// Lock-pages menu titles.
extern const OVStringResourceID kOrvaneUnlockPagesMenuStr; // while pages are locked
extern const OVStringResourceID kOrvaneLockPagesMenuStr;   // while no page is locked

// Undo names of scene edits; the comment gives the undo kind.
extern const OVStringResourceID kOrvaneCutScenesUndoStr;   // undo kind 1004
extern const OVStringResourceID kOrvanePasteScenesUndoStr; // undo kind 1005

// Reserved.
extern const OVStringResourceID kOrvaneReserved49Str;
extern const OVStringResourceID kOrvaneReserved50Str;
extern const OVStringResourceID kOrvaneReserved51Str;
extern const OVStringResourceID kOrvaneReserved52Str;
extern const OVStringResourceID kOrvaneReserved53Str;
extern const OVStringResourceID kOrvaneReserved54Str;
extern const OVStringResourceID kOrvaneReserved55Str;
extern const OVStringResourceID kOrvaneReserved56Str;
extern const OVStringResourceID kOrvaneReserved57Str;
extern const OVStringResourceID kOrvaneReserved58Str;
extern const OVStringResourceID kOrvaneReserved59Str;
extern const OVStringResourceID kOrvaneReserved60Str;
extern const OVStringResourceID kOrvaneReserved61Str;
extern const OVStringResourceID kOrvaneReserved62Str;
extern const OVStringResourceID kOrvaneReserved63Str;
extern const OVStringResourceID kOrvaneReserved64Str;
extern const OVStringResourceID kOrvaneReserved65Str;
extern const OVStringResourceID kOrvaneReserved66Str;
extern const OVStringResourceID kOrvaneReserved67Str;

// Omitted scenes and file questions.
extern const OVStringResourceID
    kOrvaneCancelButtonStr; // a choice for an omitted scene; a button of the open questions
extern const OVStringResourceID
    kOrvaneStatSceneCharactersStr; // before the names of a scene's characters (statistics report)

// Reserved.
extern const OVStringResourceID kOrvaneReserved70Str;
extern const OVStringResourceID kOrvaneReserved71Str;
extern const OVStringResourceID kOrvaneReserved72Str;
extern const OVStringResourceID kOrvaneReserved73Str;
extern const OVStringResourceID kOrvaneReserved74Str;
extern const OVStringResourceID kOrvaneReserved75Str;
extern const OVStringResourceID kOrvaneReserved76Str;
extern const OVStringResourceID kOrvaneReserved77Str;

extern const OVStringResourceID kOrvaneHTMLGeneratorTextStr; // written by the HTML export

// Reserved.
extern const OVStringResourceID kOrvaneReserved79Str;
extern const OVStringResourceID kOrvaneReserved80Str;

extern const OVStringResourceID
    kOrvaneScriptReportCaptionStr;                         // the script report's progress caption
extern const OVStringResourceID kOrvaneVoiceSampleTextStr; // sample text of the voice previews

// Reserved.
extern const OVStringResourceID kOrvaneReserved83Str;

// Script-note kinds of a new script.
extern const OVStringResourceID
    kOrvaneNoteKindGeneralNameStr; // the kind with marker "!" and id 1; also the script-note
                                   // manager's default kind

// Location report.
extern const OVStringResourceID kOrvaneLocationReportCaptionStr; // progress caption
extern const OVStringResourceID kOrvaneLocationReportNameStr;    // name, also in the title
extern const OVStringResourceID
    kOrvaneLocationSortByScriptOrderStr; // sort item 1, every heading; in this order in the dialog
extern const OVStringResourceID
    kOrvaneLocationSortByLocationStr; // sort item 2; default of the location and scene reports
extern const OVStringResourceID kOrvaneLocationSortByMostScenesStr;   // sort item 3
extern const OVStringResourceID kOrvaneLocationSortByFewestScenesStr; // sort item 4
extern const OVStringResourceID kOrvaneLocationSortByIntroStr;        // sort item 5
extern const OVStringResourceID kOrvaneLocationSortByTimeStr;         // sort item 6
extern const OVStringResourceID kOrvaneEmptyLocationLabelStr;         // shown for an empty location
extern const OVStringResourceID kOrvaneEmptyIntroLabelStr;            // shown for an empty intro
extern const OVStringResourceID kOrvaneEmptyHeadingLabelStr;  // a heading of no parts at all
extern const OVStringResourceID kOrvaneEmptyTimeLabelStr;     // shown for an empty time
extern const OVStringResourceID kOrvaneLocationScenesWordStr; // after a count of 2 or more
extern const OVStringResourceID kOrvaneLocationSceneWordStr;  // after a count of 1

// Scene report.
extern const OVStringResourceID kOrvaneSceneReportCaptionStr; // progress caption
extern const OVStringResourceID kOrvaneSceneReportNameStr;    // name, also in the title
extern const OVStringResourceID
    kOrvaneSortBySceneOrderStr; // sort item 1, script order; in this order in the dialog
extern const OVStringResourceID kOrvaneSortBySceneHeadingStr;  // sort item 2
extern const OVStringResourceID kOrvaneSortByShortestSceneStr; // sort item 3
extern const OVStringResourceID kOrvaneSortByLongestSceneStr;  // sort item 4
extern const OVStringResourceID
    kOrvaneSceneColumnNumberStr; // column heading, measured for the layout
extern const OVStringResourceID kOrvaneSceneColumnHeadingStr; // column heading
extern const OVStringResourceID kOrvaneSceneColumnPageStr;    // column heading, measured
extern const OVStringResourceID kOrvaneSceneColumnLengthStr;  // column heading, measured
extern const OVStringResourceID kOrvaneLongestSceneLabelStr;  // before the longest scene
extern const OVStringResourceID kOrvaneShortestSceneLabelStr; // before the shortest scene
extern const OVStringResourceID kOrvaneLastScenePageLabelStr; // before the last scene's page

// Cast report.
extern const OVStringResourceID kOrvaneCastReportCaptionStr; // progress caption
extern const OVStringResourceID kOrvaneCastReportNameStr;    // name, also in the title
extern const OVStringResourceID
    kOrvaneCastSortByFirstAppearanceStr; // sort item 1; in this order in the dialog
extern const OVStringResourceID
    kOrvaneCastSortByNameStr; // sort item 2, by name; default of the cast report preferences
extern const OVStringResourceID kOrvaneCastSortByMostScenesStr;     // sort item 3
extern const OVStringResourceID kOrvaneCastSortByFewestScenesStr;   // sort item 4
extern const OVStringResourceID kOrvaneCastSortByMostSpeakingStr;   // sort item 5
extern const OVStringResourceID kOrvaneCastSortByFewestSpeakingStr; // sort item 6
extern const OVStringResourceID kOrvaneCastSpeechesHeading1Str;     // column heading, row 1
extern const OVStringResourceID kOrvaneCastSpeechesHeading2Str;     // column heading, row 2
extern const OVStringResourceID kOrvaneCastAllScenesHeading1Str;    // column heading, row 1
extern const OVStringResourceID kOrvaneCastAllScenesHeading2Str;    // column heading, row 2
extern const OVStringResourceID kOrvaneCastSpeakingHeading1Str;     // column heading, row 1
extern const OVStringResourceID kOrvaneCastSpeakingHeading2Str;     // column heading, row 2
extern const OVStringResourceID kOrvaneCastNonSpeakingHeading1Str;  // column heading, row 1
extern const OVStringResourceID kOrvaneCastNonSpeakingHeading2Str;  // column heading, row 2
extern const OVStringResourceID kOrvaneCastNameHeadingStr; // column heading of the names, row 2

// Reserved.
extern const OVStringResourceID kOrvaneReserved129Str;
extern const OVStringResourceID kOrvaneReserved130Str;

// Spelling panel, scene button, file questions.
extern const OVStringResourceID
    kOrvaneSpellingNewWordStr; // first text of a new user-dictionary word
extern const OVStringResourceID kOrvaneSceneButtonNoSceneStr; // scene button text

// Reserved.
extern const OVStringResourceID kOrvaneReserved133Str;
extern const OVStringResourceID kOrvaneReserved134Str;
extern const OVStringResourceID kOrvaneReserved135Str;

extern const OVStringResourceID
    kOrvaneSpellingNoProblemLabelStr; // problem label when nothing is shown

// Reserved.
extern const OVStringResourceID kOrvaneReserved137Str;
extern const OVStringResourceID kOrvaneReserved138Str;

extern const OVStringResourceID kOrvaneSceneButtonSceneStr; // scene button text

// Reserved.
extern const OVStringResourceID kOrvaneReserved140Str;
extern const OVStringResourceID kOrvaneReserved141Str;

extern const OVStringResourceID kOrvaneScriptReportNameStr; // name of the script report's document

// Reserved.
extern const OVStringResourceID kOrvaneReserved143Str;
extern const OVStringResourceID kOrvaneReserved144Str;

extern const OVStringResourceID kOrvaneHTMLPageTextStr; // written by the HTML export

// Reserved.
extern const OVStringResourceID kOrvaneReserved146Str;

extern const OVStringResourceID
    kOrvaneImportButtonStr; // a button of the plain-text and RTF open questions
extern const OVStringResourceID
    kOrvaneCannotOpenDocumentStr; // a binary or XML document cannot be opened
extern const OVStringResourceID kOrvaneUnsupportedFileKindStr; // a document of file kind 8

// Reserved.
extern const OVStringResourceID kOrvaneReserved150Str;
extern const OVStringResourceID kOrvaneReserved151Str;
extern const OVStringResourceID kOrvaneReserved152Str;
extern const OVStringResourceID kOrvaneReserved153Str;
extern const OVStringResourceID kOrvaneReserved154Str;
extern const OVStringResourceID kOrvaneReserved155Str;
extern const OVStringResourceID kOrvaneReserved156Str;
extern const OVStringResourceID kOrvaneReserved157Str;
extern const OVStringResourceID kOrvaneReserved158Str;
extern const OVStringResourceID kOrvaneReserved159Str;
extern const OVStringResourceID kOrvaneReserved160Str;
extern const OVStringResourceID kOrvaneReserved161Str;
extern const OVStringResourceID kOrvaneReserved162Str;
extern const OVStringResourceID kOrvaneReserved163Str;
extern const OVStringResourceID kOrvaneReserved164Str;
extern const OVStringResourceID kOrvaneReserved165Str;
extern const OVStringResourceID kOrvaneReserved166Str;
extern const OVStringResourceID kOrvaneReserved167Str;
extern const OVStringResourceID kOrvaneReserved168Str;
extern const OVStringResourceID kOrvaneReserved169Str;
extern const OVStringResourceID kOrvaneReserved170Str;
extern const OVStringResourceID kOrvaneReserved171Str;
extern const OVStringResourceID kOrvaneReserved172Str;
extern const OVStringResourceID kOrvaneReserved173Str;
extern const OVStringResourceID kOrvaneReserved174Str;
extern const OVStringResourceID kOrvaneReserved175Str;
extern const OVStringResourceID kOrvaneReserved176Str;
extern const OVStringResourceID kOrvaneReserved177Str;
extern const OVStringResourceID kOrvaneReserved178Str;
extern const OVStringResourceID kOrvaneReserved179Str;
extern const OVStringResourceID kOrvaneReserved180Str;
extern const OVStringResourceID kOrvaneReserved181Str;
extern const OVStringResourceID kOrvaneReserved182Str;
extern const OVStringResourceID kOrvaneReserved183Str;
extern const OVStringResourceID kOrvaneReserved184Str;
extern const OVStringResourceID kOrvaneReserved185Str;

extern const OVStringResourceID kOrvaneHTMLSceneTextStr;    // written by the HTML export
extern const OVStringResourceID kOrvaneHTMLContentsTextStr; // written by the HTML export

// Reserved.
extern const OVStringResourceID kOrvaneReserved188Str;
extern const OVStringResourceID kOrvaneReserved189Str;
extern const OVStringResourceID kOrvaneReserved190Str;

extern const OVStringResourceID
    kOrvaneNothingForCharacterReportStr; // the character report finds nothing

// Character report.
extern const OVStringResourceID kOrvaneCharacterReportCaptionStr; // progress caption

// Reserved.
extern const OVStringResourceID kOrvaneReserved193Str;

extern const OVStringResourceID
    kOrvaneCharacterTitleSuffixStr; // start of the title suffix, before the quoted name
extern const OVStringResourceID kOrvaneCharacterSummaryHeadingStr; // summary heading
extern const OVStringResourceID
    kOrvaneCharacterPartnerStr; // between the name and its most frequent partner
extern const OVStringResourceID
    kOrvaneCharacterLongSpeechesStr; // after the name, before a tab and the long-speech pages
extern const OVStringResourceID kOrvaneCharacterScenesHeadingStr; // scenes heading

// Script-note report, script report, reformat, revisions.
extern const OVStringResourceID
    kOrvaneScriptNoteReportTitleSuffixStr; // after the script's name in the report's title
extern const OVStringResourceID
    kOrvaneScriptReportTitleSuffixStr; // after the script's name in the report's title
extern const OVStringResourceID
    kOrvaneReformatEndOfScriptStr; // Reformat went past the last paragraph
extern const OVStringResourceID
    kOrvaneRevisionsDialogMessageStr; // a message of the revisions dialog

// Reserved.
extern const OVStringResourceID kOrvaneReserved203Str;
extern const OVStringResourceID kOrvaneReserved204Str;
extern const OVStringResourceID kOrvaneReserved205Str;
extern const OVStringResourceID kOrvaneReserved206Str;
extern const OVStringResourceID kOrvaneReserved207Str;
extern const OVStringResourceID kOrvaneReserved208Str;

extern const OVStringResourceID
    kOrvaneCharacterSceneLineStr;                     // start of a scene's line, before its number
extern const OVStringResourceID kOrvaneExportTextStr; // a text of the export objects
extern const OVStringResourceID kOrvaneHTMLTitleTextStr;     // written by the HTML format
extern const OVStringResourceID kOrvaneHTMLTitlePageTextStr; // written by the HTML format

// Reserved.
extern const OVStringResourceID kOrvaneReserved213Str;
extern const OVStringResourceID kOrvaneReserved214Str;
extern const OVStringResourceID kOrvaneReserved215Str;
extern const OVStringResourceID kOrvaneReserved216Str;
extern const OVStringResourceID kOrvaneReserved217Str;
extern const OVStringResourceID kOrvaneReserved218Str;
extern const OVStringResourceID kOrvaneReserved219Str;
extern const OVStringResourceID kOrvaneReserved220Str;
extern const OVStringResourceID kOrvaneReserved221Str;

// Version-4 title page, import.
extern const OVStringResourceID
    kOrvaneOldTitleBoxTitleStr; // default title-page box of a version-4 script
extern const OVStringResourceID kOrvaneOldTitleBoxWrittenByStr; // default title-page box
extern const OVStringResourceID kOrvaneOldTitleBoxAuthorStr;    // default title-page box
extern const OVStringResourceID kOrvaneOldTitleBoxContactStr;   // default title-page box
extern const OVStringResourceID kOrvaneImportProgressStr;       // import message
extern const OVStringResourceID kOrvaneImportFailedStr;         // import message

// Reserved.
extern const OVStringResourceID kOrvaneReserved228Str;
extern const OVStringResourceID kOrvaneReserved229Str;
extern const OVStringResourceID kOrvaneReserved230Str;
extern const OVStringResourceID kOrvaneReserved231Str;
extern const OVStringResourceID kOrvaneReserved232Str;
extern const OVStringResourceID kOrvaneReserved233Str;
extern const OVStringResourceID kOrvaneReserved234Str;
extern const OVStringResourceID kOrvaneReserved235Str;

// Page ranges, script pane commands.
extern const OVStringResourceID kOrvanePageRangeFromStr;       // page-range text
extern const OVStringResourceID kOrvanePageRangeToStr;         // page-range text
extern const OVStringResourceID kOrvaneScriptPaneSceneTextStr; // a text of the script pane commands
extern const OVStringResourceID kOrvaneScriptPanePageTextStr;  // a text of the script pane commands

// Reserved.
extern const OVStringResourceID kOrvaneReserved240Str;

// Scene numbers and locked pages.
extern const OVStringResourceID
    kOrvaneEditSceneNumberTitleStr; // title of the scene-number input dialog
extern const OVStringResourceID
    kOrvaneDeleteSceneNumbersQuestionStr; // delete-scene-numbers question, first part
extern const OVStringResourceID
    kOrvaneDeleteSceneNumbersOfElementStr; // second part; the element's display name and " ?"
                                           // follow
extern const OVStringResourceID kOrvaneRenumberScenesQuestionStr; // renumber-scenes message
extern const OVStringResourceID
    kOrvaneRenumberScenesInformativeStr;               // renumber-scenes informative text
extern const OVStringResourceID kOrvaneLabelPromptStr; // prompt of the label input dialog
extern const OVStringResourceID kOrvaneLabelTitleStr;  // title of the label input dialog
extern const OVStringResourceID
    kOrvaneOmittedSceneHeadingStr; // heading inserted for an omitted scene
extern const OVStringResourceID kOrvaneTurnOnRevisionModeQuestionStr;    // lock-pages message
extern const OVStringResourceID kOrvaneTurnOnRevisionModeInformativeStr; // its informative text
extern const OVStringResourceID kOrvanePagesRelockedStr; // lock-pages message with OK

// Reserved.
extern const OVStringResourceID kOrvaneReserved252Str;

extern const OVStringResourceID
    kOrvaneLockedPageNumberTitleStr; // title of the locked-page-number input dialog

// Reserved.
extern const OVStringResourceID kOrvaneReserved254Str;
extern const OVStringResourceID kOrvaneReserved255Str;
extern const OVStringResourceID kOrvaneReserved256Str;
extern const OVStringResourceID kOrvaneReserved257Str;

// Script document.
extern const OVStringResourceID kOrvaneSecureDocumentOpenedStr; // a secured binary script is opened
extern const OVStringResourceID kOrvaneNoteKindQuestionNameStr; // the kind with marker "?" and id 2
extern const OVStringResourceID kOrvaneNoteKindIdeaNameStr;     // the kind with marker "*" and id 3
extern const OVStringResourceID kOrvaneRevisionSet1NameStr;     // revision set 1, the active one
extern const OVStringResourceID kOrvaneRevisionSet2NameStr;     // revision set 2
extern const OVStringResourceID kOrvaneRevisionSet3NameStr;     // revision set 3
extern const OVStringResourceID kOrvaneRevisionSet4NameStr;     // revision set 4

// Reserved.
extern const OVStringResourceID kOrvaneReserved265Str;

extern const OVStringResourceID
    kOrvaneOpenOmittedSceneChoiceStr; // choice for an omitted scene, after a fixed prefix
extern const OVStringResourceID
    kOrvaneUnomitSceneChoiceStr; // choice for an omitted scene, after a fixed prefix

// Reserved.
extern const OVStringResourceID kOrvaneReserved268Str;

extern const OVStringResourceID
    kOrvaneScriptNoteReportCaptionStr; // the script-note report's progress caption

// Reserved.
extern const OVStringResourceID kOrvaneReserved270Str;
extern const OVStringResourceID kOrvaneReserved271Str;
extern const OVStringResourceID kOrvaneReserved272Str;
extern const OVStringResourceID kOrvaneReserved273Str;
extern const OVStringResourceID kOrvaneReserved274Str;

// Spell-check dialog.
extern const OVStringResourceID
    kOrvaneSpellCheckSelectionDoneStr; // question at the end of a selection walk
extern const OVStringResourceID kOrvaneSpellCheckSelectionDoneInfoStr; // its informative text
extern const OVStringResourceID kOrvaneSpellCheckDoneStr;      // message at the end of the check
extern const OVStringResourceID kOrvaneSpellCheckEndOfTextStr; // question at the end of the text
extern const OVStringResourceID kOrvaneSpellCheckEndOfTextInfoStr; // its informative text
extern const OVStringResourceID
    kOrvaneOmittedSceneQuestionStr; // question offered for an omitted scene

// Statistics report.
extern const OVStringResourceID kOrvaneStatisticsReportCaptionStr; // progress caption
extern const OVStringResourceID kOrvaneStatisticsTitleSuffixStr;   // title suffix

// Reserved.
extern const OVStringResourceID kOrvaneReserved283Str;

extern const OVStringResourceID kOrvaneStatTotalsHeadingStr; // heading of the totals
extern const OVStringResourceID kOrvaneStatTotalWordsStr;    // before the grouped total of words
extern const OVStringResourceID
    kOrvaneStatTotalParagraphsStr; // before the grouped total of paragraphs
extern const OVStringResourceID kOrvaneStatElementsHeadingStr; // heading of the element table
extern const OVStringResourceID kOrvaneStatElementColumnStr; // column heading of the element names
extern const OVStringResourceID kOrvaneStatElementCountsColumnStr; // column headings of the counts
extern const OVStringResourceID kOrvaneStatCharactersHeadingStr;   // heading of the characters
extern const OVStringResourceID
    kOrvaneStatCharacterSpeechesStr; // format: speeches (%s), their percent, words (%s), their
                                     // percent
extern const OVStringResourceID kOrvaneStatPartnerStr;       // before the most frequent partner
extern const OVStringResourceID kOrvaneStatLongSpeechesStr;  // before the long-speech pages
extern const OVStringResourceID kOrvaneStatAppearancesStr;   // before the scene appearances
extern const OVStringResourceID kOrvaneStatScenesHeadingStr; // heading of the scenes
extern const OVStringResourceID kOrvaneStatSceneWordsStr; // between a scene's words and its percent
extern const OVStringResourceID
    kOrvaneStatSameLocationStr; // before the other scenes at the location
extern const OVStringResourceID kOrvaneStatProfanityHeadingStr;  // heading of the profanity
extern const OVStringResourceID kOrvaneStatProfanityNote1Str;    // profanity note, part 1
extern const OVStringResourceID kOrvaneStatProfanityNote2Str;    // profanity note, part 2
extern const OVStringResourceID kOrvaneStatProfanityNote3Str;    // profanity note, part 3
extern const OVStringResourceID kOrvaneStatProfanityPagesStr;    // before a word's pages
extern const OVStringResourceID kOrvaneStatProfanitySpeakersStr; // before a word's speakers

// Reserved.
extern const OVStringResourceID kOrvaneReserved304Str;
extern const OVStringResourceID kOrvaneReserved305Str;
extern const OVStringResourceID kOrvaneReserved306Str;
extern const OVStringResourceID kOrvaneReserved307Str;
extern const OVStringResourceID kOrvaneReserved308Str;
extern const OVStringResourceID kOrvaneReserved309Str;
extern const OVStringResourceID kOrvaneReserved310Str;
extern const OVStringResourceID kOrvaneReserved311Str;
extern const OVStringResourceID kOrvaneReserved312Str;
extern const OVStringResourceID kOrvaneReserved313Str;
extern const OVStringResourceID kOrvaneReserved314Str;
extern const OVStringResourceID kOrvaneReserved315Str;
extern const OVStringResourceID kOrvaneReserved316Str;
extern const OVStringResourceID kOrvaneReserved317Str;
extern const OVStringResourceID kOrvaneReserved318Str;
extern const OVStringResourceID kOrvaneReserved319Str;
extern const OVStringResourceID kOrvaneReserved320Str;
extern const OVStringResourceID kOrvaneReserved321Str;
extern const OVStringResourceID kOrvaneReserved322Str;
extern const OVStringResourceID kOrvaneReserved323Str;
extern const OVStringResourceID kOrvaneReserved324Str;
extern const OVStringResourceID kOrvaneReserved325Str;
extern const OVStringResourceID kOrvaneReserved326Str;
extern const OVStringResourceID kOrvaneReserved327Str;

// HTML, open questions, templates, reports.
extern const OVStringResourceID kOrvaneHTMLCharacterTextStr; // written by the HTML export

// Reserved.
extern const OVStringResourceID kOrvaneReserved329Str;
extern const OVStringResourceID kOrvaneReserved330Str;
extern const OVStringResourceID kOrvaneReserved331Str;
extern const OVStringResourceID kOrvaneReserved332Str;
extern const OVStringResourceID kOrvaneReserved333Str;

extern const OVStringResourceID kOrvaneOpenPlainTextQuestionStr; // question for a plain-text file
extern const OVStringResourceID
    kOrvaneOldFileKindMessageStr; // a spelling dictionary opened as a document

// Reserved.
extern const OVStringResourceID kOrvaneReserved336Str;
extern const OVStringResourceID kOrvaneReserved337Str;
extern const OVStringResourceID kOrvaneReserved338Str;
extern const OVStringResourceID kOrvaneReserved339Str;
extern const OVStringResourceID kOrvaneReserved340Str;
extern const OVStringResourceID kOrvaneReserved341Str;
extern const OVStringResourceID kOrvaneReserved342Str;
extern const OVStringResourceID kOrvaneReserved343Str;

extern const OVStringResourceID kOrvaneOpenRTFQuestionStr; // question for an RTF file
extern const OVStringResourceID kOrvaneNotRTFFileStr; // an RTF file that does not begin with "{"

// Reserved.
extern const OVStringResourceID kOrvaneReserved346Str;
extern const OVStringResourceID kOrvaneReserved347Str;
extern const OVStringResourceID kOrvaneReserved348Str;
extern const OVStringResourceID kOrvaneReserved349Str;
extern const OVStringResourceID kOrvaneReserved350Str;
extern const OVStringResourceID kOrvaneReserved351Str;
extern const OVStringResourceID kOrvaneReserved352Str;
extern const OVStringResourceID kOrvaneReserved353Str;
extern const OVStringResourceID kOrvaneReserved354Str;
extern const OVStringResourceID kOrvaneReserved355Str;
extern const OVStringResourceID kOrvaneReserved356Str;

extern const OVStringResourceID
    kOrvaneNewFromTemplateConfirmStr; // new-from-template confirmation; a blank and "OK" in quotes
                                      // follow

// Reserved.
extern const OVStringResourceID kOrvaneReserved358Str;
extern const OVStringResourceID kOrvaneReserved359Str;
extern const OVStringResourceID kOrvaneReserved360Str;
extern const OVStringResourceID kOrvaneReserved361Str;
extern const OVStringResourceID kOrvaneReserved362Str;
extern const OVStringResourceID kOrvaneReserved363Str;
extern const OVStringResourceID kOrvaneReserved364Str;
extern const OVStringResourceID kOrvaneReserved365Str;
extern const OVStringResourceID kOrvaneReserved366Str;
extern const OVStringResourceID kOrvaneReserved367Str;
extern const OVStringResourceID kOrvaneReserved368Str;
extern const OVStringResourceID kOrvaneReserved369Str;
extern const OVStringResourceID kOrvaneReserved370Str;
extern const OVStringResourceID kOrvaneReserved371Str;
extern const OVStringResourceID kOrvaneReserved372Str;
extern const OVStringResourceID kOrvaneReserved373Str;
extern const OVStringResourceID kOrvaneReserved374Str;

extern const OVStringResourceID
    kOrvaneScriptNoteReportNameStr; // name of the script-note report's document
extern const OVStringResourceID
    kOrvaneStatisticsReportNameStr; // name of the statistics report's document

// Reserved.
extern const OVStringResourceID kOrvaneReserved377Str;
extern const OVStringResourceID kOrvaneReserved378Str;
extern const OVStringResourceID kOrvaneReserved379Str;
extern const OVStringResourceID kOrvaneReserved380Str;
extern const OVStringResourceID kOrvaneReserved381Str;
extern const OVStringResourceID kOrvaneReserved382Str;
extern const OVStringResourceID kOrvaneReserved383Str;
extern const OVStringResourceID kOrvaneReserved384Str;

// Script-note window, Scribefill settings, assign voices, spelling.
extern const OVStringResourceID kOrvaneScriptNoteWindowTextStr;    // a window text
extern const OVStringResourceID kOrvaneNewScribefillEntryStr;      // name of a new list entry
extern const OVStringResourceID kOrvaneDeleteCharacterQuestionStr; // delete-character action
extern const OVStringResourceID kOrvaneNewCharacterNameStr;        // new-character action
extern const OVStringResourceID kOrvaneSpellingMisspelledLabelStr; // problem label: misspelling
extern const OVStringResourceID kOrvaneSpellingRepeatedLabelStr;   // problem label: repeated word
extern const OVStringResourceID
    kOrvaneSpellingUncapitalizedLabelStr; // problem label: capitalisation

// Reserved.
extern const OVStringResourceID kOrvaneReserved392Str;
extern const OVStringResourceID kOrvaneReserved393Str;
extern const OVStringResourceID kOrvaneReserved394Str;
extern const OVStringResourceID kOrvaneReserved395Str;
extern const OVStringResourceID kOrvaneReserved396Str;
extern const OVStringResourceID kOrvaneReserved397Str;
extern const OVStringResourceID kOrvaneReserved398Str;
extern const OVStringResourceID kOrvaneReserved399Str;
extern const OVStringResourceID kOrvaneReserved400Str;
extern const OVStringResourceID kOrvaneReserved401Str;
extern const OVStringResourceID kOrvaneReserved402Str;
extern const OVStringResourceID kOrvaneReserved403Str;
extern const OVStringResourceID kOrvaneReserved404Str;
extern const OVStringResourceID kOrvaneReserved405Str;
extern const OVStringResourceID kOrvaneReserved406Str;
extern const OVStringResourceID kOrvaneReserved407Str;
extern const OVStringResourceID kOrvaneReserved408Str;
extern const OVStringResourceID kOrvaneReserved409Str;
extern const OVStringResourceID kOrvaneReserved410Str;
extern const OVStringResourceID kOrvaneReserved411Str;
extern const OVStringResourceID kOrvaneReserved412Str;
extern const OVStringResourceID kOrvaneReserved413Str;
extern const OVStringResourceID kOrvaneReserved414Str;
extern const OVStringResourceID kOrvaneReserved415Str;
extern const OVStringResourceID kOrvaneReserved416Str;
extern const OVStringResourceID kOrvaneReserved417Str;
extern const OVStringResourceID kOrvaneReserved418Str;
extern const OVStringResourceID kOrvaneReserved419Str;
extern const OVStringResourceID kOrvaneReserved420Str;
extern const OVStringResourceID kOrvaneReserved421Str;
extern const OVStringResourceID kOrvaneReserved422Str;
extern const OVStringResourceID kOrvaneReserved423Str;
extern const OVStringResourceID kOrvaneReserved424Str;
extern const OVStringResourceID kOrvaneReserved425Str;
extern const OVStringResourceID kOrvaneReserved426Str;
extern const OVStringResourceID kOrvaneReserved427Str;
extern const OVStringResourceID kOrvaneReserved428Str;
extern const OVStringResourceID kOrvaneReserved429Str;
extern const OVStringResourceID kOrvaneReserved430Str;
extern const OVStringResourceID kOrvaneReserved431Str;
extern const OVStringResourceID kOrvaneReserved432Str;
extern const OVStringResourceID kOrvaneReserved433Str;
extern const OVStringResourceID kOrvaneReserved434Str;
extern const OVStringResourceID kOrvaneReserved435Str;
extern const OVStringResourceID kOrvaneReserved436Str;
extern const OVStringResourceID kOrvaneReserved437Str;
extern const OVStringResourceID kOrvaneReserved438Str;
extern const OVStringResourceID kOrvaneReserved439Str;
extern const OVStringResourceID kOrvaneReserved440Str;
extern const OVStringResourceID kOrvaneReserved441Str;
extern const OVStringResourceID kOrvaneReserved442Str;
extern const OVStringResourceID kOrvaneReserved443Str;
extern const OVStringResourceID kOrvaneReserved444Str;
extern const OVStringResourceID kOrvaneReserved445Str;
extern const OVStringResourceID kOrvaneReserved446Str;
extern const OVStringResourceID kOrvaneReserved447Str;
extern const OVStringResourceID kOrvaneReserved448Str;
extern const OVStringResourceID kOrvaneReserved449Str;
extern const OVStringResourceID kOrvaneReserved450Str;
extern const OVStringResourceID kOrvaneReserved451Str;
extern const OVStringResourceID kOrvaneReserved452Str;
extern const OVStringResourceID kOrvaneReserved453Str;
extern const OVStringResourceID kOrvaneReserved454Str;
extern const OVStringResourceID kOrvaneReserved455Str;
extern const OVStringResourceID kOrvaneReserved456Str;
extern const OVStringResourceID kOrvaneReserved457Str;
extern const OVStringResourceID kOrvaneReserved458Str;
extern const OVStringResourceID kOrvaneReserved459Str;
extern const OVStringResourceID kOrvaneReserved460Str;
extern const OVStringResourceID kOrvaneReserved461Str;
extern const OVStringResourceID kOrvaneReserved462Str;
extern const OVStringResourceID kOrvaneReserved463Str;
extern const OVStringResourceID kOrvaneReserved464Str;
extern const OVStringResourceID kOrvaneReserved465Str;
extern const OVStringResourceID kOrvaneReserved466Str;
extern const OVStringResourceID kOrvaneReserved467Str;
extern const OVStringResourceID kOrvaneReserved468Str;
extern const OVStringResourceID kOrvaneReserved469Str;
extern const OVStringResourceID kOrvaneReserved470Str;
extern const OVStringResourceID kOrvaneReserved471Str;
extern const OVStringResourceID kOrvaneReserved472Str;
extern const OVStringResourceID kOrvaneReserved473Str;
extern const OVStringResourceID kOrvaneReserved474Str;
extern const OVStringResourceID kOrvaneReserved475Str;
extern const OVStringResourceID kOrvaneReserved476Str;
extern const OVStringResourceID kOrvaneReserved477Str;
extern const OVStringResourceID kOrvaneReserved478Str;
extern const OVStringResourceID kOrvaneReserved479Str;
extern const OVStringResourceID kOrvaneReserved480Str;
extern const OVStringResourceID kOrvaneReserved481Str;
extern const OVStringResourceID kOrvaneReserved482Str;
extern const OVStringResourceID kOrvaneReserved483Str;
extern const OVStringResourceID kOrvaneReserved484Str;
extern const OVStringResourceID kOrvaneReserved485Str;
extern const OVStringResourceID kOrvaneReserved486Str;
extern const OVStringResourceID kOrvaneReserved487Str;

extern const OVStringResourceID
    kOrvaneCharacterReportNameStr; // start of the report's name, before the character

// Reserved.
extern const OVStringResourceID kOrvaneReserved489Str;
extern const OVStringResourceID kOrvaneReserved490Str;
extern const OVStringResourceID kOrvaneReserved491Str;
extern const OVStringResourceID kOrvaneReserved492Str;
extern const OVStringResourceID kOrvaneReserved493Str;
extern const OVStringResourceID kOrvaneReserved494Str;
extern const OVStringResourceID kOrvaneReserved495Str;
extern const OVStringResourceID kOrvaneReserved496Str;
extern const OVStringResourceID kOrvaneReserved497Str;
extern const OVStringResourceID kOrvaneReserved498Str;
extern const OVStringResourceID kOrvaneReserved499Str;
extern const OVStringResourceID kOrvaneReserved500Str;
extern const OVStringResourceID kOrvaneReserved501Str;
extern const OVStringResourceID kOrvaneReserved502Str;
extern const OVStringResourceID kOrvaneReserved503Str;
extern const OVStringResourceID kOrvaneReserved504Str;

// Format assistant: problems, their corrections and the walk's answers. The
// problems are told apart by their texts alone: 505, 507, 509, 511, 512, 514
// and 515 must differ from one another, also ignoring case, and 513 from
// 506, 508 and 510.
extern const OVStringResourceID kOrvaneFAInitialBlankStr;                // problem
extern const OVStringResourceID kOrvaneFAInitialBlankFixStr;             // correction
extern const OVStringResourceID kOrvaneFAEmptyParagraphStr;              // problem
extern const OVStringResourceID kOrvaneFAEmptyParagraphFixStr;           // correction
extern const OVStringResourceID kOrvaneFACharacterWithoutDialogueStr;    // problem
extern const OVStringResourceID kOrvaneFACharacterWithoutDialogueFixStr; // correction
extern const OVStringResourceID kOrvaneFASameCharacterTwiceStr;          // problem
extern const OVStringResourceID kOrvaneFADialogueWithoutCharacterStr;    // problem
extern const OVStringResourceID kOrvaneFANoCorrectionStr;  // correction of 511 and 512: none
extern const OVStringResourceID kOrvaneFAWalkCameBackStr;  // the walk found no problem
extern const OVStringResourceID kOrvaneFANoProblemHereStr; // the paragraph passed

// Reserved.
extern const OVStringResourceID kOrvaneReserved516Str;
extern const OVStringResourceID kOrvaneReserved517Str;

extern const OVStringResourceID kOrvaneFAPreScanProgressStr; // progress of the scan before printing

// Script compare, Scribefill, collaboration.
extern const OVStringResourceID kOrvaneCompareButtonStr; // open-panel button
extern const OVStringResourceID
    kOrvaneCompareChooseStartStr; // open-panel message, before the document's title in quotes
extern const OVStringResourceID kOrvaneCompareChooseEndStr;  // open-panel message, after the title
extern const OVStringResourceID kOrvaneComparePanelTitleStr; // open-panel title

// Reserved.
extern const OVStringResourceID kOrvaneReserved523Str;

extern const OVStringResourceID kOrvaneScribefillDefaultEntry1Str; // default Scribefill list entry
extern const OVStringResourceID
    kOrvaneCollaborationQuestionStr; // live-collaboration message with OK and Cancel

// The eight scene colours a new script receives, in this order.
extern const OVStringResourceID kOrvaneSceneColorNoneStr;   // colour index 0
extern const OVStringResourceID kOrvaneSceneColorRedStr;    // colour index 1
extern const OVStringResourceID kOrvaneSceneColorOrangeStr; // colour index 2
extern const OVStringResourceID kOrvaneSceneColorYellowStr; // colour index 3
extern const OVStringResourceID kOrvaneSceneColorGreenStr;  // colour index 4
extern const OVStringResourceID kOrvaneSceneColorBlueStr;   // colour index 5
extern const OVStringResourceID kOrvaneSceneColorPurpleStr; // colour index 6
extern const OVStringResourceID kOrvaneSceneColorGreyStr;   // colour index 7

// Undo names of the script's own undo objects.
extern const OVStringResourceID kOrvaneSceneTitleUndoStr;    // scene title
extern const OVStringResourceID kOrvaneSceneSummaryUndoStr;  // scene summary
extern const OVStringResourceID kOrvaneSceneColorUndoStr;    // scene colour
extern const OVStringResourceID kOrvaneSceneCastListUndoStr; // scene cast list

// Index-card pane context menu.
extern const OVStringResourceID kOrvaneCardMenuSummaryCardsStr; // context-menu text

// Reserved.
extern const OVStringResourceID kOrvaneReserved539Str;

extern const OVStringResourceID kOrvaneCardMenuNewSceneStr;    // context-menu text
extern const OVStringResourceID kOrvaneCardMenuScriptCardsStr; // context-menu text

// Reserved.
extern const OVStringResourceID kOrvaneReserved542Str;
extern const OVStringResourceID kOrvaneReserved543Str;

// Undo names of the script's own undo objects.
extern const OVStringResourceID kOrvaneOmitSceneUndoStr;           // omit scene
extern const OVStringResourceID kOrvaneScriptNoteEditUndoStr;      // script-note edit
extern const OVStringResourceID kOrvaneScriptNoteNameUndoStr;      // name
extern const OVStringResourceID kOrvaneScriptNoteColorUndoStr;     // colour
extern const OVStringResourceID kOrvaneScriptNoteDeleteUndoStr;    // delete
extern const OVStringResourceID kOrvaneArcBeatUndoStr;             // arc beat
extern const OVStringResourceID kOrvaneScriptNoteTypeUndoStr;      // type
extern const OVStringResourceID kOrvaneScriptNoteInsertUndoStr;    // insert
extern const OVStringResourceID kOrvaneScribefillDefaultEntry2Str; // default Scribefill list entry
extern const OVStringResourceID kOrvaneScriptNoteAnchorUndoStr;    // anchor
