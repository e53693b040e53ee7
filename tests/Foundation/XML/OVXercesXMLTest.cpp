/*
 * Exercises the Xerces-backed XML cursor that the installed factory hands out. The tests turn
 * strings into documents, move or change the cursor, and check the result through the cursor
 * itself or in the serialised text. A cursor has one current node that steps, reads and edits work
 * on, so the order of calls in a test matters: parsing leaves it on the root, and creating a child
 * moves it to that child. Names and text passed to the cursor are Mac Roman bytes, while documents
 * are written as UTF-8. Tests that need files make a scratch folder, and tests about messages
 * capture standard output.
 */
#include "OVXercesXML.h"

#include "OVException.h"
#include "OVMemObject.h"
#include "OVOStream.h"
#include "OVXML.h"
#include "OVXMLFactory.h"
#include "OVXercesXMLFactory.h"
#include "StFakeDialogFactory.h"
#include "XMLTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A folder of its own under the system's temporary folder, removed at the
// end.
class StScratchFolder
{
public:
    StScratchFolder()
    {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string and is read only after the call.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "orvane-xml-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            ADD_FAILURE() << "mkdtemp failed";
        mPath = pattern;
    }
    ~StScratchFolder()
    {
        // The overload with an error code does not throw when removal fails, which matters in a
        // destructor. A failure to remove is ignored.
        std::error_code error;
        std::filesystem::remove_all(mPath, error);
    }
    // A copy would remove the same folder a second time, and possibly while the other object still
    // needs it.
    StScratchFolder(const StScratchFolder&) = delete;
    StScratchFolder& operator=(const StScratchFolder&) = delete;

    // Returns the full path of the written file. The stream closes when the function returns, so
    // the caller finds the bytes on disk. Binary mode keeps them exactly as given, and a file of
    // the same name is replaced.
    std::string Write(const std::string& name, const std::string& bytes) const
    {
        const std::string path = (mPath / name).string();
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
        return path;
    }

private:
    std::filesystem::path mPath;
};

// root
//   first   (attribute n="12abc", text "one")
//   mixed   (child <inner/>, then text "later")
//   empty
//   first   (text "again")
const char* const kSample = "<root>"
                            "<first n=\"12abc\">one</first>"
                            "<mixed><inner/>later</mixed>"
                            "<empty/>"
                            "<first>again</first>"
                            "</root>";

// Gives a fresh cursor on the root of kSample, whose six elements are root, two named first,
// mixed, inner and empty. The check is an EXPECT because the ASSERT macros return without a value
// and cannot stand in a function that returns one.
std::unique_ptr<OVXML> Sample()
{
    auto xml = Parsed(kSample);
    EXPECT_NE(xml, nullptr);
    return xml;
}

TEST(OVXercesXMLFactory, IsInstalledBeforeMainAndStartsTheLibraryOnFirstUse)
{
    // The test installs no factory itself, so the cast succeeds only if one was put in place
    // before the tests began.
    ASSERT_NE(dynamic_cast<OVXercesXMLFactory*>(OVXMLFactory::Instance()), nullptr);
    auto xml = OVXMLFactory::Instance()->CreateXML();
    ASSERT_NE(dynamic_cast<OVXercesXML*>(xml.get()), nullptr);
    // Asked only after CreateXML, which is the first use meant here. The state before it is not
    // checked, since another test in the same process may have started the library.
    EXPECT_TRUE(OVXercesXMLFactory::IsLibraryInitialized());
}

TEST(OVXercesXMLFactory, CleanTextDropsWhatXMLCannotHold)
{
    // Of the control characters, 0x01 and 0x1F go while tab, newline, carriage return and 0x7F
    // stay, as does the upper-half byte 0x8E. The literals are split because a hex escape takes in
    // any hex digits that follow: \x01 written directly before b would become the single byte
    // 0x1B.
    EXPECT_EQ(OVXMLFactory::Instance()->CleanText(std::string("a\x01"
                                                              "b\tc\nd\re\x1F\x7F"
                                                              "f\x8E",
                                                              13)),
              "ab\tc\nd\re\x7F"
              "f\x8E");
    // The length is given because a string built from the bare literal would end at the null byte
    // and be empty, leaving nothing to clean.
    EXPECT_EQ(OVXMLFactory::Instance()->CleanText(std::string("\0x", 2)), "x");
}

TEST(OVXercesXML, CreateDocumentMakesTheRootCurrent)
{
    auto xml = NewXML();
    xml->CreateDocument("Script");
    EXPECT_EQ(xml->GetNodeName(), "Script");
    EXPECT_EQ(xml->GetNodeType(), OVXML::kElementNode);
    EXPECT_EQ(xml->GetCurrentNode(), xml->GetRootElement());

    // The root's parent is the document node, which has none.
    EXPECT_TRUE(xml->HasParent());
    xml->GoToParent();
    EXPECT_EQ(xml->GetNodeType(), OVXML::kDocumentNode);
    EXPECT_FALSE(xml->HasParent());
    // A step up from the document node has nowhere to go and leaves the cursor there.
    xml->GoToParent();
    EXPECT_EQ(xml->GetNodeType(), OVXML::kDocumentNode);

    // A second document replaces the first.
    xml->SetCurrentNode(xml->GetRootElement());
    // Stray gives the first document a second element, so the count of 1 below shows that nothing
    // of it was carried over into the new one.
    xml->CreateChild("Stray");
    xml->CreateDocument("Other");
    EXPECT_EQ(xml->GetNodeName(), "Other");
    EXPECT_EQ(xml->CountElements(), 1);
}

