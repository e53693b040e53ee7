/*
 * Pins each listed "Core" identifier to a literal index. The index selects an entry in the text
 * file by position, so a constant inserted or removed in the middle would silently pair later
 * identifiers with the wrong texts; here it fails instead.
 */
#include "OVCoreStrings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(OVCoreStringsTest, IndexesFollowTheDeclarationOrder)
{
    struct Case
    {
        // A reference is enough, as the identifiers outlive the test.
        const OVStringResourceID& mID;
        int mIndex;
    };
    // Numbers inside names are not a guide to the index: kCoreUndoKind17Str is 26 and
    // kCoreUndoKind25Str is 37. The table is not continuous; it jumps from 41 to 47, for example,
    // and the later rows pin the used entries together with reserved neighbours. The last row ties
    // the final identifier to kCoreStringCount, so adding an entry at the end means changing both.
    const Case cases[] = {
        {kCoreReserved0Str, 0},
        {kCoreBoldStyleStr, 1},
        {kCoreItalicStyleStr, 2},
        {kCoreUnderlineStyleStr, 3},
        {kCoreDoubleUnderlineStyleStr, 4},
        {kCoreWordUnderlineStyleStr, 5},
        {kCoreDottedUnderlineStyleStr, 6},
        {kCoreStrikeoutStyleStr, 7},
        {kCoreAllCapsStyleStr, 8},
        {kCoreAllLowerStyleStr, 9},
        {kCoreSmallCapsStyleStr, 10},
        {kCoreSuperscriptStyleStr, 11},
        {kCoreSubscriptStyleStr, 12},
        {kCoreUndoNothingStr, 13},
        {kCoreRedoNothingStr, 14},
        {kCoreUndoStr, 15},
        {kCoreRedoStr, 16},
        {kCoreTypingUndoStr, 17},
        {kCoreChangeTextUndoStr, 18},
        {kCoreDeleteWordUndoStr, 19},
        {kCorePasteUndoStr, 20},
        {kCoreFontUndoStr, 21},
        {kCoreSizeUndoStr, 22},
        {kCoreStyleUndoStr, 23},
        {kCoreColorUndoStr, 24},
        {kCoreAlignmentUndoStr, 25},
        {kCoreUndoKind17Str, 26},
        {kCoreLineSpacingUndoStr, 27},
        {kCoreSpaceBeforeUndoStr, 28},
        {kCoreLeadingUndoStr, 29},
        {kCoreCutUndoStr, 30},
        {kCoreClearUndoStr, 31},
        {kCoreDragAndDropUndoStr, 32},
        {kCorePageBreakUndoStr, 33},
        {kCoreReplaceUndoStr, 34},
        {kCoreUndoKind23Str, 35},
        {kCoreUndoKind24Str, 36},
        {kCoreUndoKind25Str, 37},
        {kCoreReadingProgressStr, 38},
        {kCoreWritingProgressStr, 39},
        {kCoreAutosaveBackupNameStr, 40},
        {kCoreReserved41Str, 41},
        {kCoreReserved47Str, 47},
        {kCoreGoToPageNotFoundStr, 48},
        {kCoreAbbreviationsStr, 49},
        {kCoreReserved50Str, 50},
        {kCoreSpaceBeforeTitleStr, 51},
        {kCoreSpaceBeforePromptStr, 52},
        {kCoreReserved53Str, 53},
        {kCoreReserved77Str, 77},
        {kCoreFontSampleTextStr, 78},
        {kCoreReserved79Str, 79},
        {kCoreReserved90Str, 90},
        {kCoreColonInFileNameStr, 91},
        {kCoreReserved92Str, 92},
        {kCoreReserved93Str, 93},
        {kCoreRegisterScriptURLStr, 94},
        {kCoreReserved95Str, 95},
        {kCoreReserved109Str, kCoreStringCount - 1},
    };
    // The table name is checked too, since a right index in another table would find another text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mIndex);
        EXPECT_EQ(c.mID.table, "Core");
        EXPECT_EQ(c.mID.index, c.mIndex);
    }
}

} // namespace
