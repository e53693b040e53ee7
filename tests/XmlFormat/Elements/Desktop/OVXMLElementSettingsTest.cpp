/*
 * Checks that a script's element list survives being written as XML and read back, and how
 * settings from a file are merged into a list that already has elements. Written runs the settings
 * writer under a fresh Orvane root; ReadInto and ReadDocument run the node reader on a parsed one,
 * and both directions must leave the cursor on the root. Lists are mostly compared through
 * ElementDump, so a change to an element the test did not mean to touch shows too.
 */
#include "OVXMLElementNodeReader.h"
#include "OVXMLElementSettingsWriter.h"

#include "OVElement.h"
#include "OVElementList.h"
#include "OVXML.h"
#include "ScriptTestSupport.h"
#include "XMLTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One line per element with everything the settings carry but the style
// sheet, which the file does not. Pagination by the type it names: the file
// names an element of that type where the element named none.
std::string ElementDump(const OVElement& e)
{
    const OVFontSpec& f = e.GetFontSpec();
    const OVParagraphSpec& p = e.GetParagraphSpec();
    std::ostringstream out;
    out << e.GetName() << " | " << f.GetFont() << " " << f.GetSize() << " style " << f.GetStyle()
        << " colour " << f.GetTextColor().GetRed() << "," << f.GetTextColor().GetGreen() << ","
        << f.GetTextColor().GetBlue() << " back " << f.GetBackColor().GetRed() << ","
        << f.GetBackColor().GetGreen() << "," << f.GetBackColor().GetBlue() << " custom "
        << f.GetCustomStyle() << " adornment " << f.GetAdornmentStyle() << " | indents "
        << p.GetFirstIndent() << " " << p.GetLeftIndent() << " " << p.GetRightIndent() << " before "
        << p.GetSpaceBefore() << " spacing " << p.GetSpacing() << " leading " << p.GetLeading()
        << " page " << p.GetNewPage() << " align " << p.GetAlignment() << " | shortcut '"
        << e.GetShortcut() << "' return '" << e.GetReturnKey() << "' paginates as "
        << e.GetPaginateAsTypeCode();
    return out.str();
}

// Keeps the order of the list, so comparing two dumps also compares the number and the order of
// the elements.
std::vector<std::string> ElementDump(const OVElementList& list)
{
    std::vector<std::string> lines;
    for (const OVElement& e : list.GetElements())
        lines.push_back(ElementDump(e));
    return lines;
}

class OVXMLElementSettingsTest : public ScriptTest
{
protected:
    // The test framework builds a new fixture for each test, so changes made to the list in one do
    // not reach the next.
    OVXMLElementSettingsTest() { AddStandardElements(mScript); }

    OVElementList& Elements() { return mScript.GetElementList(); }
    // The lookup is dereferenced unchecked, so the name has to be in the list. After elements were
    // added, look the name up again instead of keeping the reference.
    OVElement& Named(const std::string& name) { return *Elements().FindByName(name); }

    std::string Written()
    {
        // The writer adds to the node the cursor is on, so the root has to be there before it
        // runs.
        auto xml = NewXML();
        xml->CreateDocument("Orvane");
        OVXMLElementSettingsWriter(&Elements(), xml.get()).Write();
        EXPECT_EQ(xml->GetNodeName(), "Orvane");
        return Serialized(*xml);
    }

    // Reads the settings into the list; the cursor must end on the root.
    static void ReadInto(OVElementList& list, const std::string& settings)
    {
        ReadDocument(list, "<Orvane>" + settings + "</Orvane>");
    }

    // A failed ASSERT leaves only this helper, which must return void for that, and the calling
    // test goes on.
    static void ReadDocument(OVElementList& list, const std::string& document)
    {
        const std::unique_ptr<OVXML> xml = Parsed(document);
        ASSERT_TRUE(xml);
        OVXMLElementNodeReader(xml.get(), &list).ReadElements();
        EXPECT_EQ(xml->GetNodeName(), "Orvane");
    }

    OVScript mScript;
};

