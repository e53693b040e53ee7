/*
 * Checks how OVXMLMoresAndContinuedsNode writes a script's MORE and CONT'D settings as XML and
 * reads them back. The writing side fills the live settings of the fixture's script, serializes
 * them under an Orvane root and looks at the text; the reading side parses a fragment into the
 * same script and compares. Reading tests therefore fill the script with other values first, or
 * leftovers could pass for values that were read. Both fixture helpers also require that the node
 * leaves the XML cursor on the root, where it found it.
 */
#include "OVXMLMoresAndContinuedsNode.h"

#include "OVFontDesc.h"
#include "OVFontSpec.h"
#include "OVMoreContinued.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVXML.h"
#include "ScriptTestSupport.h"
#include "XMLTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The node is given the text while the tests use the settings of the script. Both lead to the same
// OVMoreContinued, so a change made through Settings() shows up in Written().
class OVXMLMoresAndContinuedsNodeTest : public ScriptTest
{
protected:
    OVSPText& Text() const { return *mScript.GetText(); }
    OVMoreContinued& Settings() { return mScript.GetMoreContinued(); }

    // The root is created first because the node adds its section under the current element. The
    // name check catches a Write that goes down into the section and does not come back up, which
    // would put whatever is written next in the wrong place.
    std::string Written() const
    {
        auto xml = NewXML();
        xml->CreateDocument("Orvane");
        OVXMLMoresAndContinuedsNode(xml.get(), &Text()).Write();
        EXPECT_EQ(xml->GetNodeName(), "Orvane");
        return Serialized(*xml);
    }

    // After follows the given elements, so finding it from the cursor's place proves that Read
    // came back to the root, whether or not it found its section. A failed parse ends only this
    // helper and not the calling test.
    void ReadFrom(const std::string& elements) const
    {
        const std::unique_ptr<OVXML> xml = Parsed("<Orvane>" + elements + "<After/></Orvane>");
        ASSERT_TRUE(xml) << elements;
        OVXMLMoresAndContinuedsNode(xml.get(), &Text()).Read();
        EXPECT_EQ(xml->GetNodeName(), "Orvane");
        EXPECT_TRUE(xml->GoToChild("After"));
    }

    // Settings unlike the reading defaults in every field.
    void HoldOthers()
    {
        OVMoreContinued& settings = Settings();
        // Dialogue markers come before kSceneBottom and read as on by default, scene markers from
        // there on as off, so the comparison gives each flag the opposite: false, false, true,
        // true. The texts become "held 0", "held 1" and so on.
        for (int marker = 0; marker < OVMoreContinued::kMarkerCount; ++marker) {
            settings.SetString(marker, "held " + std::to_string(marker));
            settings.SetFlag(marker, marker >= OVMoreContinued::kSceneBottom);
        }
        settings.mAutoCharacterContinued = false;
        settings.SetDrawContinuedNums(true);
        settings.GetFontSpec() =
            OVFontSpec("Held Font", 30, kBoldStyle, kColorRed, kColorBlue, 0, 0);
    }

    OVScript mScript;
};

void ExpectFont(const OVFontSpec& font, const std::string& name, int size, int style,
                const OVColor& text, const OVColor& back)
{
    EXPECT_EQ(font.GetFont(), name);
    EXPECT_EQ(font.GetSize(), size);
    EXPECT_EQ(font.GetStyle(), style);
    EXPECT_EQ(font.GetTextColor(), text);
    EXPECT_EQ(font.GetBackColor(), back);
}

TEST_F(OVXMLMoresAndContinuedsNodeTest, FontThenDialogueThenSceneBreaksInTheirAttributeOrder)
{
    OVMoreContinued& settings = Settings();
    settings.GetFontSpec() =
        OVFontSpec("Courier Orvane", 11, kBoldStyle | kItalicStyle, kColorBlue, kColorWhite, 0, 0);
    settings.SetDialogueBottom("(MORE)");
    settings.SetDialogueTop("");
    settings.SetDialogueBottomOfPage(true);
    settings.SetDialogueTopOfNext(false);
    settings.mAutoCharacterContinued = true;
    settings.SetSceneBottomOfPage(false);
    settings.SetSceneTopOfNext(true);
    settings.SetDrawContinuedNums(true);
    settings.SetSceneBottom("(CONTINUED)");
    settings.SetSceneTop("CONTINUED:");

    const std::string written = Written();
    // Colours have four hex digits for each of red, green and blue, so pure blue is 0000 0000
    // FFFF. Searching for the whole element fixes the order of its attributes as well as their
    // values.
    const std::size_t font =
        written.find("<FontSpec Font=\"Courier Orvane\" Size=\"11\" Style=\"Bold+Italic\" "
                     "Color=\"#00000000FFFF\" Background=\"#FFFFFFFFFFFF\" RevisionID=\"0\" "
                     "AdornmentStyle=\"0\"/>");
    // Texts are written also when empty.
    const std::size_t dialogue = written.find(
        "<DialogueBreaks DialogueBottom=\"(MORE)\" DialogueTop=\"\" BottomOfPage=\"Yes\" "
        "TopOfNext=\"No\" AutomaticCharacterContinueds=\"Yes\"/>");
    const std::size_t scene =
        written.find("<SceneBreaks SceneBottomOfPage=\"No\" SceneTopOfNext=\"Yes\" "
                     "ContinuedNumber=\"Yes\" SceneBottom=\"(CONTINUED)\" "
                     "SceneTop=\"CONTINUED:\"/>");
    // A failed find gives npos, the largest possible size, which would let some of the order
    // checks below pass by accident, so that is ruled out first.
    ASSERT_NE(font, std::string::npos) << written;
    ASSERT_NE(dialogue, std::string::npos) << written;
    ASSERT_NE(scene, std::string::npos) << written;
    EXPECT_LT(written.find("<MoresAndContinueds>"), font);
    EXPECT_LT(font, dialogue);
    EXPECT_LT(dialogue, scene);
}

