/*
 * Checks how a scene range spec, a position plus a trim flag, resolves to a pair of offsets in a
 * script's text. The scene starts at the nearest heading at or before the position, or at the
 * start of the text, and runs to the next heading or the end of the text. With trim on, it is cut
 * before an end marker element and then loses its trailing white space. Each test sets its
 * paragraphs first and asks through the fixture's helper, so the expected numbers depend on
 * paragraph lengths with one return each.
 */
#include "OVSceneRangeSpec.h"

#include "OVAssert.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVFontSpec.h"
#include "OVParagraphRangeSpec.h"
#include "OVParagraphSpec.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVQuireText.h"
#include "OVRangeSpecStartOrEnd.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVTextPosition.h"
#include "ScriptTestSupport.h"
#include "UserElementTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Range = OVGenericRange<int>;

class OVSceneRangeSpecTest : public ScriptTest
{
protected:
    void SetUp() override { AddStandardElements(mScript); }

    // The plain numbers passed by the tests turn into text positions on the way in. The text does
    // the resolving, so the paragraphs and any selection must be in place before the call.
    Range Scene(const OVTextPosition& position, bool trim = false) const
    {
        return mText.GetRange(OVSceneRangeSpec(position, trim));
    }

    OVScript mScript;
    // Bound to the text inside mScript, so mScript has to be declared first: members are
    // initialised in the order of declaration.
    OVSPText& mText = *mScript.GetText();
};

// Offsets: "Cold open." [0, 11), "INT. HOUSE - DAY" [11, 28), "He waits."
// [28, 38), "EXT. YARD - NIGHT" [38, 56), "Rain." [56, 62).
TEST_F(OVSceneRangeSpecTest, APositionFindsTheSceneHoldingIt)
{
    SetParagraphs(mScript, {{OVElement::kActionType, "Cold open."},
                            {OVElement::kSceneHeadingType, "INT. HOUSE - DAY"},
                            {OVElement::kActionType, "He waits."},
                            {OVElement::kSceneHeadingType, "EXT. YARD - NIGHT"},
                            {OVElement::kActionType, "Rain."}});
    // Checks the offsets that the table relies on. If the helper added or dropped a return, this
    // would fail first and explain the wrong ranges.
    ASSERT_EQ(mText.GetTextLength(), 62);
    struct Case
    {
        // May equal the length of the text, 62 here. That is one past the last return and still
        // counts as part of the last scene.
        int mOffset;
        Range mScene;
    };
    const std::vector<Case> cases{
        // Before the first heading: from the start of the text.
        {0, {0, 11}},
        {10, {0, 11}},
        // On or inside a heading: that heading's scene, not the one before.
        {11, {11, 38}},
        {20, {11, 38}},
        {27, {11, 38}},
        // In the body, up to its return.
        {30, {11, 38}},
        {37, {11, 38}},
        // The last scene runs to the end of the text.
        {38, {38, 62}},
        {60, {38, 62}},
        {62, {38, 62}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mOffset);
        EXPECT_EQ(Scene(c.mOffset), c.mScene);
    }
}

TEST_F(OVSceneRangeSpecTest, ATextWithoutHeadingsIsOneScene)
{
    // Both paragraphs take 5 characters with their returns. With no heading before or after the
    // position, the scene falls back to both ends of the text, [0, 10).
    SetParagraphs(mScript, {{OVElement::kActionType, "One."}, {OVElement::kDialogueType, "Two."}});
    EXPECT_EQ(Scene(0), (Range{0, 10}));
    EXPECT_EQ(Scene(7), (Range{0, 10}));
    EXPECT_EQ(Scene(10), (Range{0, 10}));
}

TEST_F(OVSceneRangeSpecTest, AHeadingAtTheEndEndsWithItsParagraph)
{
    // "A." [0, 3), "INT. X" [3, 10).
    SetParagraphs(mScript,
                  {{OVElement::kActionType, "A."}, {OVElement::kSceneHeadingType, "INT. X"}});
    // No heading follows, so the end comes from the length of the text: 3 + 7 = 10.
    EXPECT_EQ(Scene(5), (Range{3, 10}));
    EXPECT_EQ(Scene(1), (Range{0, 3}));

    // An empty heading after the final return is a scene of its own, empty,
    // at the end of the text.
    mScript.SetElementType(OVElement::kSceneHeadingType, OVRangeSpec(10, 10), true);
    // The paragraph at 10 holds no characters, so its type is confirmed first. Without the heading
    // there, offset 10 would simply belong to "INT. X" and the next check would mean nothing.
    ASSERT_EQ(mScript.GetElementTypeAt(10), OVElement::kSceneHeadingType);
    EXPECT_EQ(Scene(10), (Range{10, 10}));
    EXPECT_EQ(Scene(5), (Range{3, 10}));
}