TEST(OVXercesXML, BuiltDocumentsSerialiseAndParseBack)
{
    auto xml = NewXML();
    xml->CreateDocument("root");
    xml->CreateChild("Scene");
    xml->SetIntAttribute("Number", -5);
    xml->SetAttribute("Title", "A & B <\"x\">");
    xml->AddText("INT. HOUSE");
    // CreateChild moved the cursor into Scene. Without this step Empty would be created inside
    // Scene, and the search for it from the root below would fail.
    xml->GoToParent();
    xml->CreateChild("Empty");

    const std::string text = Serialized(*xml);
    // rfind with position 0 can match only at the start, so this is a prefix test that does not
    // search the whole text. The prefix stops before the end of the declaration, which leaves open
    // what follows the encoding.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"", 0), 0u) << text;
    // Indented: each child on a line of its own.
    EXPECT_NE(text.find("\n  <Scene"), std::string::npos) << text;
    EXPECT_NE(text.find("\n  <Empty/>"), std::string::npos) << text;

    auto back = Parsed(text);
    ASSERT_NE(back, nullptr) << text;
    EXPECT_EQ(back->GetNodeName(), "root");
    ASSERT_TRUE(back->GoToChild("Scene"));
    EXPECT_EQ(back->GetText(), "INT. HOUSE");
    EXPECT_EQ(back->GetAttribute("Title"), "A & B <\"x\">");
    EXPECT_EQ(back->GetIntAttribute("Number"), -5);
    back->GoToParent();
    EXPECT_TRUE(back->GoToChild("Empty"));
    EXPECT_EQ(back->CountElements(), 3);
}

TEST(OVXercesXML, BothSerialisationsWriteTheSameBytesFromPositionZero)
{
    auto xml = Sample();
    const std::string whole = Serialized(*xml);

    // The block ends the stream's life before the memory is read, so nothing it might still do on
    // destruction can come too late.
    OVMemObject memory(0, 16);
    {
        OVOStream stream(memory);
        // Filler that moves the stream off position zero. The result can equal the other
        // serialisation only if SerializeToStream goes back to the start and writes over it;
        // appending would leave the filler in front.
        stream.WriteLong(0x7A7A7A7A);
        xml->SerializeToStream(stream);
    }
    EXPECT_EQ(TextOf(memory), whole);
}

TEST(OVXercesXML, MacRomanTextTravelsAsUnicode)
{
    // é, curly double quotes, ellipsis, the Apple logo of the private use area.
    const std::string roman = "Caf\x8E \xD2quoted\xD3 \xC9 \xF0";
    auto xml = NewXML();
    xml->CreateDocument("root");
    xml->CreateChild("Caf\x8E");
    xml->SetAttribute("Name", roman);
    xml->AddText(roman);

    const std::string text = Serialized(*xml);
    const std::string utf8 = "Caf\xC3\xA9 \xE2\x80\x9Cquoted\xE2\x80\x9D \xE2\x80\xA6 \xEF\xA3\xBF";
    // One search covers the element name, the attribute value and the text, so the three must
    // convert alike: byte 0x8E becomes C3 A9 in each place. Curly quotes are not markup and stand
    // unescaped even inside the attribute.
    EXPECT_NE(text.find("<Caf\xC3\xA9 Name=\"" + utf8 + "\">" + utf8 + "</Caf\xC3\xA9>"),
              std::string::npos)
        << text;

    auto back = Parsed(text);
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(back->GoToChild("Caf\x8E"));
    EXPECT_EQ(back->GetText(), roman);
    EXPECT_EQ(back->GetAttribute("Name"), roman);
}

TEST(OVXercesXML, CharactersWithoutAMacRomanFormReadAsQuestionMarks)
{
    // A CJK character, an emoji (a surrogate pair) and a character reference.
    auto xml = Parsed("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                      "<r a=\"\xE4\xB8\xAD\">x\xF0\x9F\x98\x80y&#x2603;z\xE2\x82\xAC</r>");
    ASSERT_NE(xml, nullptr);
    // The emoji takes two UTF-16 units but reads as one question mark, so a surrogate pair counts
    // as one character. The euro sign does have a Mac Roman form, byte 0xDB, and is kept.
    EXPECT_EQ(xml->GetText(), "x?y?z\xDB");
    EXPECT_EQ(xml->GetAttribute("a"), "?");
}

TEST(OVXercesXML, AddTextAndSetAttributeDropControlCharacters)
{
    auto xml = NewXML();
    xml->CreateDocument("root");
    // The length of 15 carries the text past its null byte. Five characters are dropped, 0x01,
    // 0x0B, 0x0C, 0x1F and the null, while tab, newline and carriage return stay, which leaves
    // ten.
    xml->AddText(std::string("a\x01"
                             "b\tc\nd\re\x0B\x0C\x1F"
                             "f\0g",
                             15));
    // Split so that the digit 2 stays a character of its own. Joined, \x022 would be one escape,
    // the double quote.
    xml->SetAttribute("v", "1\x02"
                           "2");
    EXPECT_EQ(xml->GetText(), "ab\tc\nd\refg");
    EXPECT_EQ(xml->GetAttribute("v"), "12");
    // What is left is a document XML can hold.
    EXPECT_NE(Parsed(Serialized(*xml)), nullptr);
}

