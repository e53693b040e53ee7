/*
 * Takes whole script documents with embedded blocks and omitted scenes through saving and
 * reopening. One test builds its objects in a script, the other opens a hand-written file and
 * checks where text, scene and paragraph data end up. Both then compare a dump of the reopened
 * document with the first one, and save again to see that the bytes are the same.
 */
#include "ScriptXMLTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class ScriptEmbeddedObjectsTest : public ScriptXMLTest
{
protected:
    // The names of the children of the first "Paragraph" of "Content" that
    // has a child of that name.
    static std::vector<std::string> ChildrenOfParagraphWith(const std::string& bytes,
                                                            const std::string& name)
    {
        std::vector<std::string> names;
        const std::unique_ptr<OVXML> xml = Parsed(bytes);
        if (!xml || !xml->GoToChild("Content") || !xml->GoToChild("Paragraph"))
            return names;
        do {
            // The continue jumps to the loop's condition, which moves on to the next "Paragraph";
            // the cursor is still on the current one, because the failed search did not move it.
            if (!xml->GoToChild(name))
                continue;
            // A successful search leaves the cursor on the child that was found, so it goes back
            // up and then to the first child, to list the names from the start.
            xml->GoToParent();
            xml->GoToFirstChild();
            // Node type 1 is an element, so text and comments between the children are left out of
            // the names.
            do
                if (xml->GetNodeType() == 1)
                    names.push_back(xml->GetNodeName());
            while (xml->GoToNextSibling());
            return names;
        } while (xml->GoToNextNamedSibling("Paragraph"));
        return names;
    }
};

TEST_F(ScriptEmbeddedObjectsTest, ABlockAndAnOmittedSceneSurviveASaveAndReopen)
{
    const std::unique_ptr<OVSPDocument> document = NewScript();
    OVScript& script = *document->GetScript();
    OVSPText& text = *script.GetText();
    SetParagraphs(script, {{OVElement::kSceneHeadingType, "INT. HALL - DAY"},
                           {OVElement::kCharacterType, "BOB"},
                           {OVElement::kDialogueType, "Hello."},
                           {OVElement::kCharacterType, "ANN"},
                           {OVElement::kParentheticalType, "(softly)"},
                           {OVElement::kDialogueType, "Hi."},
                           {OVElement::kActionType, "They leave."},
                           {OVElement::kSceneHeadingType, "EXT. YARD - NIGHT"},
                           {OVElement::kActionType, "Rain."}});
    // "INT. HALL - DAY" is 15 characters and its mark one more, so the first cue, BOB, starts at
    // offset 16, and the block takes its place there.
    ASSERT_EQ(text.InsertDualDialogue(16), 16);
    script.UpdateScenes();
    // Searched for and not counted, since the block has replaced the paragraphs of both speeches
    // and moved what follows. The scenes were updated just before, so that the index looked up
    // from this offset fits the changed text.
    const std::int32_t yard =
        static_cast<std::int32_t>(QuireTextTest::Text(text).find("EXT. YARD"));
    script.GetScene(script.GetSceneIndexAt(yard)).Omit();
    script.UpdateScenes();
    const std::string saved = Dump(*document);
    // Both objects have to be in the first dump. Without this, a script that had lost them before
    // saving would still compare equal after reopening.
    ASSERT_NE(saved.find("dual dialogue left 'BOB\rHello.' right 'ANN\r(softly)\rHi.'"),
              std::string::npos)
        << saved;
    ASSERT_NE(saved.find("omitted scene 'EXT. YARD - NIGHT\rRain.\r'"), std::string::npos) << saved;

    const std::string bytes = Save(*document, "blocks.orvane");
    // The block stands alone in its paragraph, with no empty text run written beside it.
    EXPECT_EQ(ChildrenOfParagraphWith(bytes, "DualDialogue"),
              (std::vector<std::string>{"DualDialogue"}));
    const std::unique_ptr<OVSPDocument> reopened = Reopen("blocks.orvane");
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(Dump(*reopened), saved);
    EXPECT_EQ(Save(*reopened, "again.orvane"), bytes);
}

TEST_F(ScriptEmbeddedObjectsTest, TextAroundAnOmittedSceneAndDataAfterItKeepTheirPlaces)
{
    // "OMITTED after" without the scene: offset 9 is the "f".
    const std::string file = ScriptFile(
        "<Paragraph Type=\"Scene Heading\"><Text>OMITTED</Text>"
        "<OmittedScene><Paragraph Type=\"Scene Heading\"><Text>INT. HALL</Text></Paragraph>"
        "<Paragraph Type=\"Action\"><Text Style=\"Bold\">A door.</Text></Paragraph>"
        "</OmittedScene><Text> after</Text>"
        "<UserParagraphData Offset=\"9\"><Mark Offset=\"9\"/></UserParagraphData></Paragraph>");
    const std::unique_ptr<OVSPDocument> document = OpenBytes("omitted.orvane", file);
    ASSERT_NE(document, nullptr);
    OVSPText& text = *document->GetScript()->GetText();
    // The scene's item takes two characters.
    ASSERT_EQ(text.GetTextLength(), 15) << QuireTextTest::Text(text);
    EXPECT_EQ(text.GetText(OVRangeSpec(0, 7), false, false), "OMITTED");
    // The item covers offsets 7 and 8, so the second run starts at 9 and ends at 9 + 6 = 15.
    EXPECT_EQ(text.GetText(OVRangeSpec(9, 15), false, false), " after");
    ASSERT_EQ(text.GetEmbeddedRefAt(7).GetType(), OVEmbeddedRef::kOmittedScene);
    const OVEmbeddedOmittedScene scene(text.GetEmbeddedRefAt(7).GetHandle());
    OVQuireText& hidden = *scene.GetQuireText();
    EXPECT_EQ(QuireTextTest::Text(hidden), "INT. HALL\rA door.\r");
    // "INT. HALL" is 9 characters and its mark stands at offset 9, so "A door." covers 10 to 17.
    // The lowest style bit is bold, set here and clear in the heading.
    EXPECT_EQ(hidden.GetFontDesc(OVRangeSpec(10, 17)).GetStyle() & 1, 1) << "bold kept";
    EXPECT_EQ(hidden.GetFontDesc(OVRangeSpec(0, 9)).GetStyle() & 1, 0);

    const std::string bytes = Save(*document, "saved.orvane");
    // Saving adds SceneProperties, which the opened file did not have. The scene still splits the
    // text into two runs, and the data comes last.
    EXPECT_EQ(ChildrenOfParagraphWith(bytes, "OmittedScene"),
              (std::vector<std::string>{"SceneProperties", "Text", "OmittedScene", "Text",
                                        "UserParagraphData"}));
    // Offsets in the file do not count the scene's two characters. The "f" is at 11 in the
    // script's text but has to be written as 9 again, or the data would drift by 2 with every
    // save.
    EXPECT_NE(bytes.find("<UserParagraphData Offset=\"9\">"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("<Mark Offset=\"9\"/>"), std::string::npos) << bytes;
    const std::unique_ptr<OVSPDocument> reopened = Reopen("saved.orvane");
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(Dump(*reopened), Dump(*document));
    EXPECT_EQ(Save(*reopened, "again.orvane"), bytes);
}

} // namespace