TEST_F(OVSceneRangeSpecTest, EveryKindOfPositionResolves)
{
    // "INT. A" [0, 7), "Walk." [7, 13), "INT. B" [13, 20), "Stop." [20, 26).
    SetParagraphs(mScript, {{OVElement::kSceneHeadingType, "INT. A"},
                            {OVElement::kActionType, "Walk."},
                            {OVElement::kSceneHeadingType, "INT. B"},
                            {OVElement::kActionType, "Stop."}});
    // 9 lies in "Walk." and 15 in "INT. B", so the two ends of the selection fall in different
    // scenes and a mix-up of start and end would show.
    mText.SetSelection(OVRangeSpec(9, 15), false);

    EXPECT_EQ(Scene(OVTextPosition(9)), (Range{0, 13}));
    EXPECT_EQ(Scene(kSelectionStartPosition), (Range{0, 13}));
    EXPECT_EQ(Scene(kSelectionEndPosition), (Range{13, 26}));
    // The first argument picks which end of the inner range is meant: 0 gives the start, 9 here,
    // and 1 the end, 15.
    EXPECT_EQ(Scene(OVTextPosition(OVRangeSpecStartOrEnd(0, kSelectionRangeSpec))), (Range{0, 13}));
    EXPECT_EQ(Scene(OVTextPosition(OVRangeSpecStartOrEnd(1, kSelectionRangeSpec))),
              (Range{13, 26}));
    // The end of the paragraph holding the selection start is its return's
    // far side, which is the next heading.
    EXPECT_EQ(Scene(OVTextPosition(OVRangeSpecStartOrEnd(1, kParagraphRangeSpec))),
              (Range{13, 26}));
    EXPECT_EQ(Scene(OVTextPosition(kDocumentEndSpec)), (Range{13, 26}));
}

TEST_F(OVSceneRangeSpecTest, OffsetsOutsideTheTextAreClamped)
{
    SetParagraphs(mScript, {{OVElement::kActionType, "Cold."},
                            {OVElement::kSceneHeadingType, "INT. A"},
                            {OVElement::kActionType, "Go."}});
    // -4 is taken as 0, which is in the part before the heading, and 500 as the length 6 + 7 + 4 =
    // 17, which is in the last scene.
    EXPECT_EQ(Scene(-4), (Range{0, 6}));
    EXPECT_EQ(Scene(500), (Range{6, 17}));
}

TEST_F(OVSceneRangeSpecTest, TrimStopsAtAnEndMarkerInAnyCase)
{
    // "INT. HOUSE" [0, 11), "He waits." [11, 21), the marker [21, 36),
    // "More." [36, 42), "INT. YARD" [42, 52).
    const std::vector<std::string> names{"End of Act", "END OF ACT", "end of act", "End of Scene",
                                         "END OF COLD OPENING"};
    // The name of the element decides, not the words in the paragraph: the marker reads "END OF
    // ACT ONE" in each pass while the name changes.
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // Clearing removes the marker of the pass before, so the name under test is the one that
        // has to match. It also ends the life of the old elements, which is why the marker is
        // fetched anew below.
        mScript.GetElementList().GetElements().clear();
        AddStandardElements(mScript);
        const OVElement& marker = AddUserElement(mScript, name);
        ASSERT_EQ(marker.GetTypeCode(), OVElement::kUserDefinedType);
        SetParagraphs(mScript, {{OVElement::kSceneHeadingType, "INT. HOUSE"},
                                {OVElement::kActionType, "He waits."},
                                {OVElement::kActionType, "END OF ACT ONE"},
                                {OVElement::kActionType, "More."},
                                {OVElement::kSceneHeadingType, "INT. YARD"}});
        // An empty range at 21 gives the whole paragraph starting there the new element. Its text
        // is kept, so the offsets listed above still hold.
        mScript.SetElement(&marker, OVRangeSpec(21, 21), true);
        ASSERT_EQ(mText.GetElementAt(21), &marker);

        // Less the return before the marker.
        EXPECT_EQ(Scene(5, true), (Range{0, 20}));
        // 38 lies in "More.", behind the marker. The scene is still cut at 20, so a trimmed range
        // need not contain the position it was found from.
        EXPECT_EQ(Scene(38, true), (Range{0, 20}));
        // Untrimmed the marker is part of the scene.
        EXPECT_EQ(Scene(5), (Range{0, 42}));
        // A marker in the next scene does not reach back.
        EXPECT_EQ(Scene(45, true), (Range{42, 51}));
    }
}

