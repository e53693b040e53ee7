/*
 * Tests OVCompareDocument directly on scripts in memory, without windows or files. Each test
 * builds two scripts and an empty result, gives them to the engine, calls Compare and reads the
 * result's text as coloured runs. Other checks cover the formats, element list and settings
 * carried over, the progress captions in order, and the state of the source scripts after a full
 * or a cancelled run. The progress dialog is a recording fake, made when the engine is
 * constructed.
 */
#include "CompareTestSupport.h"
#include "OVAdditionalStrings.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVEmbeddedRef.h"
#include "OVMoreContinued.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVStringResourceMgr.h"
#include "OVTextPosition.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsSupersetOf;

class CompareDocumentTest : public CompareTest
{
protected:
    // The runs of the result of comparing the first paragraphs with the
    // second.
    std::string Compared(const std::vector<std::string>& first,
                         const std::vector<std::string>& second)
    {
        // The engine receives plain pointers into these three documents. They are declared before
        // it and so are destroyed after it.
        std::unique_ptr<OVSPDocument> a = Script(first);
        std::unique_ptr<OVSPDocument> b = Script(second);
        std::unique_ptr<OVSPDocument> result = ScriptXMLTest::NewScript();
        OVCompareDocument engine(a->GetScript(), b->GetScript(), result->GetSPText());
        EXPECT_TRUE(engine.Compare());
        return Runs(*result->GetSPText());
    }

    static std::string Caption(const OVStringResourceID& id)
    {
        // The form in which the fake dialog logs a change of its text.
        return "SetText " + GetResourceString(id);
    }
};

TEST_F(CompareDocumentTest, ColoursEachPieceBySide)
{
    struct Case
    {
        const char* mName;
        std::vector<std::string> mFirst;
        std::vector<std::string> mSecond;
        // Written in the notation of Runs, so a return shows as a bar.
        std::string mRuns;
    };
    // Paragraphs are matched first, and a gap with text on both sides is then matched by words. A
    // word includes its trailing blank, and a return counts as a word: big dog, return, x against
    // big dog now, return, y share only the first word and the return. So dog is struck, dog now
    // is added, and the return between them stays black. Where a script's last words are struck
    // and added text follows, the struck part gains a return, as in d before y.
    const Case cases[] = {
        {"identical",
         {"INT. HALL - DAY", "Rain falls."},
         {"INT. HALL - DAY", "Rain falls."},
         "K{INT. HALL - DAY|Rain falls.}"},
        {"one changed paragraph, compared word by word",
         {"One.", "the cat sat down", "Three."},
         {"One.", "the dog lay down", "Three."},
         "K{One.|the }R~{cat sat }B{dog lay }K{down|Three.}"},
        {"removed words before the added ones in each gap",
         {"a b c d"},
         {"a x c y"},
         "K{a }R~{b }B{x }K{c }R~{d|}B{y}"},
        {"a paragraph only in the second", {"a", "c"}, {"a", "b", "c"}, "K{a|}B{b|}K{c}"},
        {"a paragraph only in the first", {"a", "b", "c"}, {"a", "c"}, "K{a|}R~{b|}K{c}"},
        {"swapped", {"a", "b"}, {"b", "a"}, "R~{a|}K{b|}B{a}"},
        {"a word with its blank is not the word at the end",
         {"big dog", "x"},
         {"big dog now", "y"},
         "K{big }R~{dog}B{dog now}K{|}R~{x|}B{y}"},
        {"letter case counts", {"Rain"}, {"rain"}, "R~{Rain|}B{rain}"},
    };
    for (const Case& each : cases)
        EXPECT_EQ(Compared(each.mFirst, each.mSecond), each.mRuns) << each.mName;
}