TEST(OVXercesXML, GoToChildOfAMissingNameStaysWhereItWas)
{
    auto xml = Sample();
    const OVXMLNode root = xml->GetCurrentNode();
    EXPECT_FALSE(xml->GoToChild("missing"));
    EXPECT_EQ(xml->GetCurrentNode(), root);
    EXPECT_FALSE(xml->GoToChild("inner")); // a grandchild is no child
    EXPECT_EQ(xml->GetCurrentNode(), root);

    // The first of two children with the name.
    ASSERT_TRUE(xml->GoToChild("first"));
    EXPECT_EQ(xml->GetText(), "one");
}

TEST(OVXercesXML, FindSiblingLooksAtTheNodeThenForwardThenBack)
{
    auto xml = Sample();
    ASSERT_TRUE(xml->GoToChild("mixed"));
    const OVXMLNode mixed = xml->GetCurrentNode();
    EXPECT_TRUE(xml->FindSibling("mixed"));
    EXPECT_EQ(xml->GetCurrentNode(), mixed);

    // "first" comes both before and after "mixed": the following one wins.
    ASSERT_TRUE(xml->FindSibling("first"));
    // The two elements named first differ in their text, so "again" proves that the search went
    // forward from mixed and not back.
    EXPECT_EQ(xml->GetText(), "again");
    // Backwards when nothing follows.
    ASSERT_TRUE(xml->FindSibling("mixed"));
    EXPECT_EQ(xml->GetCurrentNode(), mixed);

    // The cursor is on mixed again. A search that fails in both directions has to return it there,
    // although it has looked at the other siblings.
    const OVXMLNode here = xml->GetCurrentNode();
    EXPECT_FALSE(xml->FindSibling("nowhere"));
    EXPECT_EQ(xml->GetCurrentNode(), here);
}

TEST(OVXercesXML, SiblingSteps)
{
    auto xml = Sample();
    ASSERT_TRUE(xml->GoToFirstChild());
    EXPECT_EQ(xml->GetNodeName(), "first");
    // The node is itself named first and another first follows it. Neither counts, as only earlier
    // siblings are looked at.
    EXPECT_FALSE(xml->HasPreviousSibling("first"));
    EXPECT_FALSE(xml->HasPreviousSiblingOfType(OVXML::kElementNode));

    // Not the node itself: the next one with the name.
    ASSERT_TRUE(xml->GoToNextNamedSibling("first"));
    EXPECT_EQ(xml->GetText(), "again");
    EXPECT_TRUE(xml->HasPreviousSibling("empty"));
    EXPECT_TRUE(xml->HasPreviousSiblingOfType(OVXML::kElementNode));
    // The sample does have text further up in document order, but it lies inside first and mixed.
    // Only nodes on the same level are siblings.
    EXPECT_FALSE(xml->HasPreviousSiblingOfType(OVXML::kTextNode));
    EXPECT_FALSE(xml->GoToNextNamedSibling("first"));
    EXPECT_FALSE(xml->GoToNextSibling());
    // Both failed steps above left the cursor on the last child.
    EXPECT_EQ(xml->GetText(), "again");

    xml->SetCurrentNode(xml->GetRootElement());
    ASSERT_TRUE(xml->GoToChild("empty"));
    // An element without children answers false and stays current, so the sibling step below still
    // starts from empty.
    EXPECT_FALSE(xml->GoToFirstChild());
    ASSERT_TRUE(xml->GoToNextSibling());
    EXPECT_EQ(xml->GetNodeName(), "first");
}

