/*
 * Checks that a scene's title, summary, colour and cast travel with its heading paragraph through
 * a saved script file. One group of tests builds a script in memory, saves it, inspects the XML
 * and reopens it. The other writes a file by hand with HeadingFile and opens it over a scene that
 * already holds values, which tells replaced properties from kept ones. Scenes are then looked at
 * through OVScene objects made from the text and an offset, and casts are compared as plain Member
 * lists.
 */
#include "OVCastList.h"
#include "OVElement.h"
#include "OVScene.h"
#include "OVScript.h"
#include "ScriptXMLTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Member
{
    std::string mName;
    std::string mArcBeat;
    // Lets EXPECT_EQ compare whole vectors, so a cast must match in order and number as well as in
    // names and arc beats.
    bool operator==(const Member& other) const
    {
        return mName == other.mName && mArcBeat == other.mArcBeat;
    }
};

std::vector<Member> Members(const OVScene& scene)
{
    std::vector<Member> members;
    // Kept in a local so that Begin and End belong to the same list and it outlives the loop.
    const OVCastList cast = scene.GetCastList();
    for (auto member = cast.Begin(); member != cast.End(); ++member)
        members.push_back({member->GetName(), member->GetArcBeat()});
    return members;
}

class OVXMLScenePropertiesTest : public ScriptXMLTest
{
protected:
    // One scene heading whose "SceneProperties" holds what is given.
    static std::string HeadingFile(const std::string& attributes, const std::string& children)
    {
        // The properties stand before the Text, so they are read while the heading has no
        // characters yet. Both arguments are pasted in unescaped and must already be valid XML.
        return ScriptFile("<Paragraph Type=\"Scene Heading\"><SceneProperties " + attributes + ">" +
                          children + "</SceneProperties><Text>INT. HALL - DAY</Text></Paragraph>");
    }

    // Two scenes: the first with every property set, the second with none.
    std::unique_ptr<OVSPDocument> TwoScenes()
    {
        std::unique_ptr<OVSPDocument> document = NewScript();
        OVScript& script = *document->GetScript();
        SetParagraphs(script, {{OVElement::kSceneHeadingType, "INT. HALL - DAY"},
                               {OVElement::kActionType, "Quiet."},
                               {OVElement::kSceneHeadingType, "EXT. YARD - NIGHT"}});
        // The scene list has to be built from the new paragraphs before GetScene can look a scene
        // up by index.
        script.RebuildScenes();
        OVScene first = script.GetScene(0);
        first.SetTitle("Opening");
        // The return splits the summary into two paragraphs, which the file must show as two
        // Paragraph elements.
        first.SetSummary("One.\rTwo.");
        first.SetColorIndex(1);
        OVCastList cast;
        cast.AddMember("MARY", "finds out", false);
        first.SetCastList(cast);
        return document;
    }

    // The new script's first scene, which the first paragraph read reuses,
    // with a colour, a summary and a cast of its own.
    std::unique_ptr<OVSPDocument> OpenOverSetScene(const std::string& bytes)
    {
        FileWith("Scene.ovx", bytes);
        std::unique_ptr<OVSPDocument> document = NewScript();
        OVScript& script = *document->GetScript();
        script.RebuildScenes();
        OVScene scene(script.GetText(), 0);
        // Index 3 is the value to look for when a colour in the file was not taken over.
        scene.SetColorIndex(3);
        scene.SetSummary("Old summary");
        scene.AddCharacter("OLD", "", false);
        // A fatal assertion cannot leave a function that returns a value, so this only records the
        // failure and the document is returned either way.
        EXPECT_TRUE(document->OpenXMLFile(FileAt("Scene.ovx")));
        return document;
    }

    // The second argument is an offset into the text, not a scene number. For the first scene both
    // are 0; a later scene needs the offset where its heading starts.
    static OVScene FirstScene(OVSPDocument& document) { return OVScene(document.GetSPText(), 0); }
};

