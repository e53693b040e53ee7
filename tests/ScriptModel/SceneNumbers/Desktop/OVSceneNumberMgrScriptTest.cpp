#include "OVSceneNumberMgr.h"

#include "OVTextPosition.h"
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <string>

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

    OVScript mScript;
    OVSceneNumberMgr& mNumbers;
};

TEST_F(OVSceneNumberMgrScriptTest, TheSceneOfAPositionIsTheNearestHeadingAtOrBeforeIt)
{
    const std::vector<std::pair<std::int32_t, std::int32_t>> cases{
        {0, -1}, {6, -1}, {7, 7}, {12, 7}, {20, 7}, {23, 23}, {36, 23}, {39, 23},
    };
    for (const auto& [offset, heading] : cases)
        EXPECT_EQ(mNumbers.FindSceneHeading(OVTextPosition(offset)), heading) << offset;
    mNumbers.SetNumberString(OVSceneNumberMgr::kSceneNumber, "4", OVTextPosition(23));
    EXPECT_EQ(mNumbers.GetSceneNumber(OVTextPosition(33)), "4");
    EXPECT_EQ(mNumbers.GetSceneNumber(OVTextPosition(16)), "") << "scene one has no number";
    EXPECT_EQ(mNumbers.GetSceneNumber(OVTextPosition(2)), "") << "before any scene";
}

TEST_F(OVSceneNumberMgrScriptTest, TheNearestNumberedParagraphIsFoundInEitherDirection)
{
    mNumbers.SetNumberString(OVSceneNumberMgr::kLabel, "A", OVTextPosition(0));
    mNumbers.SetNumberString(OVSceneNumberMgr::kLabel, "B", OVTextPosition(16));
    mNumbers.SetNumberString(OVSceneNumberMgr::kSceneNumber, "9", OVTextPosition(34));
    const auto find = [&](std::int32_t kind, std::int32_t offset, bool forward,
                          const OVElement* element) {
        const OVParDataInfo info =
            mNumbers.FindNumberedParagraph(kind, OVTextPosition(offset), forward, element);
        return std::make_pair(info.mOffset, info.mString);
    };
    using Found = std::pair<std::int32_t, std::string>;
    // The last paragraph's run carries a number and no label: it is passed.
    EXPECT_EQ(find(OVSceneNumberMgr::kLabel, 36, false, nullptr), (Found{16, "B"}));
    EXPECT_EQ(find(OVSceneNumberMgr::kLabel, 10, false, nullptr), (Found{0, "A"}));
    EXPECT_EQ(find(OVSceneNumberMgr::kLabel, 10, true, nullptr), (Found{16, "B"}));
    EXPECT_EQ(find(OVSceneNumberMgr::kLabel, 25, true, nullptr), (Found{-1, ""}));
    EXPECT_EQ(find(OVSceneNumberMgr::kSceneNumber, 0, true, nullptr), (Found{32, "9"}));
    // With an element, only its paragraphs count.
    mNumbers.SetNumberString(OVSceneNumberMgr::kLabel, "C", OVTextPosition(23));
    OVElement& action = *mScript.GetElementList().FindByType(OVElement::kActionType);
    OVElement& heading = *mScript.GetElementList().FindByType(OVElement::kSceneHeadingType);
    EXPECT_EQ(find(OVSceneNumberMgr::kLabel, 36, false, nullptr), (Found{23, "C"}));
    EXPECT_EQ(find(OVSceneNumberMgr::kLabel, 36, false, &action), (Found{16, "B"}));
    EXPECT_EQ(find(OVSceneNumberMgr::kLabel, 36, false, &heading), (Found{23, "C"}));
    EXPECT_EQ(find(OVSceneNumberMgr::kLabel, 20, false, &heading), (Found{-1, ""}));
}

} // namespace