TEST_F(OVXMLElementSettingsTest, EachElementIsWrittenWithItsFontFormatAndBehaviour)
{
    OVElement& action = Named("Action");
    action.GetFontSpec().SetStyle(1);
    action.GetParagraphSpec().SetRightIndent(504);
    action.GetParagraphSpec().SetSpaceBefore(1);
    action.GetParagraphSpec().SetAlignment(kAlignCenter);
    action.SetPaginateAs("Dialogue");

    const std::unique_ptr<OVXML> xml = Parsed(Written());
    ASSERT_TRUE(xml && xml->GoToChild("ElementSettings"));
    std::vector<std::string> types;
    // GoToChild already stands on the first settings element, so its type is taken before the
    // first move. The types must come in the order of the list.
    do
        types.push_back(xml->GetAttribute("Type"));
    while (xml->GoToNextNamedSibling("ElementSettings"));
    EXPECT_EQ(types, (std::vector<std::string>{"General", "Scene Heading", "Action", "Character",
                                               "Parenthetical", "Dialogue", "Transition", "Shot",
                                               "Cast List"}));

    // The walk above used up the siblings; going up and down again starts over from the first.
    xml->GoToParent();
    xml->GoToChild("ElementSettings");
    ASSERT_TRUE(xml->FindSibling("ElementSettings"));
    // The ASSERT inside also ends the loop when no element has this type.
    while (xml->GetAttribute("Type") != "Action")
        ASSERT_TRUE(xml->GoToNextNamedSibling("ElementSettings"));
    std::vector<std::string> children;
    ASSERT_TRUE(xml->GoToFirstChild());
    // White space between elements can show up as nodes of its own, so only element nodes are
    // collected.
    do
        if (xml->GetNodeType() == OVXML::kElementNode)
            children.push_back(xml->GetNodeName());
    while (xml->GoToNextSibling());
    xml->GoToParent();
    EXPECT_EQ(children, (std::vector<std::string>{"FontSpec", "ParagraphSpec", "Behavior"}));

    ASSERT_TRUE(xml->GoToChild("FontSpec"));
    EXPECT_EQ(xml->GetAttribute("Font"), "Courier Orvane");
    EXPECT_EQ(xml->GetAttribute("Size"), "12");
    EXPECT_EQ(xml->GetAttribute("Style"), "Bold");
    xml->GoToParent();
    ASSERT_TRUE(xml->GoToChild("ParagraphSpec"));
    EXPECT_EQ(xml->GetAttribute("Alignment"), "Center");
    // Indents are kept in 72nds of an inch and written in inches with two decimals: 504 / 72 =
    // 7.00.
    EXPECT_EQ(xml->GetAttribute("RightIndent"), "7.00");
    // One line of "Courier Orvane" 12: ascent 10 and descent 2.
    EXPECT_EQ(xml->GetAttribute("SpaceBefore"), "12");
    EXPECT_EQ(xml->GetAttribute("StartsNewPage"), "No");
    xml->GoToParent();
    ASSERT_TRUE(xml->GoToChild("Behavior"));
    EXPECT_EQ(xml->GetAttribute("PaginateAs"), "Dialogue");
    // Shortcut and return key were not set in this test; they are what the standard Action came
    // with.
    EXPECT_EQ(xml->GetAttribute("Shortcut"), "2");
    EXPECT_EQ(xml->GetAttribute("ReturnKey"), "Action");
}

TEST_F(OVXMLElementSettingsTest, SpaceBeforeInPointsReadsAsLinesRoundedHalvesUp)
{
    const std::vector<std::pair<std::string, int>> cases{
        {"18", 2}, {"12", 1}, {"17", 1}, {"0", 0}, {"36", 3}};
    for (const auto& [points, lines] : cases) {
        SCOPED_TRACE(points);
        ReadInto(Elements(), "<ElementSettings Type=\"Action\"><ParagraphSpec SpaceBefore=\"" +
                                 points + "\"/></ElementSettings>");
        EXPECT_EQ(Named("Action").GetParagraphSpec().GetSpaceBefore(), lines);
    }
}

