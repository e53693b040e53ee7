#include "OVCastList.h"
#include "OVElement.h"
#include "OVFontDesc.h"
#include "OVRangeSpec.h"
#include "OVScene.h"
#include "OVScript.h"
#include "ScriptXMLTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A whole script saved, parsed again, reopened into a new document and
// dumped: the dumps are equal, and the reopened script saves to the same
// bytes.
class ScriptXmlRoundTripTest : public ScriptXMLTest
{
};

TEST_F(ScriptXmlRoundTripTest, AScriptSavedAndReopenedIsTheSameAndSavesTheSameBytes)
{
    const std::unique_ptr<OVSPDocument> original = NewScript();
    OVScript& script = *original->GetScript();
    SetParagraphs(script, {{OVElement::kSceneHeadingType, "INT. KITCHEN - DAY"},
                           {OVElement::kActionType, "Mary stirs the soup."},
                           {OVElement::kCharacterType, "MARY"},
                           {OVElement::kDialogueType, "It is never enough."},
                           {OVElement::kCharacterType, "BOB"},
                           {OVElement::kDialogueType, "Then add salt."},
                           {OVElement::kSceneHeadingType, "EXT. GARDEN - NIGHT"},
                           {OVElement::kActionType, "Rain on the roses."}});
    OVSPText& text = *script.GetText();
    // "never" bold.
    text.ApplyFontDesc(OVFontDesc::MakeStyle(0x1), OVRangeSpec(51, 56), 0);
    script.RebuildScenes();
    OVScene kitchen = script.GetScene(0);
    kitchen.SetTitle("The soup");
    kitchen.SetSummary("Mary cooks.\rBob advises.");
    kitchen.SetColorIndex(3);
    kitchen.SetCharacterArc("MARY", "gives up on salt");
    kitchen.SetCharacterArc("BOB", "");

    const std::string first = Save(*original, "First.ovx");
    const std::unique_ptr<OVSPDocument> reopened = Reopen("First.ovx");
    ASSERT_TRUE(reopened);
    EXPECT_EQ(Dump(*reopened), Dump(*original));
    const OVScene back = reopened->GetScript()->GetScene(0);
    EXPECT_EQ(back.GetTitle(), "The soup");
    EXPECT_EQ(back.GetColorIndex(), 3);
    EXPECT_EQ(Save(*reopened, "Second.ovx"), first);
}

} // namespace
