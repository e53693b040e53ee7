/*
 * Checks the texts stored in the resources folder against the identifiers that the code reads them
 * by. The fixture points the bundle path at the folder, installs the platform and builds one
 * resource manager, through which the tests fetch their texts. Two tests walk a whole list beside
 * a table of used indices: a used index must hold real text, a reserved one "-", and the entry
 * past the end must come back empty. The others pin single texts and indices, or require that
 * texts which must be told apart differ. Taking a reserved index into use means changing its table
 * and the expected total together.
 */
#include "OMCBundle.h"
#include "OMCorePlatform.h"
#include "OVAdditionalStrings.h"
#include "OVOrvaneStrings.h"
#include "OVStringResourceMgr.h"
#include "OVStringUtilities.h"

#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <locale.h>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The "Orvane" and "Additional Strings" lists as the program ships them,
// read through a resource manager over the source tree's resources folder.

namespace {

// The indices that features read; every other index is reserved.
std::set<int> Indices(const std::vector<std::pair<int, int>>& ranges)
{
    // A set drops repeats, so ranges that overlap by mistake give a smaller size than the totals
    // of 224 and 60 that the list tests expect.
    std::set<int> indices;
    for (const auto& [first, last] : ranges) {
        // Both ends belong to the range: {2, 4} gives 2, 3 and 4, and {16, 16} gives just 16. A
        // range with its ends swapped adds nothing.
        for (int i = first; i <= last; ++i)
            indices.insert(i);
    }
    return indices;
}

const std::set<int>& UsedOrvaneIndices()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The last range ends at 553, one below the list's count of 554.
    static const std::set<int> used = Indices({
        {2, 4},     {6, 12},    {16, 16},   {18, 30},   {44, 48},   {68, 69},   {78, 78},
        {81, 82},   {84, 128},  {131, 132}, {136, 136}, {139, 139}, {142, 142}, {145, 145},
        {147, 149}, {186, 187}, {191, 192}, {194, 202}, {209, 212}, {222, 227}, {236, 239},
        {241, 251}, {253, 253}, {258, 264}, {266, 267}, {269, 269}, {275, 282}, {284, 303},
        {328, 328}, {334, 335}, {344, 345}, {357, 357}, {375, 376}, {385, 391}, {488, 488},
        {505, 515}, {518, 522}, {524, 538}, {540, 541}, {544, 553},
    });
    return used;
}

const std::set<int>& UsedAdditionalIndices()
{
    // Gaps are reserved entries: 19 to 21 lie between the first two ranges, so those three texts
    // must be "-". The last index, 443, is also the last entry of the list.
    static const std::set<int> used = Indices({
        {1, 18},
        {22, 28},
        {33, 38},
        {115, 123},
        {141, 141},
        {144, 150},
        {214, 214},
        {216, 216},
        {367, 367},
        {400, 400},
        {420, 420},
        {427, 429},
        {431, 432},
        {439, 439},
        {443, 443},
    });
    return used;
}

class OVShippedScriptStringsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The path and the platform are set before the manager exists, so whatever it looks up
        // through them is already in place.
        OMCBundle::SetMainBundlePath(ORVANE_SHIPPED_RESOURCES_DIR);
        OMCorePlatform::Install();
        mManager = std::make_unique<OVStringResourceMgr>();
    }
    void TearDown() override
    {
        // Teardown runs in the reverse order of the set-up: the manager goes while the platform it
        // was built under is still installed.
        mManager.reset();
        OMCorePlatform::Remove();
        OMCBundle::SetMainBundlePath(std::string());
    }

    std::string Text(const OVStringResourceID& id) const { return mManager->GetString(id); }

    // Walks the indices 0 to count - 1, then asks for the one after them. The table decides which
    // check applies, so new text at an index the table lacks fails just as a placeholder at a used
    // index does.
    void ExpectEveryIndexFilled(const std::string& list, int count, const std::set<int>& used) const
    {
        for (int index = 0; index < count; ++index) {
            // Failures inside the loop look alike, so the trace adds the list and the index, for
            // example "Orvane 17".
            SCOPED_TRACE(list + " " + std::to_string(index));
            const std::string text = Text({list, index});
            EXPECT_FALSE(text.empty());
            if (used.count(index) != 0)
                EXPECT_NE(text, "-");
            else
                EXPECT_EQ(text, "-");
        }
        // One entry too many would mean a line crept in and moved the rest.
        EXPECT_EQ(Text({list, count}), "") << list;
    }

    std::unique_ptr<OVStringResourceMgr> mManager;
};

TEST_F(OVShippedScriptStringsTest, EveryOrvaneIndexHasATextAndNoMore)
{
    ExpectEveryIndexFilled("Orvane", kOrvaneStringCount, UsedOrvaneIndices());
    // The walk takes its length from the constant, so a constant and a list that shrank together
    // would still pass it. The literal numbers catch that.
    EXPECT_EQ(kOrvaneStringCount, 554);
    EXPECT_EQ(UsedOrvaneIndices().size(), 224u);
}