TEST_F(OVXMLElementSettingsTest, AListWrittenAndReadBackKeepsItsElementsInOrder)
{
    // A copy, so the changes below leave the list's own Action alone.
    OVElement montage = Named("Action");
    montage.SetName("Montage");
    montage.GetFontSpec().SetStyle(2);
    // Three different channel values, so that swapped channels would show.
    montage.GetFontSpec().SetTextColor(OVColor(0x1111, 0x2222, 0x3333));
    // Half an inch, which two decimals hold exactly, so the value comes back unchanged.
    montage.GetParagraphSpec().SetLeftIndent(36);
    montage.GetParagraphSpec().SetSpaceBefore(2);
    montage.GetParagraphSpec().SetSpacing(kDoubleSpacing);
    montage.GetParagraphSpec().SetLeading(kLeadingLoose);
    montage.GetParagraphSpec().SetNewPage(true);
    montage.SetShortcut("9");
    montage.SetReturnKey("Montage");
    montage.SetPaginateAs("Action");
    Elements().GetElements().push_back(montage);
    // Zero has to reach the file as a value. If it were left out, a list read into would keep
    // whatever space it had.
    Named("Dialogue").GetParagraphSpec().SetSpaceBefore(0);
    Named("Scene Heading").GetParagraphSpec().SetSpaceBefore(2);
    Named("Transition").GetParagraphSpec().SetAlignment(kAlignRight);
    const std::vector<std::string> before = ElementDump(Elements());
    const std::string written = Written();

    // Into the same document, and into a new one that lacks the user's
    // element.
    ReadDocument(Elements(), written);
    // Reading a list into itself must neither change an element nor add one twice.
    EXPECT_EQ(ElementDump(Elements()), before);

    OVScript other;
    AddStandardElements(other);
    // Montage is missing here and is added at the end, which is also its place in the first list.
    // The standard elements must give way to the values changed above.
    ReadDocument(other.GetElementList(), written);
    EXPECT_EQ(ElementDump(other.GetElementList()), before);
}

TEST_F(OVXMLElementSettingsTest, AKnownTypeChangesOnlyWhatTheFileGives)
{
    std::vector<std::string> expected = ElementDump(Elements());
    OVElement action = Named("Action");
    action.GetParagraphSpec().SetLeftIndent(108);
    // Action is third, after General and Scene Heading. Only its line may differ, by a left indent
    // of 1.50 * 72 = 108.
    expected[2] = ElementDump(action);

    ReadInto(Elements(), "<ElementSettings Type=\"Action\"><ParagraphSpec LeftIndent=\"1.50\"/>"
                         "</ElementSettings>");

    EXPECT_EQ(ElementDump(Elements()), expected);
}

TEST_F(OVXMLElementSettingsTest, AnUnknownTypeIsAddedAsACopyOfActionWithTheFilesValues)
{
    OVElement& action = Named("Action");
    // Moves Action away from its standard values, so that the new element shows whether it starts
    // from the list's present Action.
    action.GetParagraphSpec().SetRightIndent(500);
    action.SetPaginateAs("Dialogue");
    // Action must have a style sheet here, or the zero expected of the new element would not tell
    // a cleared ID from a copied one.
    ASSERT_NE(action.GetParagraphSpec().GetStyleSheetID().GetStyleID(), 0);
    const std::size_t count = Elements().GetElements().size();

    ReadInto(Elements(), "<ElementSettings Type=\"Montage\"><FontSpec Style=\"Bold\"/>"
                         "</ElementSettings>");

    ASSERT_EQ(Elements().GetElements().size(), count + 1);
    const OVElement& montage = Elements().GetElements().back();
    OVElement expected = Named("Action");
    expected.SetName("Montage");
    // These are not taken from Action: the shortcut stays empty, since Action holds its own, and
    // both return key and pagination name Action itself, although Action paginates as Dialogue
    // here. Only the bold style comes from the file.
    expected.SetShortcut("");
    expected.SetReturnKey("Action");
    expected.SetPaginateAs("Action");
    expected.GetFontSpec().SetStyle(1);
    EXPECT_EQ(ElementDump(montage), ElementDump(expected));
    EXPECT_EQ(montage.GetTypeCode(), OVElement::kUserDefinedType);
    EXPECT_EQ(montage.GetPaginateAs(), "Action");
    EXPECT_EQ(montage.GetParagraphSpec().GetStyleSheetID().GetStyleID(), 0);
    EXPECT_EQ(montage.GetParagraphSpec().GetStyleSheetID().GetParStyleID(), 0);
}

