/*
 * Builds the identifiers of the "Core" texts, each a pair of that list name and an index. One
 * file-local counter feeds every definition, so the indexes come from the order in which the
 * definitions run, and C++ runs the initializers of namespace-scope variables within one source
 * file from top to bottom. The header's extern declarations give these constants external linkage;
 * a const at namespace scope would otherwise be private to this file. Between source files the
 * order of such initialization is not fixed, so an initializer elsewhere should not count on these
 * values being ready.
 */
#include "OVCoreStrings.h"

namespace {

// Numbers the identifiers in the order they are defined below.
int sNextCoreIndex = 0;

// Hands out the next free index and moves the counter on, so it must run exactly once per
// identifier. One extra call anywhere, even with its result dropped, would shift every later
// identifier to its neighbour's text. The counter starts from a constant, so it is already 0
// before the first of these calls.
OVStringResourceID NextCoreID()
{
    // The post-increment passes on the old value: the first call gives ("Core", 0) and leaves 1
    // for the next.
    return OVStringResourceID("Core", sNextCoreIndex++);
}

} // namespace

// Keep this order: each identifier's index is its place in it.
const OVStringResourceID kCoreReserved0Str = NextCoreID();
// The style names take 1 to 12, and their order is not that of the style bits: small caps, bit
// 0x20000, has index 10, while superscript, bit 0x1000, has 11. An index therefore cannot be
// computed from a bit.
const OVStringResourceID kCoreBoldStyleStr = NextCoreID();
const OVStringResourceID kCoreItalicStyleStr = NextCoreID();
const OVStringResourceID kCoreUnderlineStyleStr = NextCoreID();
const OVStringResourceID kCoreDoubleUnderlineStyleStr = NextCoreID();
const OVStringResourceID kCoreWordUnderlineStyleStr = NextCoreID();
const OVStringResourceID kCoreDottedUnderlineStyleStr = NextCoreID();
const OVStringResourceID kCoreStrikeoutStyleStr = NextCoreID();
const OVStringResourceID kCoreAllCapsStyleStr = NextCoreID();
const OVStringResourceID kCoreAllLowerStyleStr = NextCoreID();
const OVStringResourceID kCoreSmallCapsStyleStr = NextCoreID();
const OVStringResourceID kCoreSuperscriptStyleStr = NextCoreID();
const OVStringResourceID kCoreSubscriptStyleStr = NextCoreID();
// The complete titles for an empty undo or redo come first, at 13 and 14; the leading words used
// with an action name follow at 15 and 16.
const OVStringResourceID kCoreUndoNothingStr = NextCoreID();
const OVStringResourceID kCoreRedoNothingStr = NextCoreID();
const OVStringResourceID kCoreUndoStr = NextCoreID();
const OVStringResourceID kCoreRedoStr = NextCoreID();
// The action names start at 17 and do not follow the undo kinds: paste is kind 4 but has index 20.
// Choosing a name from a kind needs an explicit mapping, not an offset.
const OVStringResourceID kCoreTypingUndoStr = NextCoreID();
const OVStringResourceID kCoreChangeTextUndoStr = NextCoreID();
const OVStringResourceID kCoreDeleteWordUndoStr = NextCoreID();
const OVStringResourceID kCorePasteUndoStr = NextCoreID();
const OVStringResourceID kCoreFontUndoStr = NextCoreID();
const OVStringResourceID kCoreSizeUndoStr = NextCoreID();
const OVStringResourceID kCoreStyleUndoStr = NextCoreID();
const OVStringResourceID kCoreColorUndoStr = NextCoreID();
const OVStringResourceID kCoreAlignmentUndoStr = NextCoreID();
// The number in this name is the undo kind; the index is 26.
const OVStringResourceID kCoreUndoKind17Str = NextCoreID();
const OVStringResourceID kCoreLineSpacingUndoStr = NextCoreID();
const OVStringResourceID kCoreSpaceBeforeUndoStr = NextCoreID();
const OVStringResourceID kCoreLeadingUndoStr = NextCoreID();
const OVStringResourceID kCoreCutUndoStr = NextCoreID();
const OVStringResourceID kCoreClearUndoStr = NextCoreID();
const OVStringResourceID kCoreDragAndDropUndoStr = NextCoreID();
const OVStringResourceID kCorePageBreakUndoStr = NextCoreID();
const OVStringResourceID kCoreReplaceUndoStr = NextCoreID();
// Here too the names carry undo kinds: 23, 24 and 25 stand at indexes 35, 36 and 37.
const OVStringResourceID kCoreUndoKind23Str = NextCoreID();
const OVStringResourceID kCoreUndoKind24Str = NextCoreID();
const OVStringResourceID kCoreUndoKind25Str = NextCoreID();
const OVStringResourceID kCoreReadingProgressStr = NextCoreID();
const OVStringResourceID kCoreWritingProgressStr = NextCoreID();
const OVStringResourceID kCoreAutosaveBackupNameStr = NextCoreID();
// In the reserved names the number is the index itself, which makes them checkpoints: the autosave
// name before this one has 40, so this must get 41. An identifier inserted or lost above would
// break that match.
const OVStringResourceID kCoreReserved41Str = NextCoreID();
const OVStringResourceID kCoreReserved42Str = NextCoreID();
const OVStringResourceID kCoreReserved43Str = NextCoreID();
const OVStringResourceID kCoreReserved44Str = NextCoreID();
const OVStringResourceID kCoreReserved45Str = NextCoreID();
const OVStringResourceID kCoreReserved46Str = NextCoreID();
const OVStringResourceID kCoreReserved47Str = NextCoreID();
const OVStringResourceID kCoreGoToPageNotFoundStr = NextCoreID();
const OVStringResourceID kCoreAbbreviationsStr = NextCoreID();
const OVStringResourceID kCoreReserved50Str = NextCoreID();
const OVStringResourceID kCoreSpaceBeforeTitleStr = NextCoreID();
const OVStringResourceID kCoreSpaceBeforePromptStr = NextCoreID();
const OVStringResourceID kCoreReserved53Str = NextCoreID();
const OVStringResourceID kCoreReserved54Str = NextCoreID();
const OVStringResourceID kCoreReserved55Str = NextCoreID();
const OVStringResourceID kCoreReserved56Str = NextCoreID();
const OVStringResourceID kCoreReserved57Str = NextCoreID();
const OVStringResourceID kCoreReserved58Str = NextCoreID();
const OVStringResourceID kCoreReserved59Str = NextCoreID();
const OVStringResourceID kCoreReserved60Str = NextCoreID();
const OVStringResourceID kCoreReserved61Str = NextCoreID();
const OVStringResourceID kCoreReserved62Str = NextCoreID();
const OVStringResourceID kCoreReserved63Str = NextCoreID();
const OVStringResourceID kCoreReserved64Str = NextCoreID();
const OVStringResourceID kCoreReserved65Str = NextCoreID();
const OVStringResourceID kCoreReserved66Str = NextCoreID();
const OVStringResourceID kCoreReserved67Str = NextCoreID();
const OVStringResourceID kCoreReserved68Str = NextCoreID();
const OVStringResourceID kCoreReserved69Str = NextCoreID();
const OVStringResourceID kCoreReserved70Str = NextCoreID();
const OVStringResourceID kCoreReserved71Str = NextCoreID();
const OVStringResourceID kCoreReserved72Str = NextCoreID();
const OVStringResourceID kCoreReserved73Str = NextCoreID();
const OVStringResourceID kCoreReserved74Str = NextCoreID();
const OVStringResourceID kCoreReserved75Str = NextCoreID();
const OVStringResourceID kCoreReserved76Str = NextCoreID();
const OVStringResourceID kCoreReserved77Str = NextCoreID();
// Takes 78, the gap between reserved 77 and 79.
const OVStringResourceID kCoreFontSampleTextStr = NextCoreID();
const OVStringResourceID kCoreReserved79Str = NextCoreID();
const OVStringResourceID kCoreReserved80Str = NextCoreID();
const OVStringResourceID kCoreReserved81Str = NextCoreID();
const OVStringResourceID kCoreReserved82Str = NextCoreID();
const OVStringResourceID kCoreReserved83Str = NextCoreID();
const OVStringResourceID kCoreReserved84Str = NextCoreID();
const OVStringResourceID kCoreReserved85Str = NextCoreID();
const OVStringResourceID kCoreReserved86Str = NextCoreID();
const OVStringResourceID kCoreReserved87Str = NextCoreID();
const OVStringResourceID kCoreReserved88Str = NextCoreID();
const OVStringResourceID kCoreReserved89Str = NextCoreID();
const OVStringResourceID kCoreReserved90Str = NextCoreID();
// Takes 91, between reserved 90 and 92.
const OVStringResourceID kCoreColonInFileNameStr = NextCoreID();
const OVStringResourceID kCoreReserved92Str = NextCoreID();
const OVStringResourceID kCoreReserved93Str = NextCoreID();
// Takes 94, between reserved 93 and 95.
const OVStringResourceID kCoreRegisterScriptURLStr = NextCoreID();
const OVStringResourceID kCoreReserved95Str = NextCoreID();
const OVStringResourceID kCoreReserved96Str = NextCoreID();
const OVStringResourceID kCoreReserved97Str = NextCoreID();
const OVStringResourceID kCoreReserved98Str = NextCoreID();
const OVStringResourceID kCoreReserved99Str = NextCoreID();
const OVStringResourceID kCoreReserved100Str = NextCoreID();
const OVStringResourceID kCoreReserved101Str = NextCoreID();
const OVStringResourceID kCoreReserved102Str = NextCoreID();
const OVStringResourceID kCoreReserved103Str = NextCoreID();
const OVStringResourceID kCoreReserved104Str = NextCoreID();
const OVStringResourceID kCoreReserved105Str = NextCoreID();
const OVStringResourceID kCoreReserved106Str = NextCoreID();
const OVStringResourceID kCoreReserved107Str = NextCoreID();
const OVStringResourceID kCoreReserved108Str = NextCoreID();
// The last index is 109, which leaves the counter at 110, equal to kCoreStringCount. A new
// identifier belongs after this one, and that constant has to be raised by hand along with it.
const OVStringResourceID kCoreReserved109Str = NextCoreID();
