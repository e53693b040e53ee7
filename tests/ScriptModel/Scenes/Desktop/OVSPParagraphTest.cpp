/*
 * Exercises walking a script paragraph by paragraph, through plain text and through the two
 * columns of a dual dialogue block. A walk starts from a script and an offset or from a scene,
 * stays within that one scene, and ends on an iterator equal to a default-constructed one. The
 * fixture turns the steps into records that tests compare as whole lists, so order, text, range
 * and owner are checked together. Offsets in the expected values count the return after a
 * paragraph, so changing a sample text shifts the numbers behind it.
 */
#include "OVSPParagraph.h"

#include "DualDialogueTestSupport.h"
#include "OVFontSpec.h"
#include "OVSPDualDialogueParagraph.h"
#include "OVSPParagraphIterator.h"
#include "OVScene.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

namespace {

// What a walk saw of one paragraph.
struct Visit
{
    // 1 for a paragraph of the script's text, 2 for one inside a dual dialogue column.
    int mKind;
    int mType;
    std::string mText;
    // Counted in the text that holds the paragraph, so in a column the ranges start again from 0.
    OVGenericRange<int> mRange;
    // A place in the script's text. For a column paragraph it is the block's offset; for the first
    // visit it is the offset the walk began at, even in the middle of a paragraph.
    int mOffset;
    bool mInScriptText;

    // Compares all members, which lets one EXPECT_EQ match a whole walk. A member added to the
    // struct joins the comparison by itself, but has to be added to the printed form by hand.
    bool operator==(const Visit&) const = default;
};

// GoogleTest uses this to print the visits when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Visit& v)
{
    return out << "{kind " << v.mKind << ", type " << v.mType << ", \"" << v.mText << "\", ["
               << v.mRange.mStart << ", " << v.mRange.mEnd << "), at " << v.mOffset
               << (v.mInScriptText ? ", script" : ", column") << "}";
}

class OVSPParagraphTest : public DualDialogueTest
{
protected:
    OVSPParagraphTest()
    {
        // Headings shown upper-case, typed in lower case: a paragraph's text
        // is the typed one.
        mScript.GetElementList()
            .FindByType(OVElement::kSceneHeadingType)
            ->GetFontSpec()
            .SetStyle(kAllCapsStyle);
        mScript.ApplyElementStyles(true);
    }

    // Two scenes: [0, 27) and [27, 49).
    void SetTwoScenes()
    {
        // With returns counted, the paragraphs start at 0, 17, 23, 27, 37 and 43.
        SetParagraphs(mScript, {{OVElement::kSceneHeadingType, "int. house - day"},
                                {kAction, "Rain."},
                                {kCharacter, "BOB"},
                                {OVElement::kSceneHeadingType, "ext. yard"},
                                {kAction, "Wind."},
                                {kAction, "Dark."}});
    }

    // Every paragraph from the iterator to the end iterator; a walk that
    // does not end is cut off after 50 steps.
    std::vector<Visit> Walk(OVSPParagraphIterator it)
    {
        std::vector<Visit> visits;
        // The default-constructed iterator is the end marker; a walk that has run out compares
        // equal to it.
        for (; it != OVSPParagraphIterator() && visits.size() < 50; ++it)
            visits.push_back({it->GetKind(), it->GetTypeCode(), it->GetText(), it->GetRange(),
                              it->GetOffset(), it->GetSPText() == &mText});
        return visits;
    }

