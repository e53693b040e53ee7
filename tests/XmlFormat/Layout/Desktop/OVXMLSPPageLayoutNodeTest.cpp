/*
 * Checks the page layout section of a script, which adds a sentence-break flag and an AutoCastList
 * child to what a plain text has. Tests change the text of one script, then write it out with
 * Written or load a fragment into it with ReadFrom. Writing ignores the stored cast-list settings
 * and puts out fixed ones. Reading compares the cast-list name with the script's elements, so the
 * element list set up by the fixture decides what those tests expect.
 */
#include "OVXMLSPPageLayoutNode.h"

#include "OVElement.h"
#include "OVElementList.h"
#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVScript.h"
#include "OVXML.h"
#include "ScriptTestSupport.h"
#include "XMLTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

class OVXMLSPPageLayoutNodeTest : public ScriptTest
{
protected:
    OVXMLSPPageLayoutNodeTest()
    {
        AddStandardElements(mScript);
        // An element beyond the standard set, giving the cast-list tests a name that is stored
        // just as it is read.
        OVElement lyrics;
        lyrics.SetName("Lyrics");
        mScript.GetElementList().GetElements().push_back(lyrics);
    }

    // Const, yet it hands out a text that can be changed; that is what lets the const ReadFrom
    // load into it.
    OVSPText& Text() const { return *mScript.GetText(); }
    // Returns a reference, so tests set the stored name by assigning to the call.
    std::string& CastListElement() const { return Text().GetTextData().mLegacyAutoCastListElement; }

    std::string Written() const
    {
        auto xml = NewXML();
        xml->CreateDocument("Orvane");
        OVXMLSPPageLayoutNode(xml.get(), &Text()).WriteSection();
        EXPECT_EQ(xml->GetNodeName(), "Orvane");
        return Serialized(*xml);
    }

    void ReadFrom(const std::string& elements) const
    {
        const std::unique_ptr<OVXML> xml = Parsed("<Orvane>" + elements + "</Orvane>");
        ASSERT_TRUE(xml);
        OVXMLSPPageLayoutNode(xml.get(), &Text()).ReadSection();
        EXPECT_EQ(xml->GetNodeName(), "Orvane");
    }

    // GoogleTest builds a new fixture for each test, so a test may remove elements without
    // affecting the others.
    OVScript mScript;
};

TEST_F(OVXMLSPPageLayoutNodeTest, TheSentenceFlagComesLastAndTheCastListIsAlwaysAutomatic)
{
    Text().SetBreakPagesAtSentenceEnd(false);
    Text().SetInvisiblesColor(OVColor(0x8080, 0x8080, 0x8080));
    OVSPTextData& data = Text().GetTextData();
    // All three settings are the opposite of what must be written, so Yes, Yes and Cast List in
    // the output cannot have come from them.
    data.mLegacyAutoCastListFlag = false;
    data.mLegacyAutoCastListAddParens = false;
    data.mLegacyAutoCastListElement = "Lyrics";

    const std::string written = Written();
    EXPECT_NE(written.find("InvisiblesColor=\"#808080808080\" "
                           "BreakDialogueAndActionAtSentences=\"No\">"),
              std::string::npos)
        << written;
    const std::unique_ptr<OVXML> xml = Parsed(written);
    ASSERT_TRUE(xml && xml->GoToChild("PageLayout") && xml->GoToFirstChild());
    std::vector<std::string> children;
    // Counting only element nodes keeps any whitespace text between the tags out of the list. The
    // loop can test at its end because GoToFirstChild has already found a node.
    do {
        if (xml->GetNodeType() == OVXML::kElementNode)
            children.push_back(xml->GetNodeName());
    } while (xml->GoToNextSibling());
    EXPECT_EQ(children, (std::vector<std::string>{"PageSize", "AutoCastList"}));
    EXPECT_NE(written.find("<AutoCastList AddParentheses=\"Yes\" AutomaticallyGenerate=\"Yes\" "
                           "CastListElement=\"Cast List\"/>"),
              std::string::npos)
        << written;
}