TEST_F(OVShippedScriptStringsTest, EveryAdditionalIndexHasATextAndNoMore)
{
    ExpectEveryIndexFilled("Additional Strings", kAdditionalStringCount, UsedAdditionalIndices());
    EXPECT_EQ(kAdditionalStringCount, 444);
    EXPECT_EQ(UsedAdditionalIndices().size(), 60u);
}

TEST_F(OVShippedScriptStringsTest, ElementNamesAndTagsAreTheStoredOnes)
{
    // The pairs refer to the identifiers and do not copy them, which works because the identifiers
    // outlive the test.
    const std::pair<const OVStringResourceID&, const char*> cases[] = {
        {kAdditionalGeneralElementNameStr, "General"},
        {kAdditionalSceneHeadingElementNameStr, "Scene Heading"},
        {kAdditionalActionElementNameStr, "Action"},
        {kAdditionalCharacterElementNameStr, "Character"},
        {kAdditionalParentheticalElementNameStr, "Parenthetical"},
        {kAdditionalDialogueElementNameStr, "Dialogue"},
        {kAdditionalTransitionElementNameStr, "Transition"},
        {kAdditionalSceneHeadingTagStr, "SCENE HEADING"},
        {kAdditionalActionTagStr, "ACTION"},
        {kAdditionalCharacterTagStr, "CHARACTER"},
        {kAdditionalParentheticalTagStr, "PARENTHETICAL"},
        {kAdditionalDialogueTagStr, "DIALOGUE"},
        {kAdditionalTransitionTagStr, "TRANSITION"},
    };
    for (const auto& [id, text] : cases) {
        SCOPED_TRACE(id.index);
        EXPECT_EQ(Text(id), text);
    }
    // These two are the ends of the block: names run from 22 to 28, tags from 33 to 38, with four
    // reserved entries between them.
    EXPECT_EQ(kAdditionalGeneralElementNameStr.index, 22);
    EXPECT_EQ(kAdditionalTransitionTagStr.index, 38);
}

TEST_F(OVShippedScriptStringsTest, TheLocaleIsTheProgramsLanguage)
{
    // Start-up sets every category from it; files keep numbers in "C".
    const std::string name = Text(kAdditionalLocaleNameStr);
    EXPECT_EQ(name, "en_US.UTF-8");
    // The new locale is not made current, so the other tests keep theirs. The call returns null
    // when the machine lacks this locale, which makes the test depend on the installed locales as
    // well as on the stored text.
    locale_t locale = newlocale(LC_ALL_MASK, name.c_str(), nullptr);
    EXPECT_NE(locale, nullptr) << "the C library does not know " << name;
    if (locale != nullptr)
        freelocale(locale);
}

TEST_F(OVShippedScriptStringsTest, SceneColoursUndoNamesAndTheOmittedHeading)
{
    const std::pair<const OVStringResourceID&, const char*> colours[] = {
        {kOrvaneSceneColorNoneStr, "None"},     {kOrvaneSceneColorRedStr, "Red"},
        {kOrvaneSceneColorOrangeStr, "Orange"}, {kOrvaneSceneColorYellowStr, "Yellow"},
        {kOrvaneSceneColorGreenStr, "Green"},   {kOrvaneSceneColorBlueStr, "Blue"},
        {kOrvaneSceneColorPurpleStr, "Purple"}, {kOrvaneSceneColorGreyStr, "Grey"},
    };
    // The colours must sit side by side in this order, from "None" at 526 to "Grey" at 533.
    int index = 526;
    for (const auto& [id, text] : colours) {
        SCOPED_TRACE(text);
        // The macro evaluates its arguments once, so the counter moves by one for each colour even
        // when the comparison fails.
        EXPECT_EQ(id.index, index++);
        EXPECT_EQ(Text(id), text);
    }

    // The undo names of script edits, by kind, must tell the edits apart.
    const OVStringResourceID undoNames[] = {
        kOrvaneRevertParagraphUndoStr, kOrvaneChangeElementUndoStr, kOrvaneRevisionUndoStr,
        kOrvaneSceneNumbersUndoStr,    kOrvaneClearScenesUndoStr,   kOrvaneNewSceneUndoStr,
        kOrvaneMoveScenesUndoStr,      kOrvaneDualDialogueUndoStr,  kOrvaneCutScenesUndoStr,
        kOrvanePasteScenesUndoStr,
    };
    // Runs parallel to the array of names above, so an entry added to one needs its partner at the
    // same place in the other. The numbers jump from 30 to 47 for the cut and paste names.
    const std::vector<int> undoIndices = {23, 24, 25, 26, 27, 28, 29, 30, 47, 48};
    std::set<std::string> seen;
    for (std::size_t i = 0; i < std::size(undoNames); ++i) {
        SCOPED_TRACE(undoIndices[i]);
        EXPECT_EQ(undoNames[i].index, undoIndices[i]);
        seen.insert(Text(undoNames[i]));
    }
    // Two equal names would collapse into one set entry and leave nine instead of ten.
    EXPECT_EQ(seen.size(), std::size(undoNames));
    EXPECT_EQ(Text(kOrvaneClearScenesUndoStr), "Clear Scenes");
    EXPECT_EQ(Text(kOrvaneDualDialogueUndoStr), "Dual Dialogue");

    EXPECT_EQ(kOrvaneOmittedSceneHeadingStr.index, 248);
    EXPECT_EQ(Text(kOrvaneOmittedSceneHeadingStr), "OMITTED");
}

