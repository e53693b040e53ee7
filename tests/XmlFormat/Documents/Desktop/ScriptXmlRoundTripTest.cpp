#include "OVCastList.h"
#include "OVColor.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVFontDesc.h"
#include "OVRangeSpec.h"
#include "OVScene.h"
#include "OVScript.h"
#include "OVScriptNote.h"
#include "OVScriptNoteMgr.h"
#include "OVStyleSheetID.h"
#include "OVTextPosition.h"
#include "ScriptXMLTestSupport.h"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

namespace pt = boost::posix_time;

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
                           {OVElement::kActionType, "Stirring, tasting, stirring."},
                           {OVElement::kSceneHeadingType, "EXT. GARDEN - NIGHT"},
                           {OVElement::kActionType, "Rain on the roses."},
                           {OVElement::kSceneHeadingType, "INT. HALL - NIGHT"},
                           {OVElement::kActionType, "Quiet."}});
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

    // An element of the writer's own, with a paragraph in it.
    OVElementList elements = script.GetElementList();
    OVElement montage = *elements.GetAction();
    montage.SetName("Montage");
    montage.SetShortcut("");
    montage.GetParagraphSpec().SetLeftIndent(144);
    // A style sheet of its own.
    montage.GetParagraphSpec().SetStyleSheetID(OVStyleSheetID());
    elements.GetElements().push_back(montage);
    original->SetElements(elements);
    script.SetElement(script.GetElementList().FindByName("Montage"), OVRangeSpec(84, 84), true);

    // Two anchored notes in the action, one anchored nowhere.
    OVScriptNoteMgr& notes = *text.GetScriptNoteMgr();
    const auto addNote = [&notes](const std::string& body, const std::string& name, bool anchor) {
        OVScriptNote note;
        note.GetText()->InsertTextAt(body, OVTextPosition(0));
        notes.InsertScriptNote(note, OVColor(65535, 0, 0), name, "Idea",
                               OVScriptNote::TimeToTicks(pt::from_iso_string("20120305T132345")),
                               OVScriptNote::TimeToTicks(pt::from_iso_string("20120306T080000")),
                               anchor);
    };
    text.SetSelectionRange(OVRangeSpec(25, 25), false);
    addNote("More salt?", "Salt", true);
    addNote("Louder.", "Volume", true);
    addNote("Check the ending.", "Ending", false);

    // The two speeches side by side, and the garden scene left out.
    ASSERT_GE(text.InsertDualDialogue(OVTextPosition(40)), 0);
    script.RebuildScenes();
    ASSERT_EQ(script.GetSceneCount(), 4);
    OVScene garden = script.GetScene(1);
    garden.Omit();
    script.RebuildScenes();

    const std::string first = Save(*original, "First.ovx");
    const std::unique_ptr<OVSPDocument> reopened = Reopen("First.ovx");
    ASSERT_TRUE(reopened);
    EXPECT_EQ(Dump(*reopened), Dump(*original));
    const OVScene back = reopened->GetScript()->GetScene(0);
    EXPECT_EQ(back.GetTitle(), "The soup");
    EXPECT_EQ(back.GetColorIndex(), 3);
    // The montage paragraph, wherever the block and the omitted scene put it.
    OVSPText& backText = *reopened->GetSPText();
    int montages = 0;
    for (std::int32_t at = 0; at < backText.GetLength();) {
        const OVElement* element = backText.GetElementAt(OVTextPosition(at));
        if (element && element->GetName() == "Montage")
            ++montages;
        at = backText.GetParagraphTextRange(at).mEnd + 1;
    }
    EXPECT_EQ(montages, 1);
    EXPECT_EQ(reopened->GetSPText()->GetScriptNoteMgr()->GetNoteMap().size(), 3u);
    EXPECT_EQ(Save(*reopened, "Second.ovx"), first);
}

} // namespace
