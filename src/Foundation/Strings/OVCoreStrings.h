#pragma once

#include "OVStringResourceID.h"

// The identifiers of the "Core" texts, ("Core", 0) to ("Core", 109). Each one's
// index is its place in the declaration order in OVCoreStrings.cpp, so an
// identifier is never removed or moved: the reserved ones hold their places.
// The texts are the entries of the resource list "Core" (Core.txt).

inline constexpr int kCoreStringCount = 110;

// Reserved.
extern const OVStringResourceID kCoreReserved0Str;

// Style names, used when a font specification is described in words; the
// style bit of each is in its comment.
extern const OVStringResourceID kCoreBoldStyleStr;            // bit 0x1
extern const OVStringResourceID kCoreItalicStyleStr;          // bit 0x2
extern const OVStringResourceID kCoreUnderlineStyleStr;       // bit 0x4
extern const OVStringResourceID kCoreDoubleUnderlineStyleStr; // bit 0x80
extern const OVStringResourceID kCoreWordUnderlineStyleStr;   // bit 0x100
extern const OVStringResourceID kCoreDottedUnderlineStyleStr; // bit 0x200
extern const OVStringResourceID kCoreStrikeoutStyleStr;       // bit 0x800
extern const OVStringResourceID kCoreAllCapsStyleStr;         // bit 0x8000
extern const OVStringResourceID kCoreAllLowerStyleStr;        // bit 0x10000
extern const OVStringResourceID kCoreSmallCapsStyleStr;       // bit 0x20000
extern const OVStringResourceID kCoreSuperscriptStyleStr;     // bit 0x1000
extern const OVStringResourceID kCoreSubscriptStyleStr;       // bit 0x2000

// Undo and Redo menu titles.
extern const OVStringResourceID kCoreUndoNothingStr; // Undo menu title with nothing to undo
extern const OVStringResourceID kCoreRedoNothingStr; // Redo menu title with nothing to redo
extern const OVStringResourceID kCoreUndoStr;        // first word of the Undo menu title
extern const OVStringResourceID kCoreRedoStr;        // first word of the Redo menu title

// Names of undo actions; the comment gives the undo kind that selects each.
extern const OVStringResourceID kCoreTypingUndoStr;      // undo kinds 1, 2 and 3
extern const OVStringResourceID kCoreChangeTextUndoStr;  // undo kind 16
extern const OVStringResourceID kCoreDeleteWordUndoStr;  // undo kind 11
extern const OVStringResourceID kCorePasteUndoStr;       // undo kind 4
extern const OVStringResourceID kCoreFontUndoStr;        // undo kind 5
extern const OVStringResourceID kCoreSizeUndoStr;        // undo kind 6
extern const OVStringResourceID kCoreStyleUndoStr;       // undo kind 7
extern const OVStringResourceID kCoreColorUndoStr;       // undo kind 15
extern const OVStringResourceID kCoreAlignmentUndoStr;   // undo kind 8
extern const OVStringResourceID kCoreUndoKind17Str;      // undo kind 17
extern const OVStringResourceID kCoreLineSpacingUndoStr; // undo kind 9
extern const OVStringResourceID kCoreSpaceBeforeUndoStr; // undo kind 22
extern const OVStringResourceID kCoreLeadingUndoStr;     // undo kind 10
extern const OVStringResourceID kCoreCutUndoStr;         // undo kind 13
extern const OVStringResourceID kCoreClearUndoStr;       // undo kind 12
extern const OVStringResourceID kCoreDragAndDropUndoStr; // undo kind 14
extern const OVStringResourceID kCorePageBreakUndoStr;   // undo kind 19
extern const OVStringResourceID kCoreReplaceUndoStr;     // undo kind 18
extern const OVStringResourceID kCoreUndoKind23Str;      // undo kind 23
extern const OVStringResourceID kCoreUndoKind24Str;      // undo kind 24
extern const OVStringResourceID kCoreUndoKind25Str;      // undo kind 25

// Progress captions of the streams and the autosave backup name.
extern const OVStringResourceID kCoreReadingProgressStr; // caption while a stream is read
extern const OVStringResourceID kCoreWritingProgressStr; // caption while a stream is written
extern const OVStringResourceID
    kCoreAutosaveBackupNameStr; // printf format, one %s for the document's file name