// Steps up are answered from where the cursor came down, so every way of
// reaching a node, and every way of putting the cursor somewhere else, must
// leave a step up on the node's real parent.
TEST(OVXercesXML, EachStepUpLandsOnTheParentHoweverTheCursorGotThere)
{
    // root
    //   a
    //     b
    //       c
    //     d
    //   e
    const char* const kNested = "<root><a><b><c/></b><d/></a><e/></root>";
    // One route through the nested document. A step is a single word, or a word, a blank and an
    // element name, as in "child a".
    struct Walk
    {
        const char* mName;
        std::vector<std::string> mSteps;
    };
    // Worked example, the walk that goes next, in and out: three walk steps reach a, b and c, and
    // up returns to b. The next walk goes into c again, the one after leaves b for its sibling d,
    // and the last two steps up give a and then root. The first route climbs five times from c: b,
    // a, root, the document node, and there it stays.
    const std::vector<Walk> walks = {
        {"down by names, up past the root",
         {"child a", "child b", "child c", "up", "up", "up", "up", "up"}},
        {"down by first children, along siblings, up",
         {"first", "first", "next", "up", "next", "up", "up"}},
        {"a named sibling forwards, one backwards",
         {"child a", "named e", "up", "child a", "child d", "find b", "first", "up", "up"}},
        {"put back on the root after going down", {"child a", "child b", "root", "up", "up"}},
        {"put on a node found earlier", {"child a", "child b", "keep", "root", "jump", "up", "up"}},
        {"a walk that goes next, in and out",
         {"walk", "walk", "walk", "up", "walk", "walk", "up", "up"}},
        {"elements built on the way",
         {"child a", "create x", "create y", "up", "create z", "up", "up", "up"}},
        {"a document parsed again", {"child a", "child b", "parse", "child f", "up", "up"}},
    };
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.mName);
        auto xml = Parsed(kNested);
        ASSERT_NE(xml, nullptr);
        // Filled by "keep" and used by "jump", so a route must keep before it jumps. The handle
        // belongs to the present document and is of no use after a "parse" step.
        OVXMLNode kept = nullptr;
        // Asks the DOM for the parent instead of the cursor, so that the expected answer does not
        // depend on what the cursor remembers of its way down.
        const auto parentOf = [](OVXMLNode node) {
            return static_cast<xercesc::DOMNode*>(node)->getParentNode();
        };
        for (const std::string& step : walk.mSteps) {
            SCOPED_TRACE(step);
            // For "child a" the blank is at 5 and the name is "a". A step without a blank gives
            // npos, which wraps to 0 when 1 is added, so name is then the whole step and goes
            // unused.
            const std::string name = step.substr(step.find(' ') + 1);
            if (step == "up") {
                const OVXMLNode before = xml->GetCurrentNode();
                // The expected parent is read before the move, while the starting node is still
                // current.
                xercesc::DOMNode* parent = parentOf(before);
                xml->GoToParent();
                // The document node has no parent, and a step up from it must leave the cursor in
                // place.
                EXPECT_EQ(xml->GetCurrentNode(), parent ? parent : before);
            } else if (step.starts_with("child ")) {
                // A failed ASSERT ends the whole test, later routes included, since the remaining
                // steps would start from the wrong node.
                ASSERT_TRUE(xml->GoToChild(name));
            } else if (step == "first") {
                ASSERT_TRUE(xml->GoToFirstChild());
            } else if (step == "next") {
                ASSERT_TRUE(xml->GoToNextSibling());
            } else if (step.starts_with("named ")) {
                ASSERT_TRUE(xml->GoToNextNamedSibling(name));
            } else if (step.starts_with("find ")) {
                ASSERT_TRUE(xml->FindSibling(name));
            } else if (step == "root") {
                xml->SetCurrentNode(xml->GetRootElement());
            } else if (step == "keep") {
                kept = xml->GetCurrentNode();
            } else if (step == "jump") {
                xml->SetCurrentNode(kept);
            } else if (step == "walk") {
                ASSERT_TRUE(xml->GoToNext());
            } else if (step.starts_with("create ")) {
                xml->CreateChild(name);
            } else if (step == "parse") {
                // The new document's root becomes current, so what the cursor remembers of the old
                // document's a and b must be gone. Otherwise the steps up from f would land on
                // nodes of a replaced document.
                ASSERT_TRUE(xml->Parse(*MemoryWith("<other><f/></other>")));
            } else {
                // Keeps a misspelt step in the table from passing unnoticed.
                FAIL() << "unknown step";
            }
            // Checked after each step, not only after steps up, so a cursor that has lost track of
            // its parent shows at the step that caused it.
            EXPECT_EQ(xml->HasParent(), parentOf(xml->GetCurrentNode()) != nullptr);
        }
    }
}

TEST(OVXercesXML, GetTextTakesTheFirstTextChildWhereverItStands)
{
    auto xml = Sample();
    ASSERT_TRUE(xml->GoToChild("mixed"));
    // The text comes after the child element inner, so looking at the first child alone would find
    // nothing.
    EXPECT_EQ(xml->GetText(), "later");
    xml->GoToParent();
    ASSERT_TRUE(xml->GoToChild("empty"));
    EXPECT_EQ(xml->GetText(), "");

    // A text node's own value; an element has none.
    EXPECT_EQ(xml->GetValue(), "");
    xml->GoToParent();
    ASSERT_TRUE(xml->GoToChild("first"));
    ASSERT_TRUE(xml->GoToFirstChild());
    EXPECT_EQ(xml->GetNodeType(), OVXML::kTextNode);
    EXPECT_EQ(xml->GetValue(), "one");
    EXPECT_EQ(xml->GetNodeName(), "#text");
}

// The nodes under the cursor's node: an element as its name and its
// children in brackets, a text in quotes, a CDATA section in square
// brackets, a comment after "!", an instruction after "?".
std::string Outline(OVXML& xml)
{
    std::string outline;
    if (!xml.GoToFirstChild())
        return outline;
    do {
        // The numbers are the node types of the DOM standard: 1 element, 3 text, 4 CDATA section,
        // 7 processing instruction, 8 comment.
        switch (xml.GetNodeType()) {
        case 1:
            // C++ does not fix which operand is evaluated first. The name comes out right either
            // way, because the inner call puts the cursor back on this element.
            outline += xml.GetNodeName() + "(" + Outline(xml) + ")";
            break;
        case 3:
            outline += "\"" + xml.GetValue() + "\"";
            break;
        case 4:
            outline += "[" + xml.GetValue() + "]";
            break;
        case 7:
            outline += "?" + xml.GetNodeName();
            break;
        case 8:
            outline += "!" + xml.GetValue();
            break;
        default:
            outline += "#";
        }
    } while (xml.GoToNextSibling());
    xml.GoToParent();
    return outline;
}