    std::vector<Visit> WalkFrom(int offset)
    {
        return Walk(OVSPParagraphIterator(&mScript, offset));
    }
};

// ---- Plain paragraphs ----

TEST_F(OVSPParagraphTest, AWalkVisitsEachParagraphOnceAndStopsAtTheSceneEnd)
{
    SetTwoScenes();
    // Confirms that the capitals are in force: the shown text is upper-case, while the visits
    // below hold the typed lower-case text.
    ASSERT_EQ(mText.GetText(OVRangeSpec(0, 16), true, false), "INT. HOUSE - DAY");
    const std::vector<Visit> first{
        {1, OVElement::kSceneHeadingType, "int. house - day", {0, 17}, 0, true},
        {1, kAction, "Rain.", {17, 23}, 17, true},
        {1, kCharacter, "BOB", {23, 27}, 23, true},
    };
    EXPECT_EQ(WalkFrom(0), first);
    // Started inside a scene, the walk still ends at that scene's end.
    EXPECT_EQ(WalkFrom(19), std::vector<Visit>({{1, kAction, "Rain.", {17, 23}, 19, true},
                                                {1, kCharacter, "BOB", {23, 27}, 23, true}}));

    // The last scene ends with the text.
    const std::vector<Visit> last{
        {1, OVElement::kSceneHeadingType, "ext. yard", {27, 37}, 27, true},
        {1, kAction, "Wind.", {37, 43}, 37, true},
        {1, kAction, "Dark.", {43, 49}, 43, true},
    };
    ASSERT_EQ(mText.GetTextLength(), 49);
    EXPECT_EQ(WalkFrom(27), last);
}

TEST_F(OVSPParagraphTest, TextBeforeTheFirstHeadingIsAWalkOfItsOwn)
{
    // "FADE IN" has no heading above it, yet the heading after it ends the walk just as it would
    // end a scene.
    SetParagraphs(
        mScript,
        {{kAction, "FADE IN"}, {OVElement::kSceneHeadingType, "int. hall"}, {kAction, "Quiet."}});
    const std::vector<Visit> visits = WalkFrom(0);
    ASSERT_EQ(visits.size(), 1u);
    EXPECT_EQ(visits[0].mText, "FADE IN");
}

TEST_F(OVSPParagraphTest, TheLastParagraphWithoutAReturnEndsTheWalk)
{
    SetParagraphs(mScript, {{OVElement::kSceneHeadingType, "int. hall"}, {kAction, "Quiet."}});
    // "int. hall" and its return take [0, 10) and "Quiet." takes [10, 16), so the character at 16
    // is the closing return.
    mText.RemoveText(OVRangeSpec(16, 17));
    ASSERT_EQ(Text(mText), "int. hall\rQuiet.");
    const std::vector<Visit> visits = WalkFrom(0);
    ASSERT_EQ(visits.size(), 2u);
    EXPECT_EQ(visits[1].mText, "Quiet.");
    EXPECT_EQ(visits[1].mRange, OVGenericRange<int>(10, 16));
}

TEST_F(OVSPParagraphTest, AParagraphGivesACopyOfItsElement)
{
    SetTwoScenes();
    // Offset 18 is inside "Rain.", [17, 23); a paragraph need not be made from its first
    // character.
    OVSPParagraph paragraph(18, &mText);
    OVElement element = paragraph.GetElement();
    EXPECT_EQ(element.GetName(), mScript.GetElementList().FindByType(kAction)->GetName());
    // Renaming the returned element must not reach the script's list, which is looked up again
    // below.
    element.SetName("Changed");
    EXPECT_NE(mScript.GetElementList().FindByType(kAction)->GetName(), "Changed");
}

TEST_F(OVSPParagraphTest, TheEndMarkerAnswersNothingAndStaysAtTheEnd)
{
    OVSPParagraph end;
    EXPECT_TRUE(end.IsAtEnd());
    // The start is above the end, so no offset falls inside this range.
    EXPECT_EQ(end.GetRange(), OVGenericRange<int>(INT_MAX, 0));
    EXPECT_EQ(end.GetText(), "");
    EXPECT_EQ(end.GetTypeCode(), gEmptyElement.GetTypeCode());
    EXPECT_FALSE(end.ContainsSelectionStart());
    EXPECT_TRUE(end.GetNext()->IsAtEnd());

    // Past a scene's last paragraph, stepping on never reaches the next
    // scene.
    SetTwoScenes();
    // 23 is the start of "BOB", the last paragraph of the first scene. The next scene's heading
    // begins at 27, and neither step may land there.
    OVSPParagraphIterator it(&mScript, 23);
    ++it;
    ASSERT_TRUE(it->IsAtEnd());
    ++it;
    EXPECT_TRUE(it->IsAtEnd());
    EXPECT_EQ(it, OVSPParagraphIterator());
}

TEST_F(OVSPParagraphTest, TheSelectionStartCountsFromTheParagraphStartToItsReturn)
{
    SetTwoScenes();
    // "Rain." is [17, 23), its return at 22.
    const OVSPParagraph paragraph(19, &mText);
    struct Case
    {
        int selection;
        bool contained;
    };
    const std::vector<Case> cases{
        {16, false},             // the heading's return
        {17, true},              // the start
        {20, true},  {22, true}, // on its return, after its last character
        {23, false},             // the next paragraph's start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selection);
        // The selection runs on to 40, well past the paragraph, so the answer has to come from its
        // start alone.
        mText.SetSelectionRange(OVRangeSpec(c.selection, 40), false);
        EXPECT_EQ(paragraph.ContainsSelectionStart(), c.contained);
    }
}

// ---- Dual dialogue ----

class OVSPDualDialogueParagraphTest : public OVSPParagraphTest
{
protected:
    // A heading, the block at 17, an action and a second scene.
    void SetSceneWithBlock()
    {
        // The speeches follow the heading directly, which puts the first of them at 17, the offset
        // given to InsertDualDialogue.
        Paragraphs paragraphs{{OVElement::kSceneHeadingType, "int. house - day"}};
        for (const auto& speech : Speeches())
            paragraphs.push_back(speech);
        paragraphs.push_back({OVElement::kSceneHeadingType, "ext. yard"});
        SetParagraphs(mScript, paragraphs);
        ASSERT_EQ(mText.InsertDualDialogue(17), 17);
        // The block takes two characters and its return, [17, 20), so the action behind it starts
        // at 20.
        ASSERT_EQ(Text(mText), "int. house - day\r[]\rThey leave.\rext. yard\r");
    }

