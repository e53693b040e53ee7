/*
 * Checks how a list of macros is written to a "Macros" section and read back, including aliases,
 * shortcuts and the elements in which an alias works. Tests either compare the attributes in the
 * saved bytes or flatten the macros to text lines and compare whole lists. The node also takes a
 * list of elements, which matters when an alias names every one of them. A section that is present
 * replaces the list, even with nothing, while a missing one leaves it alone.
 */
#include "OVXMLMacrosNode.h"

#include "OVElement.h"
#include "OVElementList.h"
#include "OVMacroObject.h"
#include "OVXML.h"
#include "XMLFileRoundTrip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;
using Macros = std::vector<OVMacroObject>;

// Every field of a macro as one line, for comparing whole lists.
std::string Describe(const OVMacroObject& m)
{
    std::string activateIn = m.GetActivateIn();
    // The byte 0xFF ends each name in the activate-in text; a visible bar in its place keeps
    // expected values and failure messages readable.
    for (char& c : activateIn) {
        if (c == '\xFF')
            c = '|';
    }
    // The order is name, shortcut, element, text, transition, alias text, flags, activate-in. For
    // example "a/001Q//t/Gone//8/" has no element, no alias text and no activate-in names, and its
    // flags are 8.
    return m.GetName() + "/" + m.GetShortcut() + "/" + m.GetElement() + "/" + m.GetText() + "/" +
           m.GetTransition() + "/" + m.GetAliasText() + "/" + std::to_string(m.GetAliasFlags()) +
           "/" + activateIn;
}

Texts Described(const Macros& macros)
{
    Texts lines;
    for (const OVMacroObject& macro : macros)
        lines.push_back(Describe(macro));
    return lines;
}

// The fields not set here keep a new macro's defaults, among them flags of 8. A shortcut code is
// three 0/1 digits for Shift, Ctrl and Alt followed by the key, so "001Q" is Alt+Q and "0105" is
// Ctrl+5.
OVMacroObject Macro(const std::string& name, const std::string& shortcut, const std::string& text)
{
    OVMacroObject macro;
    macro.SetName(name);
    macro.SetShortcut(shortcut);
    macro.SetText(text);
    return macro;
}

class OVXMLMacrosNodeTest : public ::testing::Test
{
protected:
    OVXMLMacrosNodeTest()
    {
        // These three names are all the elements there are, so an activate-in text that lists all
        // three names every element.
        for (const char* name : {"Scene Heading", "Action", "Character"}) {
            OVElement element;
            element.SetName(name);
            mElements.GetElements().push_back(element);
        }
    }

    // The saved bytes of the macros' section.
    std::string Saved(Macros macros)
    {
        auto xml = NewXML();
        xml->CreateDocument("Orvane");
        OVXMLMacrosNode(xml.get(), &macros, &mElements).Write();
        EXPECT_EQ(xml->GetNodeName(), "Orvane");
        return SavedBytes(*xml);
    }

    void ReadInto(Macros& macros, const std::string& bytes)
    {
        const auto xml = Parsed(bytes);
        ASSERT_TRUE(xml) << bytes;
        OVXMLMacrosNode(xml.get(), &macros, &mElements).Read();
        EXPECT_EQ(xml->GetNodeName(), "Orvane");
    }

    Macros RoundTrip(const Macros& macros)
    {
        // The old entry must vanish; if reading appended instead of replacing, the counts and
        // lines compared by the tests would be off.
        Macros read{Macro("old", "0001", "x")};
        ReadInto(read, Saved(macros));
        return read;
    }

    OVElementList mElements;
};

TEST_F(OVXMLMacrosNodeTest, AttributesAreWrittenInTableOrder)
{
    OVMacroObject macro = Macro("CUTTO", "111K", "CUT TO:");
    macro.SetElement("Transition");
    macro.SetTransition("Scene Heading");
    macro.SetAliasText("ct");
    macro.SetAliasFlags(OVMacroObject::kConfirm | OVMacroObject::kMatchCase);
    // The literal is split because a hex escape takes in every hex digit that follows, and the C
    // of "Character" is one.
    macro.SetActivateIn("Action\xFF"
                        "Character\xFF");
    const std::string saved = Saved({macro});
    EXPECT_EQ(AttributesOf(saved, "Macro"),
              (Texts{"Name=CUTTO", "Shortcut=Ctrl+Shift+Alt+K", "Element=Transition",
                     "Text=CUT TO:", "Transition=Scene Heading"}));
    EXPECT_EQ(AttributesOf(saved, "Alias"),
              (Texts{"Text=ct", "SmartReplace=No", "Confirm=Yes", "WordOnly=No", "MatchCase=Yes"}));
    EXPECT_NE(saved.find("<ActivateIn Element=\"Action\"/>"), std::string::npos) << saved;
    // The names must keep the order they have in the activate-in text.
    EXPECT_LT(saved.find("Element=\"Action\"/>"), saved.find("Element=\"Character\"/>"));
    // The third element is not named by the alias, so it gets no child. The macro's own
    // Transition="Scene Heading" does not match this search, since its tag has an alias inside and
    // does not close itself.
    EXPECT_EQ(saved.find("Scene Heading\"/>"), std::string::npos) << saved;
}