TEST(OVXercesXML, WhitespaceBetweenTagsNextToAChildElementIsDroppedWhenAsked)
{
    struct Case
    {
        const char* mBytes;
        const char* mPlain;   // the outline of the root as the library builds it
        const char* mDropped; // and with the space dropped
    };
    // "keep" and "hold" are kept whole.
    const std::vector<Case> cases{
        {"<r>\n  <a/>\n  <b>x</b>\n</r>", "\"\n  \"a()\"\n  \"b(\"x\")\"\n\"", "a()b(\"x\")"},
        {"<r><a/> \t\r\n </r>", "a()\" \t\n \"", "a()"},
        {"<r>  </r>", "\"  \"", "\"  \""},
        {"<r> <a> </a> <b>\n</b></r>", "\" \"a(\" \")\" \"b(\"\n\")", "a(\" \")b(\"\n\")"},
        {"<r> x<a/></r>", "\" x\"a()", "\" x\"a()"},
        {"<r>  &amp;<a/></r>", "\"  &\"a()", "\"  &\"a()"},
        {"<r> <!--c--><a/></r>", "\" \"!ca()", "\" \"!ca()"},
        {"<r> <keep> <i/></keep></r>", "\" \"keep(\" \"i())", "keep(\" \"i())"},
        {"<r><a/> y <b/> </r>", "a()\" y \"b()\" \"", "a()\" y \"b()"},
        {"<r><a/>  &amp; <b/></r>", "a()\"  & \"b()", "a()\"  & \"b()"},
        {"<r><a/> <!--c--> <b/></r>", "a()\" \"!c\" \"b()", "a()\" \"!c\" \"b()"},
        {"<r><a/> <?p d?> <b/></r>", "a()\" \"?p\" \"b()", "a()\" \"?p\" \"b()"},
        {"<r><a/><![CDATA[ ]]> <b/></r>", "a()[ ]\" \"b()", "a()[ ]\" \"b()"},
        {"<r><a><b/> </a> <c/></r>", "a(b()\" \")\" \"c()", "a(b())c()"},
        {"<r><a/> <keep><i/> <j> </j> </keep> <b/></r>",
         "a()\" \"keep(i()\" \"j(\" \")\" \")\" \"b()", "a()keep(i()\" \"j(\" \")\" \")b()"},
        {"<r><keep/> <b/> <hold><i><k/> </i> </hold> </r>",
         "keep()\" \"b()\" \"hold(i(k()\" \")\" \")\" \"", "keep()b()hold(i(k()\" \")\" \")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mBytes);
        // The ordinary parse is the control: it proves that the blanks are there by default and
        // that the request made on the second cursor removes them.
        const auto plain = Parsed(c.mBytes);
        ASSERT_TRUE(plain);
        EXPECT_EQ(Outline(*plain), c.mPlain);
        const auto dropping = NewXML();
        // The request comes before Parse because it acts on how the document is built. The names
        // listed are the elements whose content is left whole.
        dropping->DropSpaceBetweenElements({"keep", "hold"});
        ASSERT_TRUE(dropping->Parse(*MemoryWith(c.mBytes)));
        EXPECT_EQ(Outline(*dropping), c.mDropped);
    }
}

TEST(OVXercesXML, DroppingSpaceStillRefusesBytesThatAreNoDocument)
{
    // The faults are a cut-off end tag, a mismatched end tag, a forbidden character and a second
    // root. A run of blanks precedes each of them, so handling the blanks must not hide the fault
    // behind.
    for (const char* bytes :
         {"<r><a/> </r", "<r><a/> </b></r>", "<r><a/> \x01 </r>", "<r/> <s/>"}) {
        SCOPED_TRACE(bytes);
        const auto xml = NewXML();
        xml->DropSpaceBetweenElements({"keep"});
        EXPECT_FALSE(xml->Parse(*MemoryWith(bytes)));
    }
}

TEST(OVXercesXML, Attributes)
{
    auto xml = Sample();
    ASSERT_TRUE(xml->GoToChild("first"));
    EXPECT_TRUE(xml->HasAttribute("n"));
    EXPECT_EQ(xml->GetAttribute("n"), "12abc");
    // The number is read from the leading digits, so "12abc" gives 12.
    EXPECT_EQ(xml->GetIntAttribute("n"), 12);
    EXPECT_FALSE(xml->HasAttribute("N")); // names are case-sensitive
    EXPECT_EQ(xml->GetAttribute("missing"), "");
    // A missing attribute and one without a number, like "abc" below, both read as -1. A stored -1
    // looks the same, and only HasAttribute tells a missing one apart.
    EXPECT_EQ(xml->GetIntAttribute("missing"), -1);

    xml->SetAttribute("word", "abc");
    EXPECT_EQ(xml->GetIntAttribute("word"), -1);
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, which
    // would give the negated literal a wider type.
    xml->SetIntAttribute("big", -2147483647 - 1);
    EXPECT_EQ(xml->GetAttribute("big"), "-2147483648");
    EXPECT_EQ(xml->GetIntAttribute("big"), -2147483647 - 1);

    xml->RemoveAttribute("n");
    EXPECT_FALSE(xml->HasAttribute("n"));
    EXPECT_EQ(xml->GetIntAttribute("n"), -1);
}

TEST(OVXercesXML, AttributeOperationsOnATextNodeDoNothing)
{
    auto xml = Sample();
    ASSERT_TRUE(xml->GoToChild("first"));
    ASSERT_TRUE(xml->GoToFirstChild());
    ASSERT_EQ(xml->GetNodeType(), OVXML::kTextNode);
    xml->SetAttribute("n", "7");
    xml->SetIntAttribute("m", 7);
    xml->RemoveAttribute("n");
    EXPECT_FALSE(xml->HasAttribute("n"));
    EXPECT_EQ(xml->GetAttribute("n"), "");
    EXPECT_EQ(xml->GetIntAttribute("m"), -1);

    // The parent element is checked too, so that the calls made on the text neither failed loudly
    // nor reached the element around it: n keeps its value and m was never added.
    xml->GoToParent();
    EXPECT_EQ(xml->GetAttribute("n"), "12abc");
    EXPECT_FALSE(xml->HasAttribute("m"));
}

TEST(OVXercesXML, GoToNextWalksTheDocumentInOrder)
{
    auto xml = Sample();
    std::vector<std::string> seen;
    // The walk begins on the root, which is therefore not in the list. It goes into children
    // first, then to the next sibling, then to the parent's next sibling: from the text "one" it
    // moves on to mixed. Text nodes are visited like elements. It ends at the text "again", whose
    // parent has no following sibling.
    while (xml->GoToNext())
        seen.push_back(xml->GetNodeName());
    const std::vector<std::string> expected = {"first", "#text", "mixed", "inner",
                                               "#text", "empty", "first", "#text"};
    EXPECT_EQ(seen, expected);
}

TEST(OVXercesXML, GoToNextFromALastChildWhoseParentEndsItsLevelStopsOnTheParent)
{
    auto xml = Parsed("<root><a><x/><y/></a></root>");
    ASSERT_NE(xml, nullptr);
    ASSERT_TRUE(xml->GoToChild("a"));
    const OVXMLNode a = xml->GetCurrentNode();
    ASSERT_TRUE(xml->GoToChild("y"));
    // False does not mean here that the cursor stayed put. The node y has no child and no
    // following sibling, so the walk climbs to a, finds nothing after it either, and stops there.
    EXPECT_FALSE(xml->GoToNext());
    EXPECT_EQ(xml->GetCurrentNode(), a);
}

TEST(OVXercesXML, CloneCopiesTheCurrentNodeBetweenTwoEmptyTexts)
{
    auto xml = Sample();
    ASSERT_TRUE(xml->GoToChild("mixed"));
    // Only the current node and what lies under it are copied, placed under a root in a document
    // of their own. The copy's cursor starts on that root and not on the copied node.
    const std::unique_ptr<OVXML> copy = xml->Clone();

    EXPECT_EQ(copy->GetNodeName(), "root");
    EXPECT_EQ(copy->GetCurrentNode(), copy->GetRootElement());
    ASSERT_TRUE(copy->GoToFirstChild());
    EXPECT_EQ(copy->GetNodeType(), OVXML::kTextNode);
    EXPECT_EQ(copy->GetValue(), "");
    ASSERT_TRUE(copy->GoToNextSibling());
    EXPECT_EQ(copy->GetNodeName(), "mixed");
    EXPECT_EQ(copy->GetText(), "later");
    EXPECT_TRUE(copy->GoToChild("inner")); // deep
    copy->GoToParent();
    ASSERT_TRUE(copy->GoToNextSibling());
    EXPECT_EQ(copy->GetNodeType(), OVXML::kTextNode);
    EXPECT_EQ(copy->GetValue(), "");
    EXPECT_FALSE(copy->GoToNextSibling());

    // A copy: the original is untouched and outlives nothing of it.
    EXPECT_EQ(copy->CountElements(), 3);
    EXPECT_EQ(xml->CountElements(), 6);
}

TEST(OVXercesXML, ImportAppendsACopyAndKeepsTheCursor)
{
    auto target = Parsed("<root><slot/></root>");
    auto source = Sample();
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(target->GoToChild("slot"));
    ASSERT_TRUE(source->GoToChild("first"));
    // Takes the source's current node with its attributes and content, not the source's whole
    // document, and adds it under the target's current node. Unlike CreateChild it does not move
    // the cursor to the new node.
    target->Import(*source);
    EXPECT_EQ(target->GetNodeName(), "slot");
    ASSERT_TRUE(target->GoToChild("first"));
    EXPECT_EQ(target->GetAttribute("n"), "12abc");
    EXPECT_EQ(target->GetText(), "one");
}

TEST(OVXercesXML, CountElementsCountsTheWholeDocument)
{
    auto xml = Sample();
    // Moved off the root on purpose: mixed and inner make only two elements, so a count of 6 shows
    // that counting starts at the root wherever the cursor is.
    ASSERT_TRUE(xml->GoToChild("mixed"));
    EXPECT_EQ(xml->CountElements(), 6);

    // Builds one chain of 2000 elements, each inside the one before, so that both parsing and
    // counting have to cope with great depth and not just with many nodes.
    std::string deep;
    for (int i = 0; i < 2000; ++i)
        deep += "<d>";
    for (int i = 0; i < 2000; ++i)
        deep += "</d>";
    auto nested = Parsed(deep);
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->CountElements(), 2000);
}