TEST_F(OVXMLMoresAndContinuedsNodeTest, TextsSwitchesAndFontComeBack)
{
    OVMoreContinued& settings = Settings();
    settings.SetDialogueBottom("(MAS)");
    // The escape stands for one byte beyond ASCII and ends at the parenthesis, which is no hex
    // digit. The byte must come through both writing and parsing unchanged.
    settings.SetDialogueTop("(CONT'D \x8E)");
    settings.SetSceneBottom("[more scene]");
    settings.SetSceneTop("SCENE GOES ON");
    settings.SetDialogueBottomOfPage(false);
    settings.SetDialogueTopOfNext(true);
    settings.SetSceneBottomOfPage(true);
    settings.SetSceneTopOfNext(false);
    settings.mAutoCharacterContinued = false;
    settings.SetDrawContinuedNums(true);
    const OVColor grey(0x4000, 0x4000, 0x4000);
    const OVColor cream(0xFFFF, 0xF0F0, 0xD0D0);
    settings.GetFontSpec() =
        OVFontSpec("Courier Orvane", 14, kUnderlineStyle | kBoldStyle, grey, cream, 0, 0);
    // This has to be a copy: settings refers to the script's live object, which HoldOthers is
    // about to overwrite.
    const OVMoreContinued saved = settings;
    const std::string written = Written();

    HoldOthers();
    const std::unique_ptr<OVXML> xml = Parsed(written);
    ASSERT_TRUE(xml);
    OVXMLMoresAndContinuedsNode(xml.get(), &Text()).Read();

    for (int marker = 0; marker < OVMoreContinued::kMarkerCount; ++marker) {
        EXPECT_EQ(Settings().GetString(marker), saved.GetString(marker)) << marker;
        EXPECT_EQ(Settings().GetFlag(marker), saved.GetFlag(marker)) << marker;
    }
    EXPECT_FALSE(Settings().mAutoCharacterContinued);
    EXPECT_TRUE(Settings().GetDrawContinuedNums());
    ExpectFont(Settings().GetFontSpec(), "Courier Orvane", 14, kUnderlineStyle | kBoldStyle, grey,
               cream);
}

TEST_F(OVXMLMoresAndContinuedsNodeTest, WithoutTheSectionTheScriptGetsTheReadingDefaults)
{
    // The defaults have to be assigned and not just left alone, so the script starts with other
    // values. The file holds a different section to show that it is not mistaken for this one.
    HoldOthers();
    ReadFrom("<LockedPages/>");
    const OVMoreContinued& settings = Settings();
    EXPECT_EQ(settings.GetDialogueBottom(), "(MORE)");
    EXPECT_EQ(settings.GetDialogueTop(), "(CONT'D)");
    EXPECT_EQ(settings.GetSceneBottom(), "(CONTINUED)");
    EXPECT_EQ(settings.GetSceneTop(), "CONTINUED:");
    EXPECT_TRUE(settings.GetDialogueBottomOfPage());
    EXPECT_TRUE(settings.GetDialogueTopOfNext());
    EXPECT_TRUE(settings.mAutoCharacterContinued);
    EXPECT_FALSE(settings.GetSceneBottomOfPage());
    EXPECT_FALSE(settings.GetSceneTopOfNext());
    EXPECT_FALSE(settings.GetDrawContinuedNums());
    ExpectFont(settings.GetFontSpec(), "Courier Orvane", 12, 0, kColorBlack, kColorWhite);
}