TEST_F(OVXMLMacrosNodeTest, EveryFieldOfEachMacroComesBackInOrder)
{
    OVMacroObject first = Macro("INT", "0111", "INT. ");
    first.SetElement("Scene Heading");
    // XML parsers turn raw tabs and line breaks in attribute values into spaces, so this text
    // comes back intact only if the writer escapes them, along with the markup characters.
    OVMacroObject second = Macro("Alt Q", "001Q", "line one\rline two\n\ttabbed & <quoted> \"x\"");
    second.SetTransition("Action");
    second.SetAliasText("aq");
    second.SetAliasFlags(OVMacroObject::kWordOnly | OVMacroObject::kSmartReplace);
    second.SetActivateIn("Action\xFF");
    const Macros macros{first, second};
    const Macros read = RoundTrip(macros);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].GetText(), second.GetText());
    // An alias that named no element, no element and no transition come
    // back as they were, though written as every element and "None".
    // A macro with its alias written reads its flags from it: the new
    // macro's SmartReplace stays only because the file says "Yes".
    EXPECT_EQ(Described(read), Described(macros));
}

TEST_F(OVXMLMacrosNodeTest, NoShortcutElementOrTransitionIsWrittenNoneAndReadAsNone)
{
    // An empty name and text are written as they are; only shortcut, element and transition get
    // the word "None".
    const std::string saved = Saved({Macro("", "", "")});
    EXPECT_EQ(AttributesOf(saved, "Macro"),
              (Texts{"Name=", "Shortcut=None", "Element=None", "Text=", "Transition=None"}));
    Macros read;
    ReadInto(read, saved);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].GetShortcut(), "");
    EXPECT_EQ(read[0].GetElement(), "");
    EXPECT_EQ(read[0].GetTransition(), "");
}

// An element really named "None" is written as older readers read it, with
// a mark of its own; a "None" without the mark is no element.
TEST_F(OVXMLMacrosNodeTest, AnElementNamedNoneIsMarkedAndComesBackByName)
{
    OVMacroObject named = Macro("n", "", "t");
    named.SetElement("None");
    named.SetTransition("None");
    const std::string saved = Saved({named});
    EXPECT_EQ(AttributesOf(saved, "Macro"),
              (Texts{"Name=n", "Shortcut=None", "Element=None", "ElementNamedNone=Yes", "Text=t",
                     "Transition=None", "TransitionNamedNone=Yes"}));
    EXPECT_EQ(Described(RoundTrip({named})), Texts{Describe(named)});

    Macros read;
    // The mark counts only when it says "Yes": the element marked "No" reads as empty, while the
    // transition keeps the name "None".
    ReadInto(read, "<Orvane><Macros><Macro Element=\"None\" ElementNamedNone=\"No\" "
                   "Transition=\"None\" TransitionNamedNone=\"Yes\"/></Macros></Orvane>");
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].GetElement(), "");
    EXPECT_EQ(read[0].GetTransition(), "None");
}

// Activate-in texts the children alone cannot give back are carried whole
// beside them: a leading end byte, only end bytes, empty names, a name
// without its end byte, every element named one by one. Nothing, and names
// each with its end byte, add nothing.
TEST_F(OVXMLMacrosNodeTest, EveryActivateInTextComesBackExactly)
{
    // mCarried tells whether the children alone would lose something. "Action" without its end
    // byte would come back with one, and naming all three elements has to stay distinct from the
    // empty text, which is also written as every element. "Lyrics" is not in the element list and
    // still needs no extra.
    const struct
    {
        std::string mActivateIn;
        bool mCarried;
    } cases[] = {
        {"", false},
        {"Action\xFF", false},
        {"Lyrics\xFF", false},
        {"\xFF", true},
        {"\xFF\xFF\xFF", true},
        {"\xFF"
         "Action\xFF",
         true},
        {"Action\xFF\xFF"
         "Character\xFF",
         true},
        {"Action", true},
        {"Scene Heading\xFF"
         "Action\xFF"
         "Character\xFF",
         true},
    };
    for (const auto& c : cases) {
        OVMacroObject macro = Macro("m", "", "t");
        macro.SetActivateIn(c.mActivateIn);
        SCOPED_TRACE(Describe(macro));
        const Macros read = RoundTrip({macro});
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0].GetActivateIn(), c.mActivateIn);
        const std::vector<std::string> alias = AttributesOf(Saved({macro}), "Alias");
        // An alias has five regular attributes: its text and four flags. A sixth is there only
        // when the whole activate-in text is carried beside the children.
        EXPECT_EQ(alias.size(), c.mCarried ? 6u : 5u);
    }
}