// Reserved.
extern const OVStringResourceID kCoreReserved41Str;
extern const OVStringResourceID kCoreReserved42Str;
extern const OVStringResourceID kCoreReserved43Str;
extern const OVStringResourceID kCoreReserved44Str;
extern const OVStringResourceID kCoreReserved45Str;
extern const OVStringResourceID kCoreReserved46Str;
extern const OVStringResourceID kCoreReserved47Str;

extern const OVStringResourceID kCoreGoToPageNotFoundStr; // Go To found no page of that number
extern const OVStringResourceID kCoreAbbreviationsStr;    // words that do not end a sentence, each
                                                          // followed by two separator characters

// Reserved.
extern const OVStringResourceID kCoreReserved50Str;

// The dialog that asks for a paragraph's space before (0 to 30 lines).
extern const OVStringResourceID kCoreSpaceBeforeTitleStr;  // title of the space-before dialog
extern const OVStringResourceID kCoreSpaceBeforePromptStr; // prompt of the space-before dialog

// Reserved.
extern const OVStringResourceID kCoreReserved53Str;
extern const OVStringResourceID kCoreReserved54Str;
extern const OVStringResourceID kCoreReserved55Str;
extern const OVStringResourceID kCoreReserved56Str;
extern const OVStringResourceID kCoreReserved57Str;
extern const OVStringResourceID kCoreReserved58Str;
extern const OVStringResourceID kCoreReserved59Str;
extern const OVStringResourceID kCoreReserved60Str;
extern const OVStringResourceID kCoreReserved61Str;
extern const OVStringResourceID kCoreReserved62Str;
extern const OVStringResourceID kCoreReserved63Str;
extern const OVStringResourceID kCoreReserved64Str;
extern const OVStringResourceID kCoreReserved65Str;
extern const OVStringResourceID kCoreReserved66Str;
extern const OVStringResourceID kCoreReserved67Str;
extern const OVStringResourceID kCoreReserved68Str;
extern const OVStringResourceID kCoreReserved69Str;
extern const OVStringResourceID kCoreReserved70Str;
extern const OVStringResourceID kCoreReserved71Str;
extern const OVStringResourceID kCoreReserved72Str;
extern const OVStringResourceID kCoreReserved73Str;
extern const OVStringResourceID kCoreReserved74Str;
extern const OVStringResourceID kCoreReserved75Str;
extern const OVStringResourceID kCoreReserved76Str;
extern const OVStringResourceID kCoreReserved77Str;

extern const OVStringResourceID kCoreFontSampleTextStr; // sample text of the font dialog

// Reserved.
extern const OVStringResourceID kCoreReserved79Str;
extern const OVStringResourceID kCoreReserved80Str;
extern const OVStringResourceID kCoreReserved81Str;
extern const OVStringResourceID kCoreReserved82Str;
extern const OVStringResourceID kCoreReserved83Str;
extern const OVStringResourceID kCoreReserved84Str;
extern const OVStringResourceID kCoreReserved85Str;
extern const OVStringResourceID kCoreReserved86Str;
extern const OVStringResourceID kCoreReserved87Str;
extern const OVStringResourceID kCoreReserved88Str;
extern const OVStringResourceID kCoreReserved89Str;
extern const OVStringResourceID kCoreReserved90Str;

extern const OVStringResourceID
    kCoreColonInFileNameStr; // a file name typed in a save panel holds a colon

// Reserved.
extern const OVStringResourceID kCoreReserved92Str;
extern const OVStringResourceID kCoreReserved93Str;

extern const OVStringResourceID
    kCoreRegisterScriptURLStr; // web address of the register-script command

// Reserved.
extern const OVStringResourceID kCoreReserved95Str;
extern const OVStringResourceID kCoreReserved96Str;
extern const OVStringResourceID kCoreReserved97Str;
extern const OVStringResourceID kCoreReserved98Str;
extern const OVStringResourceID kCoreReserved99Str;
extern const OVStringResourceID kCoreReserved100Str;
extern const OVStringResourceID kCoreReserved101Str;
extern const OVStringResourceID kCoreReserved102Str;
extern const OVStringResourceID kCoreReserved103Str;
extern const OVStringResourceID kCoreReserved104Str;
extern const OVStringResourceID kCoreReserved105Str;
extern const OVStringResourceID kCoreReserved106Str;
extern const OVStringResourceID kCoreReserved107Str;
extern const OVStringResourceID kCoreReserved108Str;
extern const OVStringResourceID kCoreReserved109Str;
