/*
 * Checks how scene numbers and their sibling strings are kept on paragraph runs, and which font is
 * used when the requested family is not installed. The fixture binds one manager to a text and a
 * run store. Tests write through the manager at a text offset, then look into the store to see
 * which run was made and what it spans. Offsets are resolved against the bound text, so SetUp
 * binds before a test sets a string.
 */
#include "OVSPParagraphDataMgr.h"
#include "OVSceneNumberMgr.h"

#include "OVFontTable.h"
#include "OVTextPosition.h"
#include "QuireTextTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Paragraphs [0, 9), [9, 14) and [14, 20).
const std::string kSceneNumberText = "INT. ONE\rJohn\rEXT. T";

class OVSceneNumberMgrTextTest : public QuireTextTest
{
protected:
    void SetUp() override
    {
        SetText(mText, kSceneNumberText);
        mNumbers.Bind(&mText, &mRuns);
    }

    OVQuireText mText{nullptr, nullptr};
    OVSPParagraphDataMgr mRuns;
    OVSceneNumberMgr mNumbers;
};

TEST_F(OVSceneNumberMgrTextTest, AStringIsStoredOnARunSpanningItsParagraph)
{
    // Offset 16 lies inside the last paragraph, yet the run takes all of [14, 20). Reading back at
    // 14 finds the same run.
    mNumbers.SetNumberString(OVSceneNumberMgr::kSceneNumber, "12A", OVTextPosition(16));
    ASSERT_EQ(mRuns.GetRunCount(), 1u);
    EXPECT_EQ(mRuns.GetRun(0)->GetRange(), (OVGenericRange<int>{14, 20}));
    EXPECT_EQ(mRuns.GetRun(0)->GetNumber(), "12A");
    EXPECT_EQ(mNumbers.GetNumberString(OVSceneNumberMgr::kSceneNumber, OVTextPosition(14)), "12A");

    // Each kind has its own string on the same run.
    const std::int32_t kinds[] = {OVSceneNumberMgr::kLabel, OVSceneNumberMgr::kBookmark,
                                  OVSceneNumberMgr::kSummary};
    for (std::int32_t kind : kinds)
        mNumbers.SetNumberString(kind, "k" + std::to_string(kind), OVTextPosition(19));
    ASSERT_EQ(mRuns.GetRunCount(), 1u);
    EXPECT_EQ(mRuns.GetRun(0)->GetLabel(), "k1");
    EXPECT_EQ(mRuns.GetRun(0)->GetBookmark(), "k2");
    EXPECT_EQ(mRuns.GetRun(0)->GetSummary(), "k3");
    // Kind 7 matches none of the four strings, so the answer is empty rather than one of theirs.
    EXPECT_EQ(mNumbers.GetNumberString(7, OVTextPosition(14)), "");
}

TEST_F(OVSceneNumberMgrTextTest, AnEmptyStringMakesNoRunButClearsAnExistingOne)
{
    mNumbers.SetNumberString(OVSceneNumberMgr::kSceneNumber, "", OVTextPosition(2));
    EXPECT_EQ(mRuns.GetRunCount(), 0u);
    EXPECT_EQ(mNumbers.GetNumberString(OVSceneNumberMgr::kSceneNumber, OVTextPosition(2)), "");

    mNumbers.SetNumberString(OVSceneNumberMgr::kSceneNumber, "1", OVTextPosition(2));
    // Offsets 2 and 5 are both in [0, 9), so this call reaches the run made just before. The run
    // stays, with an empty number.
    mNumbers.SetNumberString(OVSceneNumberMgr::kSceneNumber, "", OVTextPosition(5));
    ASSERT_EQ(mRuns.GetRunCount(), 1u);
    EXPECT_EQ(mRuns.GetRun(0)->GetNumber(), "");
    EXPECT_EQ(mRuns.GetRun(0)->GetRange(), (OVGenericRange<int>{0, 9}));
}

TEST_F(OVSceneNumberMgrTextTest, ANumberFontOfAFamilyThisMachineLacksBecomesTheScreenplayFont)
{
    const OVColor red(0xFFFF, 0, 0);
    // The family alone is replaced; size, colours and the remaining values must come through
    // unchanged.
    mNumbers.SetNumberFontSpec(OVFontSpec("No Such Family 9", 10, 1, red, kColorWhite, 0, 0));
    EXPECT_EQ(mNumbers.GetNumberFontSpec(),
              OVFontSpec("Courier Orvane", 10, 1, red, kColorWhite, 0, 0));

    // An installed family stays, whichever it is.
    const OVFontTable* fonts = OVFontTable::Instance();
    ASSERT_TRUE(fonts);
    for (int index = 0; index < fonts->GetCount(); ++index) {
        const std::string family = fonts->GetAt(index)->mName;
        mNumbers.SetNumberFontSpec(OVFontSpec(family, 14, 0, kColorBlack, kColorWhite, 0, 0));
        ASSERT_EQ(mNumbers.GetNumberFontSpec().GetFont(), family);
    }
}

} // namespace