TEST_F(OVXMLScenePropertiesTest, EachHeadingCarriesItsScenesPropertiesAndTheyComeBack)
{
    const std::unique_ptr<OVSPDocument> original = TwoScenes();
    const std::string bytes = Save(*original, "Scenes.ovx");
    const std::unique_ptr<OVXML> xml = Parsed(bytes);
    ASSERT_TRUE(xml && xml->GoToChild("Content") && xml->GoToChild("Paragraph"));

    ASSERT_TRUE(xml->GoToChild("SceneProperties"));
    EXPECT_EQ(xml->GetAttribute("Page"), "1");
    EXPECT_TRUE(xml->HasAttribute("Length"));
    EXPECT_EQ(xml->GetAttribute("Title"), "Opening");
    EXPECT_EQ(xml->GetAttribute("Color"), "#FFFF00000000");
    ASSERT_TRUE(xml->GoToChild("Summary"));
    ASSERT_TRUE(xml->GoToChild("Paragraph"));
    EXPECT_TRUE(xml->GoToNextNamedSibling("Paragraph"));
    // A failed move leaves the cursor where it was, on the second Paragraph. The two steps up
    // below therefore lead to Summary and then to SceneProperties.
    EXPECT_FALSE(xml->GoToNextNamedSibling("Paragraph"));
    xml->GoToParent();
    xml->GoToParent();
    ASSERT_TRUE(xml->GoToChild("SceneArcBeats"));
    ASSERT_TRUE(xml->GoToChild("CharacterArcBeat"));
    EXPECT_EQ(xml->GetAttribute("Name"), "MARY");
    EXPECT_EQ(xml->GetText(), "finds out");
    // Three steps up, through SceneArcBeats and SceneProperties, to the heading's Paragraph, whose
    // siblings are the script's other paragraphs.
    xml->GoToParent();
    xml->GoToParent();
    xml->GoToParent();

    // The second heading: nothing set, so no colour and no summary, but the
    // arc beats all the same. The action between has no properties.
    ASSERT_TRUE(xml->GoToNextNamedSibling("Paragraph"));
    EXPECT_FALSE(xml->GoToChild("SceneProperties"));
    ASSERT_TRUE(xml->GoToNextNamedSibling("Paragraph"));
    ASSERT_TRUE(xml->GoToChild("SceneProperties"));
    // A title is written even when the scene has none, unlike the colour.
    EXPECT_TRUE(xml->HasAttribute("Title"));
    EXPECT_FALSE(xml->HasAttribute("Color"));
    EXPECT_FALSE(xml->GoToChild("Summary"));
    EXPECT_TRUE(xml->GoToChild("SceneArcBeats"));

    const std::unique_ptr<OVSPDocument> reopened = Reopen("Scenes.ovx");
    ASSERT_TRUE(reopened);
    // Compares the scenes of both scripts as dumps; the checks after it name the first scene's
    // properties one by one, so that a failure points at the property.
    EXPECT_EQ(DumpScenes(*reopened->GetScript()), DumpScenes(*original->GetScript()));
    const OVScene first = FirstScene(*reopened);
    EXPECT_EQ(first.GetTitle(), "Opening");
    EXPECT_EQ(first.GetSummary(), "One.\rTwo.");
    EXPECT_EQ(first.GetColorIndex(), 1);
    EXPECT_EQ(Members(first), (std::vector<Member>{{"MARY", "finds out"}}));
}

TEST_F(OVXMLScenePropertiesTest, AColourSetsTheIndexOnlyWhenTheScriptHasIt)
{
    struct Case
    {
        const char* mAttributes;
        int mIndex;
    };
    // The scene starts with index 3. A colour found among the script's scene colours gives its
    // index, so full red becomes 1 and full blue 5. A well-formed colour that is not among them
    // and a word that is no colour value both leave 3.
    const std::vector<Case> cases{
        {"Color=\"#FFFF00000000\"", 1},
        {"Color=\"#00000000FFFF\"", 5},
        {"Color=\"#123412341234\"", 3},
        {"Color=\"red\"", 3},
        // Missing reads as black, which is no scene colour.
        {"", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mAttributes);
        const std::unique_ptr<OVSPDocument> document =
            OpenOverSetScene(HeadingFile(c.mAttributes, "<SceneArcBeats/>"));
        ASSERT_TRUE(document);
        EXPECT_EQ(FirstScene(*document).GetColorIndex(), c.mIndex);
    }
}