    // Reads the column stored in the item itself, not the text a paragraph hands out, which may
    // hold an edit the item has not taken yet.
    std::string LeftColumnOfTheItem() { return Text(*BlockAt(17)->GetLeftText()); }
};

TEST_F(OVSPDualDialogueParagraphTest, AWalkGoesThroughTheLeftColumnThenTheRightOne)
{
    SetSceneWithBlock();
    // The five column paragraphs all report 17, the block's offset, because they have no place of
    // their own in the script's text. The last paragraph of a column has no return, so "Hello."
    // ends at 20 and "Hi." at 7.
    const std::vector<Visit> expected{
        {1, OVElement::kSceneHeadingType, "int. house - day", {0, 17}, 0, true},
        {2, kCharacter, "BOB", {0, 4}, 17, false},
        {2, kParenthetical, "(quietly)", {4, 14}, 17, false},
        {2, kDialogue, "Hello.", {14, 20}, 17, false},
        {2, kCharacter, "ANN", {0, 4}, 17, false},
        {2, kDialogue, "Hi.", {4, 7}, 17, false},
        {1, kAction, "They leave.", {20, 32}, 20, true},
    };
    EXPECT_EQ(WalkFrom(0), expected);
}

TEST_F(OVSPDualDialogueParagraphTest, AColumnParagraphNeverHoldsTheSelectionStart)
{
    SetSceneWithBlock();
    mText.SetSelectionRange(OVRangeSpec(17, 17), false);
    // Both paragraphs are made at 17, where the selection starts, and the plain one alone claims
    // it.
    const OVSPDualDialogueParagraph paragraph(17, &mText);
    EXPECT_FALSE(paragraph.ContainsSelectionStart());
    EXPECT_TRUE(OVSPParagraph(17, &mText).ContainsSelectionStart());
}

TEST_F(OVSPDualDialogueParagraphTest, AnEditThroughAColumnIsKeptOnceTheParagraphGoes)
{
    SetSceneWithBlock();
    {
        // The inner scope matters. The column text handed out is separate from the item's, and the
        // item takes the edit when the paragraph is destroyed at the closing brace.
        OVSPDualDialogueParagraph paragraph(17, &mText);
        OVQuireText* column = paragraph.GetSPText();
        ASSERT_NE(column, &mText);
        column->ReplaceText("BOBBY", OVRangeSpec(0, 3), true, false);
        EXPECT_EQ(paragraph.GetText(), "BOBBY");
        EXPECT_EQ(LeftColumnOfTheItem(), "BOB\r(quietly)\rHello.");
    }
    EXPECT_EQ(LeftColumnOfTheItem(), "BOBBY\r(quietly)\rHello.");

    // Through the iterator: the edit is in the item after the walk moved
    // on.
    OVSPParagraphIterator it(&mScript, 0);
    // The first step lands on "BOBBY", the second on the parenthetical.
    ++it;
    ++it;
    ASSERT_EQ(it->GetText(), "(quietly)");
    // "BOBBY" and its return now take [0, 6) and the opening bracket is at 6, so [7, 14) is
    // "quietly" without its brackets.
    it->GetSPText()->ReplaceText("softly", OVRangeSpec(7, 14), true, false);
    // Walking to the end leaves the edited paragraph behind, and by then the item must hold the
    // edit.
    for (; it != OVSPParagraphIterator(); ++it) {
    }
    EXPECT_EQ(LeftColumnOfTheItem(), "BOBBY\r(softly)\rHello.");
}

TEST_F(OVSPDualDialogueParagraphTest, AColumnParagraphOfNoElementGivesTheEmptyElement)
{
    SetSceneWithBlock();
    std::vector<OVElement>& elements = mScript.GetElementList().GetElements();
    // The parenthetical's text stays in the column while its element leaves the list, so the walk
    // still visits it, under the empty element's type.
    std::erase_if(elements, [](const OVElement& e) { return e.GetTypeCode() == kParenthetical; });
    std::vector<int> types;
    for (const Visit& visit : WalkFrom(0))
        types.push_back(visit.mType);
    const int none = gEmptyElement.GetTypeCode();
    EXPECT_EQ(types, std::vector<int>({OVElement::kSceneHeadingType, kCharacter, none, kDialogue,
                                       kCharacter, kDialogue, kAction}));
}

TEST_F(OVSPDualDialogueParagraphTest, AnythingButABlockAtTheOffsetWalksOnAsAPlainParagraph)
{
    SetSceneWithBlock();
    // The heading stands at 0, not a block, so the paragraph falls back to the script's text. Its
    // next step still finds the block at 17.
    OVSPDualDialogueParagraph paragraph(0, &mText);
    EXPECT_EQ(paragraph.GetSPText(), &mText);
    EXPECT_EQ(paragraph.GetText(), "int. house - day");
    EXPECT_EQ(paragraph.GetNext()->GetKind(), OVSPParagraph::kDualDialogueKind);
}

// ---- A scene's walk ----

TEST_F(OVSPParagraphTest, TheScenesWalksTileTheTextOneParagraphEach)
{
    SetTwoScenes();
    mScript.UpdateScenes();
    ASSERT_EQ(mScript.GetSceneCount(), 2);
    // Where the last visited paragraph ended. The next one must start exactly there, which rules
    // out both gaps and overlaps: the first scene brings it to 27, the second to 49.
    int covered = 0;
    for (int index = 0; index < mScript.GetSceneCount(); ++index) {
        SCOPED_TRACE(index);
        const OVScene scene = mScript.GetScene(index);
        const OVSPParagraphIterator first = scene.GetFirstParagraph();
        EXPECT_EQ(first.GetScript(), &mScript);
        const std::vector<Visit> visits = Walk(first);
        ASSERT_FALSE(visits.empty());
        for (const Visit& visit : visits) {
            EXPECT_EQ(visit.mRange.mStart, covered);
            covered = visit.mRange.mEnd;
        }
        EXPECT_EQ(covered, scene.GetRange().mEnd);
    }
    EXPECT_EQ(covered, mText.GetTextLength());
}

TEST_F(OVSPDualDialogueParagraphTest, ASceneWithABlockWalksItsColumnsBetweenItsParagraphs)
{
    SetSceneWithBlock();
    std::vector<std::string> texts;
    // This scene is made from the text and an offset instead of being taken from the script's
    // list, and its walk goes through the block all the same.
    for (const Visit& visit : Walk(OVScene(mScript.GetText(), 0).GetFirstParagraph()))
        texts.push_back(visit.mText);
    EXPECT_EQ(texts, std::vector<std::string>({"int. house - day", "BOB", "(quietly)", "Hello.",
                                               "ANN", "Hi.", "They leave."}));
}

TEST_F(OVSPParagraphTest, ASceneWithoutAPlaceInTheTextHasNoParagraphs)
{
    SetTwoScenes();
    EXPECT_EQ(OVScene().GetFirstParagraph(), OVSPParagraphIterator());
    // 500 lies past the 49 characters of the text.
    EXPECT_EQ(OVScene(mScript.GetText(), 500).GetFirstParagraph(), OVSPParagraphIterator());
    // A text that belongs to no script has nobody to walk it for.
    OVSPText loose(nullptr);
    SetText(loose, "int. hall\r");
    EXPECT_EQ(OVScene(&loose, 0).GetFirstParagraph(), OVSPParagraphIterator());
}

// ---- Iterator equality ----

TEST_F(OVSPParagraphTest, IteratorsAreEqualAtTheEndOrOnTheSameOffsetOfTheSameText)
{
    SetTwoScenes();
    OVScript other;
    AddStandardElements(other);
    // "Rain." starts at 17 here as well, so an iterator at 17 differs from one in the first script
    // by its text alone.
    SetParagraphs(other, {{OVElement::kSceneHeadingType, "int. house - day"}, {kAction, "Rain."}});

    // Steps off the first scene's last paragraph, giving an end that began as a real position.
    OVSPParagraphIterator walkedToEnd(&mScript, 23);
    ++walkedToEnd;
    struct Case
    {
        const char* name;
        OVSPParagraphIterator left;
        OVSPParagraphIterator right;
        bool equal;
    };
    const std::vector<Case> cases{
        {"two ends", OVSPParagraphIterator(), OVSPParagraphIterator(), true},
        {"an end reached by walking", walkedToEnd, OVSPParagraphIterator(), true},
        {"an end and a paragraph", OVSPParagraphIterator(), OVSPParagraphIterator(&mScript, 0),
         false},
        {"a paragraph and an end", OVSPParagraphIterator(&mScript, 0), OVSPParagraphIterator(),
         false},
        {"the same offset", OVSPParagraphIterator(&mScript, 17),
         OVSPParagraphIterator(&mScript, 17), true},
        {"offsets in one paragraph", OVSPParagraphIterator(&mScript, 17),
         OVSPParagraphIterator(&mScript, 18), false},
        {"another script's text", OVSPParagraphIterator(&mScript, 17),
         OVSPParagraphIterator(&other, 17), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both operators are checked, so they cannot drift apart unnoticed.
        EXPECT_EQ(c.left == c.right, c.equal);
        EXPECT_EQ(c.left != c.right, !c.equal);
    }
}

TEST_F(OVSPParagraphTest, AnIteratorWithoutAScriptIsTheEnd)
{
    // Without a script the offset 5 plays no part in the comparison.
    const OVSPParagraphIterator it(nullptr, 5);
    EXPECT_EQ(it, OVSPParagraphIterator());
    EXPECT_EQ(it.GetScript(), nullptr);
}

} // namespace