TEST_F(OVXMLMoresAndContinuedsNodeTest, TextsAndSwitchesReadWithTheirDefaults)
{
    // The four texts, then the four marker switches, the automatic CONT'D
    // and the numbering switch.
    struct Expected
    {
        std::vector<std::string> mTexts;
        std::vector<bool> mFlags;
        bool mAuto;
        bool mNumbers;
    };
    const Expected defaults{{"(MORE)", "(CONT'D)", "(CONTINUED)", "CONTINUED:"},
                            {true, true, false, false},
                            true,
                            false};
    struct Case
    {
        const char* mChildren;
        Expected mExpected;
    };
    // Each case gives only the content of the section. The single space in SceneTop is kept as a
    // text, since just the empty string falls back; "0", "1", "on", "True" and "False" are no
    // switch words, so those switches keep their defaults.
    const Case cases[] = {
        {"", defaults},
        {"<DialogueBreaks/><SceneBreaks/>", defaults},
        // An empty text is the default text.
        {"<DialogueBreaks DialogueBottom=\"\" DialogueTop=\"\"/>"
         "<SceneBreaks SceneBottom=\"\" SceneTop=\"\"/>",
         defaults},
        {"<DialogueBreaks DialogueBottom=\"a\" DialogueTop=\"b\"/>"
         "<SceneBreaks SceneBottom=\"c\" SceneTop=\" \"/>",
         {{"a", "b", "c", " "}, {true, true, false, false}, true, false}},
        // Yes and no in any case; other words keep the default.
        {"<DialogueBreaks BottomOfPage=\"no\" TopOfNext=\"NO\" "
         "AutomaticCharacterContinueds=\"nO\"/>"
         "<SceneBreaks SceneBottomOfPage=\"yes\" SceneTopOfNext=\"YES\" ContinuedNumber=\"Yes\"/>",
         {defaults.mTexts, {false, false, true, true}, false, true}},
        {"<DialogueBreaks BottomOfPage=\"False\" TopOfNext=\"0\" "
         "AutomaticCharacterContinueds=\"\"/>"
         "<SceneBreaks SceneBottomOfPage=\"True\" SceneTopOfNext=\"1\" ContinuedNumber=\"on\"/>",
         defaults},
        // One group missing: the other is still read.
        {"<SceneBreaks SceneTopOfNext=\"Yes\" SceneTop=\"ON:\"/>",
         {{"(MORE)", "(CONT'D)", "(CONTINUED)", "ON:"}, {true, true, false, true}, true, false}},
        {"<DialogueBreaks TopOfNext=\"No\" DialogueTop=\"(ON)\"/>",
         {{"(MORE)", "(ON)", "(CONTINUED)", "CONTINUED:"},
          {true, false, false, false},
          true,
          false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mChildren);
        // Repeated for each case, so that nothing the previous one read can stand in for a
        // default.
        HoldOthers();
        ReadFrom(std::string("<MoresAndContinueds>") + c.mChildren + "</MoresAndContinueds>");
        const OVMoreContinued& settings = Settings();
        for (int marker = 0; marker < OVMoreContinued::kMarkerCount; ++marker) {
            // The marker number indexes the expected lists, so their order has to follow the
            // markers: dialogue bottom, dialogue top, scene bottom, scene top.
            EXPECT_EQ(settings.GetString(marker), c.mExpected.mTexts[marker]) << marker;
            EXPECT_EQ(settings.GetFlag(marker), c.mExpected.mFlags[marker]) << marker;
        }
        EXPECT_EQ(settings.mAutoCharacterContinued, c.mExpected.mAuto);
        EXPECT_EQ(settings.GetDrawContinuedNums(), c.mExpected.mNumbers);
    }
}

TEST_F(OVXMLMoresAndContinuedsNodeTest, TheFontIsWhatFontSpecGivesOverAnEmptyDescription)
{
    const std::string defaultName = OVFontDesc().GetFont();
    struct Case
    {
        const char* mChildren;
        std::string mFont;
        int mSize;
        int mStyle;
        OVColor mText;
        OVColor mBack;
    };
    // Attributes fall back one by one. In the last case size 0 becomes 12 and the word red becomes
    // black, while the background beside them is still read as blue.
    const Case cases[] = {
        // Not "Courier Orvane": that is only for a file without the section.
        {"", defaultName, 12, 0, kColorBlack, kColorWhite},
        {"<FontSpec Size=\"10\"/>", defaultName, 10, 0, kColorBlack, kColorWhite},
        {"<FontSpec Font=\"Courier Orvane\" Style=\"Italic\" Color=\"#FFFF00000000\"/>",
         "Courier Orvane", 12, kItalicStyle, kColorRed, kColorWhite},
        {"<FontSpec Size=\"0\" Color=\"red\" Background=\"#00000000FFFF\"/>", defaultName, 12, 0,
         kColorBlack, kColorBlue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mChildren);
        // Bold before: a style the file does not give is not kept.
        HoldOthers();
        ReadFrom(std::string("<MoresAndContinueds>") + c.mChildren + "</MoresAndContinueds>");
        ExpectFont(Settings().GetFontSpec(), c.mFont, c.mSize, c.mStyle, c.mText, c.mBack);
    }
}

} // namespace
