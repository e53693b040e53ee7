#include "OVCastList.h"
#include "OVColor.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVFontDesc.h"
#include "OVQuireScrapText.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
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

// The members of a scene's list, each marked "-" when it does not speak.
std::string CastOf(const OVScene& scene)
{
    std::string out;
    const OVCastList cast = scene.GetCastList();
    for (auto member = cast.Begin(); member != cast.End(); ++member)
        out += (out.empty() ? "" : " ") + member->GetName() + (member->IsSpeaking() ? "" : "-");
    return out;
}

// An omitted scene's cast, saved and reopened, is the cast the script
// showed: who speaks in the body its marker keeps, or in a dual dialogue
// put after the marker, still speaks (a file keeps no speaking flags), and
// a character added without a line still does not, whether or not the
// list was built before the scene was left out.
TEST_F(ScriptXmlRoundTripTest, AnOmittedScenesCastComesBackAsItWasShown)
{
    struct Case
    {
        const char* mName;
        bool mListedBefore;
        bool mBlockInBody;
        bool mBlockAfter;
        const char* mCast;
    };
    for (const Case& c :
         {Case{"speeches in the body", true, false, false, "BOB EVE- MARY"},
          Case{"speeches in the body, never listed", false, false, false, "BOB EVE- MARY"},
          Case{"a dual dialogue in the body", true, true, false, "BOB EVE- MARY"},
          Case{"a dual dialogue pasted after the marker", false, false, true,
               "ANN BOB CAL EVE- MARY"},
          Case{"a dual dialogue pasted after the marker, listed before", true, false, true,
               "ANN BOB CAL EVE- MARY"}}) {
        SCOPED_TRACE(c.mName);
        const std::unique_ptr<OVSPDocument> original = NewScript();
        OVScript& script = *original->GetScript();
        OVSPText& text = *script.GetText();
        SetParagraphs(script, {{OVElement::kSceneHeadingType, "INT. KITCHEN - DAY"},
                               {OVElement::kCharacterType, "ANN"},
                               {OVElement::kDialogueType, "Soup?"},
                               {OVElement::kCharacterType, "CAL"},
                               {OVElement::kDialogueType, "Salt."},
                               {OVElement::kSceneHeadingType, "EXT. GARDEN - NIGHT"},
                               {OVElement::kCharacterType, "MARY"},
                               {OVElement::kDialogueType, "Rain."},
                               {OVElement::kCharacterType, "BOB"},
                               {OVElement::kDialogueType, "Roses."},
                               {OVElement::kSceneHeadingType, "INT. HALL - NIGHT"},
                               {OVElement::kActionType, "Quiet."}});
        const auto at = [&text](const char* words) {
            return static_cast<std::int32_t>(
                text.GetText(OVRangeSpec(0, text.GetTextLength()), false, false).find(words));
        };
        const std::int32_t kitchenBlock = at("ANN");
        ASSERT_EQ(text.InsertDualDialogue(OVTextPosition(kitchenBlock)), kitchenBlock);
        if (c.mBlockInBody) {
            ASSERT_GE(text.InsertDualDialogue(OVTextPosition(at("MARY"))), 0);
        }
        script.RebuildScenes();
        ASSERT_EQ(script.GetSceneCount(), 4);
        OVScene garden = script.GetScene(1);
        garden.AddCharacter("EVE", "", false);
        // As the program's idle time builds it while the scene is there.
        if (c.mListedBefore)
            garden.RebuildCastList();
        garden.Omit();
        script.RebuildScenes();
        ASSERT_TRUE(script.GetScene(1).IsOmitted());
        if (c.mBlockAfter) {
            const std::unique_ptr<OVQuireScrapText> scrap =
                text.CopyToNewScrap(OVRangeSpec(kitchenBlock, kitchenBlock + 3));
            text.PasteScrap(*scrap, OVRangeSpec(at("INT. HALL")));
            script.RebuildScenes();
            ASSERT_EQ(script.GetSceneCount(), 4);
        }

        const std::string first = Save(*original, "First.ovx");
        EXPECT_EQ(CastOf(script.GetScene(1)), c.mCast);
        const std::unique_ptr<OVSPDocument> reopened = Reopen("First.ovx");
        ASSERT_TRUE(reopened);
        EXPECT_EQ(CastOf(reopened->GetScript()->GetScene(1)), c.mCast);
        EXPECT_EQ(Save(*reopened, "Second.ovx"), first);
    }
}

} // namespace