// The Format Assistant tells its problems apart by their texts alone, the
// window ignoring case: a shared text would report one problem as another.
TEST_F(OVShippedScriptStringsTest, FormatAssistantProblemsCannotBeConfused)
{
    const std::pair<OVStringResourceID, int> distinct[] = {
        {kOrvaneFAInitialBlankStr, 505},
        {kOrvaneFAEmptyParagraphStr, 507},
        {kOrvaneFACharacterWithoutDialogueStr, 509},
        {kOrvaneFASameCharacterTwiceStr, 511},
        {kOrvaneFADialogueWithoutCharacterStr, 512},
        {kOrvaneFAWalkCameBackStr, 514},
        {kOrvaneFANoProblemHereStr, 515},
    };
    std::set<std::string> lowered;
    for (const auto& [id, index] : distinct) {
        EXPECT_EQ(id.index, index);
        EXPECT_FALSE(Text(id).empty()) << index;
        std::string text = Text(id);
        // The cast to unsigned char matters for bytes above 127: where char is signed they would
        // reach tolower as negative values, for which it is not defined.
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        lowered.insert(text);
    }
    // Seven problems must leave seven lowered texts; two that differ in case alone would leave
    // six.
    EXPECT_EQ(lowered.size(), std::size(distinct));

    // A correction equal to "none" would disable its Fix button.
    EXPECT_EQ(kOrvaneFANoCorrectionStr.index, 513);
    for (const OVStringResourceID& fix :
         {kOrvaneFAInitialBlankFixStr, kOrvaneFAEmptyParagraphFixStr,
          kOrvaneFACharacterWithoutDialogueFixStr}) {
        EXPECT_FALSE(Text(fix).empty()) << fix.index;
        EXPECT_FALSE(EqualsNoCase(Text(kOrvaneFANoCorrectionStr), Text(fix))) << fix.index;
    }
    EXPECT_FALSE(Text(kOrvaneFAPreScanProgressStr).empty());
    EXPECT_FALSE(Text(kOrvaneReformatEndOfScriptStr).empty());
}

TEST_F(OVShippedScriptStringsTest, DefaultNoteKindsAndRevisionSetsHaveDistinctNames)
{
    const OVStringResourceID kinds[] = {kOrvaneNoteKindGeneralNameStr,
                                        kOrvaneNoteKindQuestionNameStr, kOrvaneNoteKindIdeaNameStr};
    const OVStringResourceID sets[] = {kOrvaneRevisionSet1NameStr, kOrvaneRevisionSet2NameStr,
                                       kOrvaneRevisionSet3NameStr, kOrvaneRevisionSet4NameStr};
    // The first kind lies far from the other two, so the kinds cannot be reached by counting up
    // from it. The revision sets do follow directly on the third kind.
    EXPECT_EQ(kinds[0].index, 84);
    EXPECT_EQ(kinds[1].index, 259);
    EXPECT_EQ(kinds[2].index, 260);
    EXPECT_EQ(sets[0].index, 261);
    EXPECT_EQ(sets[3].index, 264);
    std::set<std::string> kindNames;
    for (const OVStringResourceID& id : kinds)
        kindNames.insert(Text(id));
    EXPECT_EQ(kindNames.size(), 3u);
    std::set<std::string> setNames;
    for (const OVStringResourceID& id : sets)
        setNames.insert(Text(id));
    EXPECT_EQ(setNames.size(), 4u);
}

TEST_F(OVShippedScriptStringsTest, DeleteSceneNumbersQuestionReadsAsOneSentence)
{
    // The two parts are joined, then a blank, the element's name and " ?".
    const std::string question = Text(kOrvaneDeleteSceneNumbersQuestionStr) +
                                 Text(kOrvaneDeleteSceneNumbersOfElementStr) + " " +
                                 Text(kAdditionalSceneHeadingElementNameStr) + " ?";
    // The code adds a blank only before the element's name and before the question mark, so the
    // blank where the two stored parts meet has to be in one of them.
    EXPECT_EQ(question,
              "Delete the scene numbers of all paragraphs of the element Scene Heading ?");
}

TEST_F(OVShippedScriptStringsTest, ThePrintFontIsTheShippedScreenplayFont)
{
    EXPECT_EQ(Text(kAdditionalPrintFontNameStr), "Courier Orvane");
}

} // namespace
