/*
 * Tests looking up and storing numbers by position in a script of five short paragraphs with two
 * headings. A position may lie anywhere in a paragraph; what is stored or found belongs to that
 * paragraph, or for the scene calls to the heading at or before it, and is reported at its start
 * offset. Scene numbers, labels and bookmarks are separate kinds that can share a paragraph, so
 * searches must pass over one that carries only another kind. A miss gives -1 or an empty string.
 */
#include "OVSceneNumberMgr.h"

#include "OVTextPosition.h"
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Paragraphs [0, 7) action, [7, 16) heading, [16, 23) action, [23, 32)
// heading, [32, 39) action.
class OVSceneNumberMgrScriptTest : public ScriptTest
{
protected:
    OVSceneNumberMgrScriptTest() : mNumbers(mScript.GetText()->GetTextData().mSceneNumberMgr)
    {
        AddStandardElements(mScript);
        SetParagraphs(mScript, {{OVElement::kActionType, "Before"},
                                {OVElement::kSceneHeadingType, "INT. ONE"},
                                {OVElement::kActionType, "Middle"},
                                {OVElement::kSceneHeadingType, "EXT. TWO"},
                                {OVElement::kActionType, "Ending"}});
    }

    // mNumbers refers to data inside the script's text, so the script has to be built first.
    OVScript mScript;
    OVSceneNumberMgr& mNumbers;
};

TEST_F(OVSceneNumberMgrScriptTest, TheSceneOfAPositionIsTheNearestHeadingAtOrBeforeIt)
{
    // A heading's first character already belongs to its scene, so 7 gives 7, while 6 is still
    // before the first scene. 39 is the end of the text and falls to the last heading.
    const std::vector<std::pair<std::int32_t, std::int32_t>> cases{
        {0, -1}, {6, -1}, {7, 7}, {12, 7}, {20, 7}, {23, 23}, {36, 23}, {39, 23},
    };
    for (const auto& [offset, heading] : cases)
        EXPECT_EQ(mNumbers.FindSceneHeading(OVTextPosition(offset)), heading) << offset;
    mNumbers.SetNumberString(OVSceneNumberMgr::kSceneNumber, "4", OVTextPosition(23));
    EXPECT_EQ(mNumbers.GetSceneNumber(OVTextPosition(33)), "4");
    // Offset 16 lies under the unnumbered heading at 7. The search stops there and does not borrow
    // a number from another scene.
    EXPECT_EQ(mNumbers.GetSceneNumber(OVTextPosition(16)), "") << "scene one has no number";
    EXPECT_EQ(mNumbers.GetSceneNumber(OVTextPosition(2)), "") << "before any scene";
}

TEST_F(OVSceneNumberMgrScriptTest, TheNearestNumberedParagraphIsFoundInEitherDirection)
{
    mNumbers.SetNumberString(OVSceneNumberMgr::kLabel, "A", OVTextPosition(0));
    mNumbers.SetNumberString(OVSceneNumberMgr::kLabel, "B", OVTextPosition(16));
    // Offset 34 is in the paragraph that starts at 32, which is where the searches below report
    // it.
    mNumbers.SetNumberString(OVSceneNumberMgr::kSceneNumber, "9", OVTextPosition(34));
    const auto find = [&](std::int32_t kind, std::int32_t offset, bool forward,
                          const OVElement* element) {
        const OVParDataInfo info =
            mNumbers.FindNumberedParagraph(kind, OVTextPosition(offset), forward, element);
        // Offset and string are enough to tell one hit from another; a miss is the pair of -1 and
        // an empty string.
        return std::make_pair(info.mOffset, info.mString);
    };
    using Found = std::pair<std::int32_t, std::string>;
    // The last paragraph's run carries a number and no label: it is passed.
    EXPECT_EQ(find(OVSceneNumberMgr::kLabel, 36, false, nullptr), (Found{16, "B"}));
    EXPECT_EQ(find(OVSceneNumberMgr::kLabel, 10, false, nullptr), (Found{0, "A"}));
    EXPECT_EQ(find(OVSceneNumberMgr::kLabel, 10, true, nullptr), (Found{16, "B"}));
    // The only paragraph that starts after 25 is the one at 32. It has a scene number but no
    // label, so nothing is found.
    EXPECT_EQ(find(OVSceneNumberMgr::kLabel, 25, true, nullptr), (Found{-1, ""}));
    EXPECT_EQ(find(OVSceneNumberMgr::kSceneNumber, 0, true, nullptr), (Found{32, "9"}));
    // With an element, only its paragraphs count.
    mNumbers.SetNumberString(OVSceneNumberMgr::kLabel, "C", OVTextPosition(23));
    OVElement& action = *mScript.GetElementList().FindByType(OVElement::kActionType);
    OVElement& heading = *mScript.GetElementList().FindByType(OVElement::kSceneHeadingType);
    EXPECT_EQ(find(OVSceneNumberMgr::kLabel, 36, false, nullptr), (Found{23, "C"}));
    // From 36 backward the heading at 23 with "C" comes first, but it is no action, so the search
    // goes on to 16.
    EXPECT_EQ(find(OVSceneNumberMgr::kLabel, 36, false, &action), (Found{16, "B"}));
    EXPECT_EQ(find(OVSceneNumberMgr::kLabel, 36, false, &heading), (Found{23, "C"}));
    // The heading at or before 20 is the one at 7, and it has no label. The labelled actions at 0
    // and 16 do not count.
    EXPECT_EQ(find(OVSceneNumberMgr::kLabel, 20, false, &heading), (Found{-1, ""}));
}

