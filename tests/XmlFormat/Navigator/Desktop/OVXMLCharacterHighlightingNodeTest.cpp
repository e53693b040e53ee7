/*
 * Tests the XML form of the character highlighting list kept in a script's text data. The fixture
 * builds one scene with two speakers; Saved() writes the list through the node, ReadFrom() fills a
 * script's list from bytes, and Entries() turns a list into short texts that can be compared.
 * Writing is driven by who speaks in the script and not by what is stored, and it may add entries
 * to the stored list on the way. Reading replaces the list whenever the section is there.
 */
#include "OVXMLCharacterHighlightingNode.h"

#include "OVCharacterHighlightList.h"
#include "OVColor.h"
#include "OVElement.h"
#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVScript.h"
#include "OVXML.h"
#include "ScriptTestSupport.h"
#include "XMLFileRoundTrip.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using HighlightTexts = std::vector<std::string>;

// The entries as "Name/#RRRRGGGGBBBB" with "+" when visible.
HighlightTexts Entries(const OVCharacterHighlightList& highlights)
{
    HighlightTexts entries;
    for (int i = 0; i < highlights.GetCount(); ++i) {
        const CharacterHighlightInfo entry = highlights.GetEntry(i);
        const OVColor& c = entry.mColor;
        // Needs 14 bytes, the #, twelve hex digits and the terminator, as long as each channel
        // fits in 16 bits.
        char color[16];
        std::snprintf(color, sizeof color, "#%.4X%.4X%.4X", c.GetRed(), c.GetGreen(), c.GetBlue());
        entries.push_back(entry.mName + "/" + color + (entry.mVisible ? "+" : ""));
    }
    return entries;
}

// ZOE and ADAM speak; NED is only named in a scene's cast list.
class OVXMLCharacterHighlightingNodeTest : public ScriptTest
{
protected:
    OVXMLCharacterHighlightingNodeTest()
    {
        AddStandardElements(mScript);
        SetParagraphs(mScript, {{OVElement::kSceneHeadingType, "INT. ROOM - DAY"},
                                {OVElement::kCharacterType, "ZOE"},
                                {OVElement::kDialogueType, "Hello."},
                                {OVElement::kCharacterType, "ADAM (V.O.)"},
                                {OVElement::kDialogueType, "Hi."}});
        // The scenes have to be rebuilt first, since the cast lists and GetScene(0) depend on
        // them. NED is then added by hand, as no paragraph carries that name.
        mScript.RebuildScenes();
        mScript.RebuildAllSceneCastLists();
        mScript.GetScene(0).AddCharacter("NED", "", false);
    }

    OVCharacterHighlightList& Stored() const
    {
        // A reference to the live list, so the tests can fill or replace it in place even though
        // the method is const.
        return mScript.GetText()->GetTextData().mCharacterHighlighting;
    }

    std::string Saved()
    {
        auto xml = NewXML();
        xml->CreateDocument("Orvane");
        OVXMLCharacterHighlightingNode(xml.get(), mScript.GetText()).Write();
        EXPECT_EQ(xml->GetNodeName(), "Orvane");
        return SavedBytes(*xml);
    }

    void ReadFrom(OVScript& script, const std::string& bytes)
    {
        const auto xml = Parsed(bytes);
        ASSERT_TRUE(xml) << bytes;
        OVXMLCharacterHighlightingNode(xml.get(), script.GetText()).Read();
        EXPECT_EQ(xml->GetNodeName(), "Orvane");
    }

    OVScript mScript;
};