TEST(OVXercesXML, ParseOfBytesThatAreNoDocumentAnswersFalse)
{
    // The list covers empty and plain text, unclosed and mismatched tags, two roots, a repeated
    // attribute, an undefined entity, bytes that are not UTF-8 and forbidden characters. The case
    // with the null byte gives its length, 8, since the bare literal would end after <a>.
    const std::vector<std::string> cases = {
        "",
        "not xml",
        "<a>",
        "<a></b>",
        "<a/><b/>",
        "<a x=\"1\" x=\"2\"/>",
        "<a>&undefined;</a>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xFF\xFE</a>",
        std::string("<a>\0</a>", 8),
        "<a>\x01</a>",
        // The parser throws where the declaration names a version its DOM
        // refuses.
        "<?xml version=\"1.x\"?><a/>",
    };
    // A file that does not parse is the caller's to report: the parser
    // itself shows nothing.
    StFakeDialogFactory dialogs;
    // One capture spans the whole loop. The checks inside are EXPECTs, so the loop always reaches
    // the line that ends the capture. A failure in the loop also prints to standard output and
    // then shows up in the comparison below.
    testing::internal::CaptureStdout();
    for (const std::string& bytes : cases) {
        auto memory = MemoryWith(bytes);
        auto xml = NewXML();
        EXPECT_FALSE(xml->Parse(*memory)) << bytes;
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(dialogs.Factory().mMessageBoxes.empty());
}

TEST(OVXercesXML, FailedParseKeepsTheDocumentAndPlace)
{
    auto xml = Parsed("<Script><Scene/><Scene><Line/></Scene></Script>");
    ASSERT_NE(xml, nullptr);
    ASSERT_TRUE(xml->GoToChild("Scene"));
    // Moves to the second Scene, the only one with a Line child, so that the last check can tell
    // which of the two is current.
    ASSERT_TRUE(xml->GoToNextNamedSibling("Scene"));

    // The inner Scene is never closed, so the parse fails after elements have already been read.
    // Had they replaced the old document, the count would no longer be 4.
    auto bad = MemoryWith("<Other><Scene></Other>");
    EXPECT_FALSE(xml->Parse(*bad));

    EXPECT_EQ(xml->GetNodeName(), "Scene");
    EXPECT_EQ(xml->CountElements(), 4);
    EXPECT_TRUE(xml->GoToChild("Line")) << "still on the second scene";
}

TEST(OVXercesXML, ParseLoadsNothingFromOutside)
{
    StScratchFolder folder;
    const std::string secret = folder.Write("secret.txt", "SECRET");
    const std::string dtd = folder.Write("defaults.dtd", "<!ATTLIST r leaked CDATA \"yes\">");

    // An external document type would give the root a default attribute.
    auto withDTD = Parsed("<!DOCTYPE r SYSTEM \"file://" + dtd + "\"><r>text</r>");
    ASSERT_NE(withDTD, nullptr);
    EXPECT_FALSE(withDTD->HasAttribute("leaked"));

    // An external entity would bring the file's text into the document.
    auto withEntity =
        Parsed("<!DOCTYPE r [<!ENTITY e SYSTEM \"file://" + secret + "\">]><r>a&e;b</r>");
    // Both outcomes are accepted: the parser may refuse the document, or build it without the
    // entity's text. Only the file's content must not appear.
    if (withEntity) {
        EXPECT_EQ(Serialized(*withEntity).find("SECRET"), std::string::npos);
    }
}

TEST(OVXercesXML, ParseRefusesRunawayEntityExpansion)
{
    std::string bomb = "<!DOCTYPE r [<!ENTITY a0 \"xxxxxxxxxx\">";
    // Each level repeats the one before ten times, starting from the 10 characters of a0. a1
    // stands for 100 characters and a9 for 10 to the power 10, so the parser has to give up at a
    // bound instead of building the text.
    for (int i = 1; i < 10; ++i) {
        const std::string previous = "&a" + std::to_string(i - 1) + ";";
        std::string body;
        for (int j = 0; j < 10; ++j)
            body += previous;
        bomb += "<!ENTITY a" + std::to_string(i) + " \"" + body + "\">";
    }
    bomb += "]><r>&a9;</r>";
    EXPECT_EQ(Parsed(bomb), nullptr);

    // Internal entities within the bound are fine.
    auto small = Parsed("<!DOCTYPE r [<!ENTITY n \"Orvane\">]><r>&n;&amp;</r>");
    ASSERT_NE(small, nullptr);
    // GetText reads a single text node, so the expanded entity and the ampersand after it must
    // have been joined into one.
    EXPECT_EQ(small->GetText(), "Orvane&");
}

TEST(OVXercesXML, ADocumentParsedInAnotherEncodingIsWrittenInUTF8)
{
    // The declared encoding of a parsed file cannot spell every name; the
    // document is always written in UTF-8.
    auto xml = Parsed("<?xml version=\"1.0\" encoding=\"US-ASCII\"?><root/>");
    ASSERT_NE(xml, nullptr);
    xml->CreateChild("Caf\x8E");
    const std::string text = Serialized(*xml);
    EXPECT_NE(text.find("<Caf\xC3\xA9/>"), std::string::npos) << text;
    auto again = Parsed(text);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->GoToChild("Caf\x8E"));
}