TEST_F(OVSceneRangeSpecTest, OtherUserElementsEndNothing)
{
    const OVElement& montage = AddUserElement(mScript, "Montage");
    SetParagraphs(mScript, {{OVElement::kSceneHeadingType, "INT. HOUSE"},
                            {OVElement::kActionType, "He waits."},
                            {OVElement::kActionType, "END OF ACT ONE"},
                            {OVElement::kActionType, "More."}});
    mScript.SetElement(&montage, OVRangeSpec(21, 21), true);
    ASSERT_EQ(mText.GetElementAt(21), &montage);
    // The paragraph has the words of an end marker but its element is called Montage. Trimming
    // takes off just the final return, 42 - 1 = 41.
    EXPECT_EQ(Scene(0, true), (Range{0, 41}));
}

TEST_F(OVSceneRangeSpecTest, TrimDropsTrailingWhiteSpace)
{
    struct Case
    {
        const char* mName;
        std::vector<std::pair<int, std::string>> mParagraphs;
        Range mTrimmed;
    };
    // In the first three cases "INT. A" and its return take 7 characters and "Go." 3 more, so what
    // remains ends at 10. The last case is white space throughout, and trimming must stop at the
    // scene's start instead of running past it.
    const std::vector<Case> cases{
        {"blank paragraphs",
         {{OVElement::kSceneHeadingType, "INT. A"},
          {OVElement::kActionType, "Go."},
          {OVElement::kActionType, ""},
          {OVElement::kActionType, " \t "},
          {OVElement::kActionType, ""}},
         {0, 10}},
        {"blanks and tabs ending the body",
         {{OVElement::kSceneHeadingType, "INT. A"}, {OVElement::kActionType, "Go. \t  "}},
         {0, 10}},
        {"blank paragraphs before the next heading",
         {{OVElement::kSceneHeadingType, "INT. A"},
          {OVElement::kActionType, "Go."},
          {OVElement::kActionType, ""},
          {OVElement::kActionType, ""},
          {OVElement::kSceneHeadingType, "INT. B"}},
         {0, 10}},
        {"an empty heading",
         {{OVElement::kSceneHeadingType, ""}, {OVElement::kActionType, "  "}},
         {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        SetParagraphs(mScript, c.mParagraphs);
        EXPECT_EQ(Scene(0, true), c.mTrimmed);
    }
}

TEST_F(OVSceneRangeSpecTest, AnEndMarkerFollowedByBlanksTrimsBeforeTheMarker)
{
    const OVElement& marker = AddUserElement(mScript, "End of Scene");
    // "INT. A" [0, 7), "Go.  " [7, 13), "" [13, 14), the marker [14, 18).
    SetParagraphs(mScript, {{OVElement::kSceneHeadingType, "INT. A"},
                            {OVElement::kActionType, "Go.  "},
                            {OVElement::kActionType, ""},
                            {OVElement::kActionType, "END"}});
    mScript.SetElement(&marker, OVRangeSpec(14, 14), true);
    // The scene is cut at the marker, at 14, and trimmed back from there: the returns at 13 and 12
    // go, then the blanks at 11 and 10. Trimming from the end of the text alone would stop at
    // "END".
    EXPECT_EQ(Scene(0, true), (Range{0, 10}));
}

TEST_F(OVSceneRangeSpecTest, AnotherTextIsAnInternalError)
{
    OVQuireText text(nullptr, nullptr);
    const OVSceneRangeSpec scene(0, false);
    // A scene can be resolved in a script's text. A quire text is of another kind, and the request
    // raises an assertion instead of returning some range.
    EXPECT_THROW(text.GetRange(scene), OVAssert);
}

TEST_F(OVSceneRangeSpecTest, AClonedSceneResolvesAlike)
{
    SetParagraphs(mScript, {{OVElement::kSceneHeadingType, "INT. A"},
                            {OVElement::kActionType, "Go.  "},
                            {OVElement::kSceneHeadingType, "INT. B"}});
    const OVSceneRangeSpec scene(8, true);
    // The copy is held through the base class, so both the position and the trim flag must survive
    // cloning. Offset 8 finds the first scene, and the flag brings its end from 13 down to 10.
    const std::unique_ptr<OVRangeSpec> clone = scene.Clone();
    EXPECT_EQ(mText.GetRange(*clone), (Range{0, 10}));
    // A paragraph of the scene resolves through it too.
    EXPECT_EQ(mText.GetRange(OVParagraphRangeSpec(OVParagraphRangeSpec::kWithReturn, scene)),
              (Range{0, 7}));
}

} // namespace