TEST_F(CompareDocumentTest, KeepsBoldOnDeletedTextAndClearsTheCustomStyle)
{
    std::unique_ptr<OVSPDocument> a = Script({"Keep", "Gone"});
    std::unique_ptr<OVSPDocument> b = Script({"Keep"});
    OVSPText& first = *a->GetSPText();
    // Keep takes 0 to 3, its return 4 and Gone 5 to 8, so this makes only Gone bold, while the
    // next call sets the custom style on all nine characters.
    first.SetFontDesc(OVFontDesc::MakeAddStyles(kBoldStyle), OVRangeSpec(5, 9), false, false);
    first.SetFontDesc(OVFontDesc::MakeCustomStyle(3), OVRangeSpec(0, 9), false, false);
    std::unique_ptr<OVSPDocument> result = ScriptXMLTest::NewScript();
    OVCompareDocument engine(a->GetScript(), b->GetScript(), result->GetSPText());
    ASSERT_TRUE(engine.Compare());

    OVSPText& text = *result->GetSPText();
    EXPECT_EQ(Runs(text), "K{Keep|}R~{Gone}");
    const OVFontDesc gone = text.GetFontDesc(OVRangeSpec(5, 9));
    // Masked to the two styles in question, so other style bits cannot affect the check.
    EXPECT_EQ(gone.GetStyle() & (kBoldStyle | OVCompareDocument::kStrikeoutStyle),
              kBoldStyle | OVCompareDocument::kStrikeoutStyle);
    // Read over the whole document, so black and red text must both have lost custom style 3.
    const OVFontDesc whole = text.GetFontDesc(kDocumentRangeSpec);
    EXPECT_TRUE(whole.IsCustomStyleValid());
    EXPECT_EQ(whole.GetCustomStyle(), 0);
    EXPECT_TRUE(text.IsCompareResult());
    EXPECT_FALSE(text.IsLocked());
    // The first script keeps its own formats.
    EXPECT_EQ(first.GetFontDesc(OVRangeSpec(0, 4)).GetCustomStyle(), 3);
}

TEST_F(CompareDocumentTest, TakesTheFirstScriptsElementsAndSettings)
{
    std::unique_ptr<OVSPDocument> a = Script({"a"});
    std::unique_ptr<OVSPDocument> b = Script({"a"});
    OVElementList& secondElements = b->GetScript()->GetElementList();
    // A copy of an existing element under a new name, so the second script has an element that the
    // first lacks.
    OVElement lyrics = secondElements.GetElements().front();
    lyrics.SetName("Lyrics");
    secondElements.GetElements().push_back(lyrics);
    OVElement action = secondElements.GetElements().front();
    // In lower case, and expected to reach the result as an element of its own.
    action.SetName("action");
    secondElements.GetElements().push_back(action);
    // Set after both copies were made, so it touches only the element whose name both scripts
    // share. The result must not pick it up.
    secondElements.GetElements().front().SetShortcut("9");
    // This is a copy, so the change takes effect only through SetMoreContinued below.
    OVMoreContinued more = a->GetScript()->GetMoreContinued();
    more.SetDialogueBottom("(MORE TO COME)");
    a->GetScript()->SetMoreContinued(more);

    std::unique_ptr<OVSPDocument> result = ScriptXMLTest::NewScript();
    OVCompareDocument engine(a->GetScript(), b->GetScript(), result->GetSPText());
    ASSERT_TRUE(engine.Compare());

    std::vector<std::string> names;
    for (const OVElement& element : result->GetScript()->GetElementList().GetElements())
        names.push_back(element.GetName());
    std::vector<std::string> expected;
    for (const OVElement& element : a->GetScript()->GetElementList().GetElements())
        expected.push_back(element.GetName());
    // The second script's additions follow the first script's whole list, in the order they were
    // added.
    expected.push_back("Lyrics");
    expected.push_back("action");
    EXPECT_EQ(names, expected);
    // A name both lists hold comes from the first script.
    EXPECT_EQ(result->GetScript()->GetElementList().GetElements().front().GetShortcut(),
              a->GetScript()->GetElementList().GetElements().front().GetShortcut());
    EXPECT_EQ(result->GetSPText()->GetMoreContinued()->GetDialogueBottom(), "(MORE TO COME)");
}