// Everything from the last "." that does not lead is left out on both
// sides; a number that reads as nothing, or a paragraph without a string,
// matches nothing.
TEST_F(OVSceneNumberMgrScriptTest, FindingByNumberComparesUpToTheLastDot)
{
    mNumbers.SetNumberString(OVSceneNumberMgr::kSceneNumber, "12.1", OVTextPosition(7));
    mNumbers.SetNumberString(OVSceneNumberMgr::kSceneNumber, ".5", OVTextPosition(23));
    // A run that carries only a label has an empty scene number.
    mNumbers.SetNumberString(OVSceneNumberMgr::kLabel, "L", OVTextPosition(0));
    mNumbers.SetNumberString(OVSceneNumberMgr::kLabel, "A.b.c", OVTextPosition(32));
    struct Case
    {
        std::int32_t mKind;
        const char* mNumber;
        std::int32_t mStart;
    };
    // "12", "12.1" and "12.7" all come down to "12", as does the stored "12.1", so each finds 7.
    // In ".5" the only dot leads, and the number is compared whole. The stored "A.b.c" is compared
    // as "A.b"; a search for "A.b" itself is cut to "A" and so misses, while "A.b.x" finds it.
    const std::vector<Case> cases{
        {OVSceneNumberMgr::kSceneNumber, "12", 7},   {OVSceneNumberMgr::kSceneNumber, "12.1", 7},
        {OVSceneNumberMgr::kSceneNumber, "12.7", 7}, {OVSceneNumberMgr::kSceneNumber, "1", -1},
        {OVSceneNumberMgr::kSceneNumber, "121", -1}, {OVSceneNumberMgr::kSceneNumber, ".5", 23},
        {OVSceneNumberMgr::kSceneNumber, ".", -1},   {OVSceneNumberMgr::kSceneNumber, "", -1},
        {OVSceneNumberMgr::kSceneNumber, "  ", -1},  {OVSceneNumberMgr::kLabel, "A.b.c", 32},
        {OVSceneNumberMgr::kLabel, "A.b.x", 32},     {OVSceneNumberMgr::kLabel, "A.b", -1},
        {OVSceneNumberMgr::kLabel, "L", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mNumbers.FindParagraphByNumber(c.mKind, c.mNumber), c.mStart)
            << c.mKind << " \"" << c.mNumber << "\"";
}

TEST_F(OVSceneNumberMgrScriptTest, CollectingListsTheNumberedParagraphsInTextOrder)
{
    // Stored last paragraph first.
    mNumbers.SetNumberString(OVSceneNumberMgr::kBookmark, "end", OVTextPosition(35));
    // A number of another kind, which the list of bookmarks has to leave out.
    mNumbers.SetNumberString(OVSceneNumberMgr::kSceneNumber, "2", OVTextPosition(23));
    mNumbers.SetNumberString(OVSceneNumberMgr::kBookmark, "middle", OVTextPosition(18));
    mNumbers.SetNumberString(OVSceneNumberMgr::kBookmark, "start", OVTextPosition(0));
    std::vector<std::pair<std::int32_t, std::string>> found;
    for (const OVParDataInfo& info :
         mNumbers.CollectNumberedParagraphs(OVSceneNumberMgr::kBookmark))
        found.emplace_back(info.mOffset, info.mString);
    EXPECT_EQ(found, (std::vector<std::pair<std::int32_t, std::string>>{
                         {0, "start"}, {16, "middle"}, {32, "end"}}));
    // No paragraph has a summary, which gives an empty list.
    EXPECT_TRUE(mNumbers.CollectNumberedParagraphs(OVSceneNumberMgr::kSummary).empty());
}

TEST_F(OVSceneNumberMgrScriptTest, SceneNumbersGoOnTheHeadingAtOrBeforeThePosition)
{
    // 36 is in the last action, so the number goes back to the heading at 23. 7 is itself a
    // heading's start and keeps its number.
    mNumbers.SetSceneNumber("7", OVTextPosition(36));
    mNumbers.SetSceneNumber("3", OVTextPosition(7));
    mNumbers.SetSceneNumber("nothing", OVTextPosition(3));
    EXPECT_EQ(mNumbers.GetNumberString(OVSceneNumberMgr::kSceneNumber, OVTextPosition(23)), "7");
    EXPECT_EQ(mNumbers.GetNumberString(OVSceneNumberMgr::kSceneNumber, OVTextPosition(7)), "3");
    EXPECT_EQ(mNumbers.GetNumberString(OVSceneNumberMgr::kSceneNumber, OVTextPosition(0)), "")
        << "before the first heading nothing is stored";
    // The paragraph that the position 36 was in gets nothing itself.
    EXPECT_EQ(mNumbers.GetNumberString(OVSceneNumberMgr::kSceneNumber, OVTextPosition(32)), "");
}

TEST_F(OVSceneNumberMgrScriptTest, TheNextSceneHeadingIsTheOneAfterThePositionsParagraph)
{
    struct Case
    {
        std::int32_t mPosition;
        std::int32_t mOffset;
        bool mNone;
    };
    // The position's own paragraph is skipped, so 7 and 12, both in the first heading, give 23.
    // From the last heading on there is none.
    const std::vector<Case> cases{
        {0, 7, false}, {7, 23, false}, {12, 23, false}, {23, -1, true}, {38, -1, true},
    };
    for (const Case& c : cases) {
        // 99 is no heading's offset, so the check shows that the call writes its result each time,
        // with -1 for none.
        std::int32_t offset = 99;
        // The return value is true when there is no next heading, not when one is found.
        EXPECT_EQ(mNumbers.FindNextSceneHeading(offset, OVTextPosition(c.mPosition)), c.mNone)
            << c.mPosition;
        EXPECT_EQ(offset, c.mOffset) << c.mPosition;
    }
}

} // namespace