TEST_F(OVXMLMacrosNodeTest, AShortCodeIsNoShortcutAndALowerCaseKeyIsShownUpperCase)
{
    // A code must have exactly four characters. One with three or five is saved as no shortcut and
    // so reads back empty.
    for (const char* code : {"011", "01111"}) {
        const Macros read = RoundTrip({Macro("m", code, "t")});
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0].GetShortcut(), "") << code;
    }
    const std::string saved = Saved({Macro("m", "001q", "t")});
    EXPECT_EQ(AttributesOf(saved, "Macro")[1], "Shortcut=Alt+Q");
}

TEST_F(OVXMLMacrosNodeTest, ReadingTakesEachValueAsTheTableSays)
{
    struct Case
    {
        const char* mMacro;
        Texts mRead;
    };
    // An absent alias keeps the flags at 8, but a bare "Alias" clears them to 0, because each
    // missing flag counts as no. A transition such as "Gone" is kept although no element has that
    // name.
    const std::vector<Case> cases{
        {"<Macro Name=\"a\" Shortcut=\"Alt+Q\" Element=\"\" Text=\"t\" Transition=\"Gone\"/>",
         // No "Alias": the new macro's flags stay.
         {"a/001Q//t/Gone//8/"}},
        {"<Macro Shortcut=\"None\"/>", {"//////8/"}},
        {"<Macro Shortcut=\"Ctrl+5\"/>", {"/0105/////8/"}},
        // Flags are exactly "Yes"; "yes" is false.
        {"<Macro><Alias Text=\"al\" SmartReplace=\"yes\" Confirm=\"Yes\" WordOnly=\"YES\" "
         "MatchCase=\"No\"/></Macro>",
         {"/////al/2/"}},
        {"<Macro><Alias/></Macro>", {"//////0/"}},
        // Each "ActivateIn" adds its name and the end byte, an empty one too.
        {"<Macro><Alias><ActivateIn Element=\"Action\"/><Other Element=\"X\"/>"
         "<ActivateIn/><ActivateIn Element=\"Lyrics\"/></Alias></Macro>",
         {"//////0/Action||Lyrics|"}},
        {"<Macro Name=\"1\"/><Other Name=\"x\"/><Macro Name=\"2\"/>", {"1//////8/", "2//////8/"}},
        // An empty section empties the list.
        {"", {}},
    };
    for (const Case& c : cases) {
        // The old macro must be gone in every case, including the one with an empty section.
        Macros macros{Macro("old", "0001", "x")};
        ReadInto(macros, std::string("<Orvane><Macros>") + c.mMacro + "</Macros></Orvane>");
        EXPECT_EQ(Described(macros), c.mRead) << c.mMacro;
    }
}

TEST_F(OVXMLMacrosNodeTest, AnEmptyActivateInNameIsDroppedByTheNextWrite)
{
    Macros macros;
    // Reading gives an end byte followed by "Action" and its own end byte. The next write makes a
    // child only for the real name.
    ReadInto(macros, "<Orvane><Macros><Macro><Alias><ActivateIn Element=\"\"/>"
                     "<ActivateIn Element=\"Action\"/></Alias></Macro></Macros></Orvane>");
    const std::string saved = Saved(macros);
    // An empty Element on a macro is written as "None", so this search could only match an
    // "ActivateIn" child.
    EXPECT_EQ(saved.find("Element=\"\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("<ActivateIn Element=\"Action\"/>"), std::string::npos) << saved;
}

TEST_F(OVXMLMacrosNodeTest, WithoutTheSectionTheListStays)
{
    // The second root has a "Macros" section, but inside another element; only a direct child of
    // the root counts.
    for (const char* root : {"<Orvane/>", "<Orvane><Other><Macros/></Other></Orvane>"}) {
        Macros macros{Macro("old", "0001", "x")};
        ReadInto(macros, root);
        EXPECT_EQ(Described(macros), Texts{"old/0001//x///8/"}) << root;
    }
}

} // namespace