TEST_F(CompareDocumentTest, CaptionsFollowThePasses)
{
    const std::string opened = Caption(kAdditionalCompareProgressCaptionStr);
    const std::string paragraphs = Caption(kAdditionalCompareParagraphsCaptionStr);
    const std::string marking = Caption(kAdditionalCompareMarkingCaptionStr);

    // The common b leaves a before it on one side and a after it on the other. Neither gap has
    // text on both sides, so no word pass runs and the captions stop at the paragraphs.
    Compared({"a", "b"}, {"b", "a"});
    EXPECT_THAT(mDialogs.Factory().mRequests,
                ElementsAre("CreateStartedProgressDialog " +
                            GetResourceString(kAdditionalCompareProgressCaptionStr) + " " +
                            GetResourceString(kAdditionalCompareProgressTextStr)));
    EXPECT_THAT(mDialogs.mLog.mCalls, ElementsAre("SetRange 0..0", opened, paragraphs));
    // Compared has returned by now and its engine is gone, and the dialog must have gone with it,
    // exactly once.
    EXPECT_EQ(mDialogs.mLog.mDestroyed, 1);

    // No common paragraph, no common word: the whole scripts word by word.
    mDialogs.mLog.mCalls.clear();
    EXPECT_EQ(Compared({"red"}, {"blue"}), "R~{red|}B{blue}");
    EXPECT_THAT(mDialogs.mLog.mCalls,
                ElementsAre("SetRange 0..0", opened, paragraphs, "SetText ", marking));

    // A word pass with common words: a caption for each side of each gap.
    mDialogs.mLog.mCalls.clear();
    // The common paragraph x leaves a b against a c. Their one common word has a gap before and
    // after it, and two sides for each gap make four marking captions, even though the first gap
    // is empty.
    Compared({"x", "a b"}, {"x", "a c"});
    EXPECT_THAT(mDialogs.mLog.mCalls, ElementsAre("SetRange 0..0", opened, paragraphs, "SetText ",
                                                  marking, marking, marking, marking));
}

TEST_F(CompareDocumentTest, BothScriptsEndAsTheyWere)
{
    std::unique_ptr<OVSPDocument> a = Script({"BOB", "Hello.", "ANN", "Hi.", "They leave."});
    OVScript& script = *a->GetScript();
    script.SetElementType(OVElement::kCharacterType, OVRangeSpec(0, 0), true);
    script.SetElementType(OVElement::kDialogueType, OVRangeSpec(4, 4), true);
    script.SetElementType(OVElement::kCharacterType, OVRangeSpec(11, 11), true);
    script.SetElementType(OVElement::kDialogueType, OVRangeSpec(15, 15), true);
    OVSPText& first = *a->GetSPText();
    ASSERT_GE(first.InsertDualDialogue(OVTextPosition(0)), 0);
    std::unique_ptr<OVSPDocument> b = Script({"They leave.", "New."});
    // Dumped after the dual dialogue went in, so the comparison has to leave it in place, not
    // merely keep the words.
    const std::string firstBefore = Dump(*a);
    const std::string secondBefore = Dump(*b);

    std::unique_ptr<OVSPDocument> result = ScriptXMLTest::NewScript();
    OVCompareDocument engine(a->GetScript(), b->GetScript(), result->GetSPText());
    ASSERT_TRUE(engine.Compare());

    EXPECT_EQ(Dump(*a), firstBefore);
    EXPECT_EQ(Dump(*b), secondBefore);
    // The joined speeches are still one embedded object at the start of the first script.
    EXPECT_EQ(first.GetEmbeddedRefAt(0).GetType(), OVEmbeddedRef::kDualDialogue);
    // The speeches were compared as paragraphs.
    EXPECT_EQ(Runs(*result->GetSPText()), "R~{BOB|Hello.|ANN|Hi.|}K{They leave.|}B{New.}");
}

TEST_F(CompareDocumentTest, ACancelLeavesTheResultUnlockedAndTheScriptsAsTheyWere)
{
    std::unique_ptr<OVSPDocument> a = Script({"a", "b"});
    std::unique_ptr<OVSPDocument> b = Script({"b", "a"});
    std::unique_ptr<OVSPDocument> result = ScriptXMLTest::NewScript();
    const std::string firstBefore = Dump(*a);
    OVCompareDocument engine(a->GetScript(), b->GetScript(), result->GetSPText());
    // The dialog exists as soon as the engine is constructed, so the cancel can be set before
    // Compare starts.
    ASSERT_NE(mDialogs.Factory().mLastDialog, nullptr);
    mDialogs.Factory().mLastDialog->mCancelled = true;
    EXPECT_FALSE(engine.Compare());
    // Compare returned false, and this tells a cancel from a failure for lack of memory.
    EXPECT_FALSE(engine.RanOutOfMemory());
    EXPECT_FALSE(result->GetSPText()->IsLocked());
    EXPECT_EQ(Dump(*a), firstBefore);
}

} // namespace
