/*
 * Pins the identifiers of the "Additional Strings" list to their numbers without reading any
 * resource. A text is found by table name and index, so an index that slips by one silently
 * fetches its neighbour: 25 instead of 24 would show the character element's name where the action
 * element's belongs. The table of cases is written out by hand to give the numbers a second,
 * independent source.
 */
#include "OVAdditionalStrings.h"

#include <gtest/gtest.h>

namespace {

TEST(OVAdditionalStringsTest, IndexesFollowTheDeclarationOrder)
{
    // The identifier is held by reference, so the check looks at the very object that the rest of
    // the program uses.
    struct Case
    {
        const OVStringResourceID& mID;
        int mIndex;
    };
    // Every identifier with a role, the first and the last.
    const Case cases[] = {
        {kAdditionalReserved0Str, 0},
        {kAdditionalActor1NameStr, 1},
        {kAdditionalActor2NameStr, 2},
        {kAdditionalActor3NameStr, 3},
        {kAdditionalActor4NameStr, 4},
        {kAdditionalActor5NameStr, 5},
        {kAdditionalActor6NameStr, 6},
        {kAdditionalActor7NameStr, 7},
        {kAdditionalActor8NameStr, 8},
        {kAdditionalActor9NameStr, 9},
        {kAdditionalActor10NameStr, 10},
        {kAdditionalVoice1TextStr, 11},
        {kAdditionalVoice2TextStr, 12},
        {kAdditionalVoice3TextStr, 13},
        {kAdditionalVoice4TextStr, 14},
        {kAdditionalVoice5TextStr, 15},
        {kAdditionalVoice6TextStr, 16},
        {kAdditionalVoice7TextStr, 17},
        {kAdditionalVoice8TextStr, 18},
        {kAdditionalGeneralElementNameStr, 22},
        {kAdditionalSceneHeadingElementNameStr, 23},
        {kAdditionalActionElementNameStr, 24},
        {kAdditionalCharacterElementNameStr, 25},
        {kAdditionalParentheticalElementNameStr, 26},
        {kAdditionalDialogueElementNameStr, 27},
        {kAdditionalTransitionElementNameStr, 28},
        {kAdditionalSceneHeadingTagStr, 33},
        {kAdditionalActionTagStr, 34},
        {kAdditionalCharacterTagStr, 35},
        {kAdditionalParentheticalTagStr, 36},
        {kAdditionalDialogueTagStr, 37},
        {kAdditionalTransitionTagStr, 38},
        {kAdditionalStatusNoHintStr, 115},
        {kAdditionalStatusTabLabelStr, 116},
        {kAdditionalStatusReturnLabelStr, 117},
        {kAdditionalStatusNewElementStr, 118},
        {kAdditionalScribefillIntrosListStr, 119},
        {kAdditionalScribefillLocationsListStr, 120},
        {kAdditionalScribefillTimesListStr, 121},
        {kAdditionalScribefillCharactersListStr, 122},
        {kAdditionalScribefillExtensionsListStr, 123},
        {kAdditionalScribefillDefaultExtensionStr, 141},
        {kAdditionalStatSameLocationPageStr, 144},
        {kAdditionalCharacterSpeechesSummaryStr, 145},
        {kAdditionalCharacterNonSpeakingSummaryStr, 146},
        {kAdditionalCharacterNonSpeakingNoteStr, 147},
        {kAdditionalStatAppearancesStr, 148},
        {kAdditionalStatAppearanceStr, 149},
        {kAdditionalStatProfanityUsesStr, 150},
        {kAdditionalPrintPreviewTextStr, 214},
        {kAdditionalPageIndicatorTextStr, 216},
        {kAdditionalCompareCannotOpenStr, 367},
        {kAdditionalNoneMenuItemStr, 400},
        {kAdditionalLocaleNameStr, 420},
        {kAdditionalCompareProgressTextStr, 427},
        {kAdditionalCompareOutOfMemoryStr, 428},
        {kAdditionalCompareParagraphsCaptionStr, 429},
        {kAdditionalCompareMarkingCaptionStr, 431},
        {kAdditionalCompareProgressCaptionStr, 432},
        {kAdditionalPrintFontNameStr, 439},
        {kAdditionalOtherSizePromptStr, 443},
        {kAdditionalOtherSizePromptStr, kAdditionalStringCount - 1},
    };
    // The last identifier appears in two cases, once with 443 and once with the count minus one.
    // Together they tie the count to 444: an entry appended to the list without a new last case
    // here fails the second one. The reserved entry at 0 anchors the other end.
    for (const Case& c : cases) {
        // The trace prints the expected index, which leads to the failing row, since the
        // comparisons themselves name just the loop variable.
        SCOPED_TRACE(c.mIndex);
        EXPECT_EQ(c.mID.table, "Additional Strings");
        EXPECT_EQ(c.mID.index, c.mIndex);
    }
}

} // namespace