TEST(OVXercesXML, AttributesAreWrittenInTheOrderTheyWereSet)
{
    auto xml = NewXML();
    xml->CreateDocument("Orvane");
    xml->SetAttribute("Version", "2");
    xml->SetAttribute("DocumentType", "Text");
    xml->SetAttribute("Template", "No");
    // Set and removed again, to show that a removed attribute leaves no trace among those around
    // it.
    xml->SetAttribute("Gone", "x");
    xml->RemoveAttribute("Gone");
    // Setting again keeps the first place.
    xml->SetAttribute("Version", "3");
    const std::string text = Serialized(*xml);
    // The expected order is not alphabetical, so sorting the attributes by name would fail here.
    EXPECT_NE(text.find("<Orvane Version=\"3\" DocumentType=\"Text\" Template=\"No\"/>"),
              std::string::npos)
        << text;
}

TEST(OVXercesXML, WritingAgainWhatWasReadChangesNothing)
{
    // Text around elements is content: nothing is added to it, and blank
    // text alone in an element stays; elements that hold only elements are
    // laid out one a line.
    const std::string source =
        "<root><kept>text<b/>tail</kept><blank> </blank><list>\n\n      <a x=\"1&#10;2\"/>"
        "<a>&amp;&lt;&#13;\t\"</a></list><![CDATA[x]]><!--note--></root>";
    auto first = Parsed(source);
    ASSERT_NE(first, nullptr);
    const std::string written = Serialized(*first);
    EXPECT_NE(written.find("<kept>text<b/>tail</kept>"), std::string::npos) << written;
    EXPECT_NE(written.find("<blank> </blank>"), std::string::npos) << written;
    // The blank lines in the source's list are replaced by one line per element, at four spaces
    // for the second level. The newline in the attribute and the carriage return in the text stay
    // character references, because as bare characters a reader would turn them into a space and a
    // newline.
    EXPECT_NE(
        written.find("<list>\n    <a x=\"1&#10;2\"/>\n    <a>&amp;&lt;&#13;\t\"</a>\n  </list>"),
        std::string::npos)
        << written;
    auto second = Parsed(written);
    ASSERT_NE(second, nullptr);
    // Compared with the first output and not with the source, as the first writing may change the
    // layout. From then on reading and writing must give the same bytes.
    EXPECT_EQ(Serialized(*second), written);
    ASSERT_TRUE(second->GoToChild("list"));
    ASSERT_TRUE(second->GoToChild("a"));
    EXPECT_EQ(second->GetAttribute("x"), "1\n2");
}