TEST_F(OVXMLSPPageLayoutNodeTest, AScriptWrittenAndReadBackKeepsItsLayout)
{
    Text().SetBreakPagesAtSentenceEnd(false);
    Text().GetPageData().mTopMargin = 90;
    Text().GetPageData().mFooterMargin = 18;
    Text().GetQuireData().mDocumentLeading = 0;
    Text().SetUsesSmartQuotes(false);
    Text().SetTextColor(OVColor(0x0101, 0x0202, 0x0303));
    Text().SetPaperName("A4");
    const std::string written = Written();

    OVScript other;
    // The second script needs its own elements, since the reader looks the cast-list name up in
    // the script it loads into.
    AddStandardElements(other);
    const std::unique_ptr<OVXML> xml = Parsed(written);
    ASSERT_TRUE(xml);
    OVXMLSPPageLayoutNode(xml.get(), other.GetText()).ReadSection();
    OVSPText& read = *other.GetText();
    EXPECT_FALSE(read.GetBreakPagesAtSentenceEnd());
    EXPECT_EQ(read.GetPageData().mTopMargin, 90);
    // Never set before writing, so this is the default coming through beside the changed margins.
    EXPECT_EQ(read.GetPageData().mBottomMargin, 72);
    EXPECT_EQ(read.GetPageData().mFooterMargin, 18);
    EXPECT_EQ(read.GetQuireData().mDocumentLeading, 0);
    EXPECT_FALSE(read.GetUsesSmartQuotes());
    EXPECT_EQ(read.GetTextColor(), OVColor(0x0101, 0x0202, 0x0303));
    EXPECT_EQ(read.GetPaperName(), "A4");
    // Written as "Cast List", a standard element's setting would read as it.
    EXPECT_EQ(read.GetTextData().mLegacyAutoCastListElement, "Cast List");
}

TEST_F(OVXMLSPPageLayoutNodeTest, SentenceBreaksAreOnUnlessTheFileSaysNo)
{
    const std::vector<std::pair<std::string, bool>> cases{
        {"<PageLayout BreakDialogueAndActionAtSentences=\"No\"/>", false},
        {"<PageLayout BreakDialogueAndActionAtSentences=\"Yes\"/>", true},
        {"<PageLayout BreakDialogueAndActionAtSentences=\"no\"/>", true},
        {"<PageLayout/>", true},
        {"<Other BreakDialogueAndActionAtSentences=\"No\"/>", true},
    };
    for (const auto& [elements, on] : cases) {
        // Starts from the opposite of the expected flag, so the reader has to set it in every
        // case, even when there is no PageLayout at all.
        Text().SetBreakPagesAtSentenceEnd(!on);
        CastListElement() = "Lyrics";
        ReadFrom(elements);
        EXPECT_EQ(Text().GetBreakPagesAtSentenceEnd(), on) << elements;
        // Without an AutoCastList the stored name stays, unlike the flag and the margins, which go
        // back to their defaults.
        EXPECT_EQ(CastListElement(), "Lyrics") << elements;
        EXPECT_EQ(Text().GetPageData().mTopMargin, 72) << elements;
    }
}

TEST_F(OVXMLSPPageLayoutNodeTest, TheCastListElementIsKeptOnlyWhenTheScriptHasIt)
{
    const std::vector<std::pair<std::string, std::string>> cases{
        // A standard element stands for the script's cast-list element.
        {"Action", "Cast List"},
        {"Dialogue", "Cast List"},
        {"Lyrics", "Lyrics"},
        {"Cast List", "Cast List"},
        {"Shot", "Shot"},
        // Names compare exactly.
        {"action", "Before"},
        {"Chorus", "Before"},
        {"", "Before"},
    };
    for (const auto& [name, stored] : cases) {
        // Before is no element of the script. Finding it afterwards means the reader rejected the
        // name, as it does for an unknown, empty or wrongly cased one, and left the setting alone.
        CastListElement() = "Before";
        ReadFrom("<PageLayout><AutoCastList AutomaticallyGenerate=\"No\" CastListElement=\"" +
                 name + "\"/></PageLayout>");
        EXPECT_EQ(CastListElement(), stored) << name;
    }
}

TEST_F(OVXMLSPPageLayoutNodeTest, AStandardNameInAScriptWithoutACastListElementNamesTheCastList)
{
    std::vector<OVElement>& elements = mScript.GetElementList().GetElements();
    // Matches by type code, so the element goes whatever its name. remove_if only moves the kept
    // elements forward, and erase then drops the tail.
    elements.erase(std::remove_if(elements.begin(), elements.end(),
                                  [](const OVElement& element) {
                                      return element.GetTypeCode() == OVElement::kCastListType;
                                  }),
                   elements.end());
    // Differs from the expected result, so Cast List must come from the read. As no element of
    // that type is left, the name cannot have been taken from the list.
    CastListElement() = "Lyrics";
    ReadFrom("<PageLayout><AutoCastList CastListElement=\"Transition\"/></PageLayout>");
    EXPECT_EQ(CastListElement(), "Cast List");
}

} // namespace