TEST_F(OVXMLElementSettingsTest, ASecondElementOfOneTypeStartsFromTheFirstOnesResult)
{
    ReadInto(Elements(), "<ElementSettings Type=\"Montage\"><ParagraphSpec LeftIndent=\"1.00\" "
                         "RightIndent=\"5.00\"/><Behavior Shortcut=\"9\"/></ElementSettings>"
                         "<ElementSettings Type=\"Montage\"><ParagraphSpec LeftIndent=\"2.00\"/>"
                         "<Behavior ReturnKey=\"Dialogue\"/></ElementSettings>");
    const auto montages =
        std::count_if(Elements().GetElements().begin(), Elements().GetElements().end(),
                      [](const OVElement& e) { return e.GetName() == "Montage"; });
    EXPECT_EQ(montages, 1);
    const OVElement& montage = Named("Montage");
    // The second entry gives a left indent, and 2.00 * 72 = 144 replaces the first one's 72. It
    // gives no right indent, so 5.00 * 72 = 360 stays from the first.
    EXPECT_EQ(montage.GetParagraphSpec().GetLeftIndent(), 144);
    EXPECT_EQ(montage.GetParagraphSpec().GetRightIndent(), 360);
    // Its own shortcut from the first is taken as used, and kept.
    EXPECT_EQ(montage.GetShortcut(), "9");
    EXPECT_EQ(montage.GetReturnKey(), "Dialogue");
}

TEST_F(OVXMLElementSettingsTest, AShortcutAnotherElementHoldsIsNotTaken)
{
    // Entries take effect in file order. Action asks for the 3 that Character holds, keeps its 2
    // and still takes the pagination from the same Behavior. Dialogue then gets D, so the new
    // Lyrics finds it in use and ends up without a shortcut.
    ReadInto(Elements(),
             "<ElementSettings Type=\"Action\"><Behavior Shortcut=\"3\" PaginateAs=\"Dialogue\"/>"
             "</ElementSettings>"
             "<ElementSettings Type=\"Dialogue\"><Behavior Shortcut=\"D\"/></ElementSettings>"
             "<ElementSettings Type=\"Lyrics\"><Behavior Shortcut=\"D\"/></ElementSettings>");
    EXPECT_EQ(Named("Action").GetShortcut(), "2");
    EXPECT_EQ(Named("Action").GetPaginateAs(), "Dialogue");
    EXPECT_EQ(Named("Character").GetShortcut(), "3");
    EXPECT_EQ(Named("Dialogue").GetShortcut(), "D");
    EXPECT_EQ(Named("Lyrics").GetShortcut(), "");
}

TEST_F(OVXMLElementSettingsTest, ElementsWithoutAUsableTypeOrWithNothingToSayChangeNothing)
{
    const std::vector<std::string> before = ElementDump(Elements());
    // In turn: no type, an empty type, a known type with nothing inside, values that cannot be
    // read or are empty, and an element of another name. The dump must come out the same, so no
    // element may be added either.
    ReadInto(Elements(),
             "<ElementSettings><ParagraphSpec LeftIndent=\"3.00\"/></ElementSettings>"
             "<ElementSettings Type=\"\"><FontSpec Size=\"30\"/></ElementSettings>"
             "<ElementSettings Type=\"Action\"/>"
             "<ElementSettings Type=\"Dialogue\"><FontSpec Size=\"x\" Style=\"Shiny\"/>"
             "<ParagraphSpec LeftIndent=\"wide\" Alignment=\"Sideways\" SpaceBefore=\"-4\"/>"
             "<Behavior Shortcut=\"\" ReturnKey=\"\" PaginateAs=\"\"/></ElementSettings>"
             "<Other Type=\"Shot\"/>");
    EXPECT_EQ(ElementDump(Elements()), before);
}

} // namespace