// A root that holds one or more count elements, each of them an integer.
const char* const kSchema = "<?xml version=\"1.0\"?>"
                            "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
                            "<xs:element name=\"root\"><xs:complexType><xs:sequence>"
                            "<xs:element name=\"count\" type=\"xs:int\" maxOccurs=\"unbounded\"/>"
                            "</xs:sequence></xs:complexType></xs:element>"
                            "</xs:schema>";

TEST(OVXercesXML, ValidateChecksAgainstTheSchemaAndLogsEachProblem)
{
    StScratchFolder folder;
    // A path is UTF-8 bytes, blanks and all.
    const std::string schema = folder.Write("counts r\xC3\xA9sum\xC3\xA9.xsd", kSchema);
    auto xml = Sample();
    // Puts the cursor somewhere other than the root, so that the checks at the end would notice if
    // Validate had moved it.
    ASSERT_TRUE(xml->GoToChild("mixed"));
    const OVXMLNode before = xml->GetCurrentNode();

    auto valid = MemoryWith("<root>\n<count>1</count>\n<count>2</count>\n</root>");
    testing::internal::CaptureStdout();
    EXPECT_TRUE(xml->Validate(*valid, schema));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    // The word "two" is no integer and stands on the third line, which is the line number the log
    // must name.
    auto invalid = MemoryWith("<root>\n<count>1</count>\n<count>two</count>\n</root>");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(xml->Validate(*invalid, schema));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log.rfind("error: parsing line 3: ", 0), 0u) << log;
    EXPECT_EQ(log.back(), '\n');

    auto malformed = MemoryWith("<root>\n<count>");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(xml->Validate(*malformed, schema));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("error: parsing line 2: "),
              std::string::npos);

    auto badVersion = MemoryWith("<?xml version=\"1.x\"?><root><count>1</count></root>");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(xml->Validate(*badVersion, schema));
    // Ends the capture, since only one can be open at a time. The text is dropped because only the
    // answer is fixed for this case.
    testing::internal::GetCapturedStdout();

    // The cursor and its document are untouched.
    EXPECT_EQ(xml->GetCurrentNode(), before);
    EXPECT_EQ(xml->CountElements(), 6);
}

TEST(OVXercesXML, ValidateLoadsNothingButTheSchema)
{
    StScratchFolder folder;
    const std::string schema = folder.Write("counts.xsd", kSchema);
    // The file holds the same valid value as the internal entity. Were it opened, the document
    // would pass, so the false answer below shows that it was not read.
    const std::string number = folder.Write("number.txt", "1");
    auto xml = Sample();

    // The same value is valid from an internal entity...
    auto internal =
        MemoryWith("<!DOCTYPE root [<!ENTITY e \"1\">]><root><count>&e;</count></root>");
    testing::internal::CaptureStdout();
    EXPECT_TRUE(xml->Validate(*internal, schema));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    // ...but an external one is not opened.
    auto external = MemoryWith("<!DOCTYPE root [<!ENTITY e SYSTEM \"file://" + number +
                               "\">]><root><count>&e;</count></root>");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(xml->Validate(*external, schema));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("error: parsing line 1: "),
              std::string::npos);
}

TEST(OVXercesXML, ValidateWithoutItsSchemaAnswersFalse)
{
    StScratchFolder folder;
    auto xml = Sample();
    auto valid = MemoryWith("<root><count>1</count></root>");
    testing::internal::CaptureStdout();
    // Write creates other.txt and returns its path. The added suffix names a file in the same
    // folder that does not exist.
    EXPECT_FALSE(xml->Validate(*valid, folder.Write("other.txt", "") + ".missing"));
    // The document fits kSchema, so the answer comes from the absent schema alone. Something has
    // to be logged, but the wording is left open.
    EXPECT_NE(testing::internal::GetCapturedStdout(), "");
}

} // namespace