TEST_F(OVXMLCharacterHighlightingNodeTest, SpeakingCharactersAreWrittenInNameOrder)
{
    // A character who no longer speaks keeps a stored entry but is not
    // written; ADAM gets an entry on the way.
    Stored().AddEntry("GONE", true, OVColor(1, 2, 3));
    // Stored names match speakers without regard to case: this entry serves the speaker ZOE, and
    // the file keeps the spelling zoe.
    Stored().AddEntry("zoe", true, OVColor(0xFFFF, 0, 0xFFFF));
    const std::string saved = Saved();
    // Two Character elements are written but only ADAM's attributes come back here, so the helper
    // reports the first one.
    EXPECT_EQ(AttributesOf(saved, "Character"),
              (HighlightTexts{"Name=ADAM", "Color=#FFFFFFFFFFFF", "Visible=No"}));
    EXPECT_NE(saved.find("<Character Name=\"zoe\" Color=\"#FFFF0000FFFF\" Visible=\"Yes\"/>"),
              std::string::npos)
        << saved;
    EXPECT_LT(saved.find("ADAM"), saved.find("zoe"));
    EXPECT_EQ(saved.find("GONE"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("NED"), std::string::npos) << saved;
    // ADAM was appended by Write() itself, white and not visible, after the two entries stored
    // above.
    EXPECT_EQ(Entries(Stored()),
              (HighlightTexts{"GONE/#000100020003+", "zoe/#FFFF0000FFFF+", "ADAM/#FFFFFFFFFFFF"}));

    OVScript read;
    ReadFrom(read, saved);
    EXPECT_EQ(Entries(read.GetText()->GetTextData().mCharacterHighlighting),
              (HighlightTexts{"ADAM/#FFFFFFFFFFFF", "zoe/#FFFF0000FFFF+"}));
}

TEST_F(OVXMLCharacterHighlightingNodeTest, AScriptWithoutSpeakersWritesAnEmptyElement)
{
    OVScript empty;
    // X has a stored entry but nobody speaks, so nothing is written for it.
    empty.GetText()->GetTextData().mCharacterHighlighting.AddEntry("X", true, OVColor(0, 0, 0));
    auto xml = NewXML();
    xml->CreateDocument("Orvane");
    OVXMLCharacterHighlightingNode(xml.get(), empty.GetText()).Write();
    const std::string saved = SavedBytes(*xml);
    EXPECT_NE(saved.find("<CharacterHighlighting/>"), std::string::npos) << saved;
}

TEST_F(OVXMLCharacterHighlightingNodeTest, ReadingReplacesTheListWithTheValidEntries)
{
    struct Case
    {
        const char* mElement;
        HighlightTexts mEntries;
    };
    // The second MARY is dropped but Mary stays, as names are compared with case here. Entries
    // with a missing or empty name go too. BOB's colour has eleven digits and CAL's contains a G,
    // so both turn white, while lower-case hex digits are accepted. BOB's lower-case yes does not
    // count as visible.
    const std::vector<Case> cases{
        // No section: the list stays.
        {"", {"OLD/#000000000000+"}},
        {"<CharacterHighlighting/>", {}},
        {"<CharacterHighlighting>"
         "<Character Name=\"MARY\" Color=\"#ffff0000FFFF\" Visible=\"Yes\"/>"
         "<Character Name=\"Mary\" Color=\"#00000000FFFF\" Visible=\"No\"/>"
         "<Character Name=\"MARY\" Color=\"#000000000000\" Visible=\"Yes\"/>"
         "<Character Color=\"#000000000000\" Visible=\"Yes\"/>"
         "<Character Name=\"\" Visible=\"Yes\"/>"
         "<Other Name=\"X\"/>"
         "<Character Name=\"BOB\" Color=\"#FFFF0000FFF\" Visible=\"yes\"/>"
         "<Character Name=\"CAL\" Color=\"#FFFF0000FFFG\"/>"
         "<Character Name=\"DOT\" Color=\"red\" Visible=\"Yes\"/>"
         "</CharacterHighlighting>",
         {"MARY/#FFFF0000FFFF+", "Mary/#00000000FFFF", "BOB/#FFFFFFFFFFFF", "CAL/#FFFFFFFFFFFF",
          "DOT/#FFFFFFFFFFFF+"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mElement);
        Stored() = OVCharacterHighlightList();
        Stored().AddEntry("OLD", true, OVColor(0, 0, 0));
        ReadFrom(mScript, std::string("<Orvane>") + c.mElement + "</Orvane>");
        EXPECT_EQ(Entries(Stored()), c.mEntries);
    }
}

TEST_F(OVXMLCharacterHighlightingNodeTest, TheFirstOfTwoNamesDifferingInCaseIsTheOneLookedUp)
{
    ReadFrom(mScript, "<Orvane><CharacterHighlighting>"
                      "<Character Name=\"zoe\" Color=\"#FFFF00000000\" Visible=\"Yes\"/>"
                      "<Character Name=\"ZOE\" Color=\"#00000000FFFF\" Visible=\"Yes\"/>"
                      "</CharacterHighlighting></Orvane>");
    // The lookup ignores case and takes the first match, so asking for ZOE returns the red zoe;
    // the later ZOE would give a red value of 0.
    const CharacterHighlightInfo found = Stored().FindOrAdd("ZOE");
    EXPECT_EQ(found.mName, "zoe");
    EXPECT_EQ(found.mColor.GetRed(), 0xFFFF);
}

} // namespace
