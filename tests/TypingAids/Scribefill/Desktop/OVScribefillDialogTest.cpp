#include "OVScribefillDialog.h"

#include "OVCharacter.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVObserver.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVScribefillMgr.h"
#include "OVScript.h"
#include "OVTextPosition.h"
#include "OVUsageEvent.h"
#include "ScriptXMLTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

class ScribefillDialogUsage : public OVObserver
{
public:
    ScribefillDialogUsage()
    {
        OVNotificationCenter::Instance()->AddObserver(this, kUsageEventNotification);
    }
    ~ScribefillDialogUsage() override
    {
        OVNotificationCenter::Instance()->RemoveObserver(this, kUsageEventNotification);
    }
    void Notify(const OVNotification& notification) override
    {
        mEvents.push_back(notification.GetArgument());
    }
    std::vector<std::string> mEvents;
};

std::vector<std::string> ScribefillDialogNames(const OVScribefillDialog::ListAdapter& list)
{
    std::vector<std::string> names;
    for (int index = 0; index < list.GetCount(); ++index)
        names.push_back(list.GetAt(index)->GetName());
    return names;
}

} // namespace

class ScribefillDialogTest : public ScriptXMLTest
{
protected:
    ScribefillDialogTest() : mDocument(NewScript()), mText(*mDocument->GetSPText())
    {
        OVScribefillMgr::Install();
        OVSPTextData& data = mText.GetTextData();
        data.mCharacters = {OVCharacter("ALICE"), OVCharacter("BOB")};
        data.mCharacters[1].SetActor("Rob Ray");
        data.mCharacterExts = {OVNameObject("(V.O.)")};
        data.mSceneIntros = {OVNameObject("INT"), OVNameObject("EXT")};
        data.mSceneLocations = {OVNameObject("ATTIC")};
        data.mSceneTimes = {OVNameObject("DAY")};
        data.mTransitions = {OVNameObject("CUT TO:")};
        const std::string text = "EXT. GARDEN - NIGHT\rCAROL\rHush.\r";
        mText.InsertTextAt(text, OVTextPosition(0));
        mDocument->GetScript()->SetElementType(OVElement::kSceneHeadingType, OVRangeSpec(0, 0),
                                               true);
        mDocument->GetScript()->SetElementType(OVElement::kCharacterType, OVRangeSpec(20, 20),
                                               true);
        mDocument->GetScript()->SetElementType(OVElement::kDialogueType, OVRangeSpec(26, 26), true);
    }
    ~ScribefillDialogTest() override { OVScribefillMgr::Remove(); }

    // The element of the type drawn in capitals or not; false removes it.
    void SetCapitals(int type, bool capitals)
    {
        OVElement* element = mDocument->GetScript()->GetElementList().FindByType(type);
        ASSERT_NE(element, nullptr) << type;
        const std::int32_t style = element->GetFontSpec().GetStyle();
        element->GetFontSpec().SetStyle(capitals ? (style | 0x8000) : (style & ~0x8000));
    }

    std::unique_ptr<OVSPDocument> mDocument;
    OVSPText& mText;
};

TEST_F(ScribefillDialogTest, CancelRestoresAllSixListsAsTheyWereAtOpeningActorsIncluded)
{
    ScribefillDialogUsage usage;
    OVScribefillDialog dialog(&mText);
    EXPECT_EQ(usage.mEvents, std::vector<std::string>{"Scribefill"});

    dialog.SelectList(OVScribefillMgr::kSceneLocations);
    dialog.RebuildCurrentList();
    EXPECT_EQ(ScribefillDialogNames(*dialog.GetCurrentList()), std::vector<std::string>{"GARDEN"});
    OVScribefillDialog::ListAdapter* characters = dialog.SelectList(1);
    characters->GetAt(1)->SetName("ROBERT");
    characters->Insert({0, 0}, OVNameObject("ZED"));
    dialog.SelectList(OVScribefillMgr::kTransitions)->Erase({0, 0});

    dialog.RestoreLists();
    const OVSPTextData& after = mText.GetTextData();
    ASSERT_EQ(after.mCharacters.size(), 2U);
    EXPECT_EQ(after.mCharacters[1].GetName(), "BOB");
    EXPECT_EQ(after.mCharacters[1].GetActor(), "Rob Ray");
    EXPECT_EQ(after.mSceneLocations.size(), 1U);
    EXPECT_EQ(after.mSceneLocations[0].GetName(), "ATTIC");
    ASSERT_EQ(after.mTransitions.size(), 1U);
    EXPECT_EQ(after.mTransitions[0].GetName(), "CUT TO:");
    EXPECT_EQ(after.mSceneIntros.size(), 2U);
    EXPECT_EQ(after.mCharacterExts.size(), 1U);
    EXPECT_EQ(after.mSceneTimes.size(), 1U);
}

TEST_F(ScribefillDialogTest, AlphabetizeSortsTheListOnShowIgnoringCase)
{
    OVScribefillDialog dialog(&mText);
    mText.GetTextData().mSceneTimes = {OVNameObject("bob"), OVNameObject("Alice"),
                                       OVNameObject("carol")};
    dialog.SelectList(OVScribefillMgr::kSceneTimes);
    dialog.AlphabetizeCurrentList();
    EXPECT_EQ(ScribefillDialogNames(*dialog.GetCurrentList()),
              (std::vector<std::string>{"Alice", "bob", "carol"}));

    // Without a list on show the characters sort, actors with them.
    mText.GetTextData().mCharacters = {OVCharacter("bob"), OVCharacter("Alice"),
                                       OVCharacter("carol")};
    mText.GetTextData().mCharacters[0].SetActor("B. Actor");
    dialog.SetCurrentList(nullptr);
    dialog.AlphabetizeCurrentList();
    const std::vector<OVCharacter>& sorted = mText.GetTextData().mCharacters;
    EXPECT_EQ(sorted[0].GetName(), "Alice");
    EXPECT_EQ(sorted[1].GetName(), "bob");
    EXPECT_EQ(sorted[1].GetActor(), "B. Actor");
    EXPECT_EQ(sorted[2].GetName(), "carol");
}

TEST_F(ScribefillDialogTest, CapitalsFollowTheElementOfEachList)
{
    SetCapitals(OVElement::kCharacterType, true);
    SetCapitals(OVElement::kSceneHeadingType, false);
    SetCapitals(OVElement::kTransitionType, true);
    OVScribefillDialog dialog(&mText);
    const std::vector<std::pair<int, bool>> kinds{{1, true},  {2, true}, {3, true}, {4, false},
                                                  {5, false}, {6, true}, {0, true}, {9, true}};
    for (const auto& [kind, upper] : kinds) {
        dialog.SelectList(kind);
        EXPECT_EQ(dialog.IsCurrentListUpperCase(), upper) << kind;
    }
    dialog.SetCurrentList(nullptr);
    EXPECT_FALSE(dialog.IsCurrentListUpperCase());

    std::vector<OVElement>& elements = mDocument->GetScript()->GetElementList().GetElements();
    elements.erase(std::remove_if(elements.begin(), elements.end(),
                                  [](const OVElement& e) {
                                      return e.GetTypeCode() == OVElement::kTransitionType;
                                  }),
                   elements.end());
    OVScribefillDialog without(&mText);
    without.SelectList(OVScribefillMgr::kTransitions);
    EXPECT_FALSE(without.IsCurrentListUpperCase());
}