// Title, summary and cast are always replaced; page and length are never
// read.
TEST_F(OVXMLScenePropertiesTest, TitleSummaryAndCastAreReplacedPageAndLengthIgnored)
{
    // Only an empty SceneArcBeats is given, so the old summary and the cast member OLD must go
    // although the file names neither.
    const std::unique_ptr<OVSPDocument> bare =
        OpenOverSetScene(HeadingFile("Page=\"99\" Length=\"7\"", "<SceneArcBeats/>"));
    ASSERT_TRUE(bare);
    const OVScene scene = FirstScene(*bare);
    EXPECT_EQ(scene.GetTitle(), "");
    EXPECT_EQ(scene.GetSummary(), "");
    EXPECT_TRUE(Members(scene).empty());
    // The page is the script's own, not the 99 from the file.
    EXPECT_EQ(bare->GetScript()->GetScene(0).GetPage(), "1");

    // Names are upper-cased before they are compared, so mary and MARY are one member and the
    // first arc beat, wins, stays. The entry with an empty name is dropped. Bob stands last in the
    // file but comes first in the cast, as BOB with an empty arc beat.
    const std::unique_ptr<OVSPDocument> full = OpenOverSetScene(HeadingFile(
        "Title=\"T\"", "<Summary><Paragraph><Text>First</Text></Paragraph><Paragraph><Text>"
                       "Second</Text></Paragraph></Summary><SceneArcBeats>"
                       "<CharacterArcBeat Name=\"mary\">wins</CharacterArcBeat>"
                       "<CharacterArcBeat Name=\"\">dropped</CharacterArcBeat>"
                       "<CharacterArcBeat Name=\"MARY\">loses</CharacterArcBeat>"
                       "<CharacterArcBeat Name=\"Bob\"/></SceneArcBeats>"));
    ASSERT_TRUE(full);
    const OVScene read = FirstScene(*full);
    EXPECT_EQ(read.GetTitle(), "T");
    EXPECT_EQ(read.GetSummary(), "First\rSecond");
    EXPECT_EQ(Members(read), (std::vector<Member>{{"BOB", ""}, {"MARY", "wins"}}));
}

// Returns, tabs and line feeds in an arc beat, and characters beyond ASCII
// in a title, come back byte for byte.
TEST_F(OVXMLScenePropertiesTest, ReturnsAndMacRomanCharactersComeBackByteForByte)
{
    const std::string arcBeat = "a\r\rb\tc\nd";
    // "Café “x”…" in Mac OS Roman.
    const std::string title = "Caf\x8E \xD2x\xD3\xC9";
    // A hex escape runs on for as long as hex digits follow. Here a space, an x, a backslash or
    // the closing quote ends each one.
    const std::unique_ptr<OVSPDocument> original = NewScript();
    OVScript& script = *original->GetScript();
    SetParagraphs(script, {{OVElement::kSceneHeadingType, "INT. HALL - DAY"}});
    OVScene scene(script.GetText(), 0);
    scene.SetTitle(title);
    OVCastList cast;
    cast.AddMember("MARY", arcBeat, false);
    scene.SetCastList(cast);
    const std::string bytes = Save(*original, "Bytes.ovx");
    // An XML parser turns a bare return into a line feed, so returns have to be written as
    // character references to survive reopening.
    EXPECT_NE(bytes.find("&#13;&#13;b"), std::string::npos);

    const std::unique_ptr<OVSPDocument> reopened = Reopen("Bytes.ovx");
    ASSERT_TRUE(reopened);
    const OVScene back = FirstScene(*reopened);
    EXPECT_EQ(back.GetTitle(), title);
    EXPECT_EQ(Members(back), (std::vector<Member>{{"MARY", arcBeat}}));
}

} // namespace

namespace {

// A heading still empty when its properties are read lies after the last
// mark of the text; what it carries must not land on the paragraph before.
TEST_F(OVXMLScenePropertiesTest, AnEmptyLastHeadingKeepsItsOwnProperties)
{
    const std::unique_ptr<OVSPDocument> document = OpenBytes(
        "Last.ovx",
        ScriptFile("<Paragraph Type=\"Scene Heading\"><SceneProperties Title=\"First\">"
                   "<SceneArcBeats/></SceneProperties><Text>INT. HALL</Text></Paragraph>"
                   "<Paragraph Type=\"Scene Heading\" Number=\"9\"><SceneProperties "
                   "Title=\"Last\"><SceneArcBeats/></SceneProperties><Text/></Paragraph>"));
    ASSERT_TRUE(document);
    OVSPText& text = *document->GetSPText();
    // The empty last heading adds no characters. The text is nine letters, dots and spaces plus
    // one return, so the second heading starts at offset 10, which is also the end of the text.
    ASSERT_EQ(QuireTextTest::Text(text), "INT. HALL\r");
    EXPECT_EQ(OVScene(&text, 0).GetTitle(), "First");
    EXPECT_EQ(OVScene(&text, 10).GetTitle(), "Last");
    const OVSPParagraphRun* first = text.GetTextData().mParagraphDataMgr.FindRunAt(0);
    ASSERT_TRUE(first);
    // The scene number is set apart from the properties and could slip in the same way: the 9
    // belongs to the run at 10, and the run at 0 must stay without a number.
    EXPECT_EQ(first->GetNumber(), "");
    const OVSPParagraphRun* last = text.GetTextData().mParagraphDataMgr.FindRunAt(10);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->GetNumber(), "9");
}

} // namespace
