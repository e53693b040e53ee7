/*
 * Holds OVLightXML to the behaviour of OVXercesXML, the cursor over the Xerces DOM. The same calls
 * or the same bytes go to both, and their serialised text, cursor answers, clones and refusals are
 * compared, so the expected values come mostly from the DOM itself and not from literals.
 * BuildCases supplies the calls, Written compares the two ways of serialising, and Walk, Tree and
 * Read turn what a cursor answers into strings that can be compared. Further tests pin what the
 * factory hands out and how a light cursor behaves without a document or a current node.
 */
#include "OVLightXML.h"

#include "OVException.h"
#include "OVMemObject.h"
#include "OVOStream.h"
#include "OVXML.h"
#include "OVXercesXML.h"
#include "OVXercesXMLFactory.h"
#include "XMLTestSupport.h"

#include <xercesc/dom/DOMException.hpp>

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Build = std::function<void(OVXML&)>;

// One named sequence of calls, run alike on both cursors; the name is printed when their results
// differ. The refusal test uses the same type for its calls.
struct BuildCase
{
    const char* mName;
    Build mBuild;
};

// Kept content as a reader clones it: foreign attributes in their own order,
// a section holding its own end, a comment, instructions with and without
// data, characters Mac OS Roman lacks (one beyond the Basic Multilingual
// Plane), and blank texts between elements.
const char* const kForeign =
    "<Kept zeta=\"1\" alpha=\"a&amp;b\" mid=\"&#10;\xE6\x97\xA5\">\n"
    "  <Inner note=\"\xF0\x9F\x98\x80\"><![CDATA[x]]]]><![CDATA[>y<]]></Inner>\n"
    "  <!-- a comment -->\n"
    "  <?tool  ?><?tool data here?>\n"
    "  <Mixed>one<b>two</b>three</Mixed>\n"
    "  <Blank>   </Blank>\n"
    "</Kept>";

// The foreign element imported under the current node, as the user data
// writer does it, then changed on the copy.
void ImportForeign(OVXML& xml, bool changeCopy)
{
    // The ASSERT lines here end this function and not the calling test, which goes on with
    // whatever was built so far and reports the failure as well.
    auto memory = MemoryWith(kForeign);
    OVXercesXML source;
    ASSERT_TRUE(source.Parse(*memory));
    const std::unique_ptr<OVXML> item = source.Clone();
    // The clone carries Kept below a root of its own, which is why the cursor goes to the root
    // first and then down to the child.
    item->SetCurrentNode(item->GetRootElement());
    ASSERT_TRUE(item->GoToChild("Kept"));
    xml.Import(*item);
    // Import leaves the cursor on the receiving element, so the unchanged case has nothing to
    // undo.
    if (!changeCopy)
        return;
    ASSERT_TRUE(xml.GoToChild("Kept"));
    // Covers adding an attribute, overwriting one, and removing one before setting it again, on a
    // node that came from another document.
    xml.SetAttribute("added", "new");
    xml.SetAttribute("alpha", "changed");
    xml.RemoveAttribute("zeta");
    xml.SetAttribute("zeta", "back");
    xml.GoToParent();
}

const std::vector<BuildCase>& BuildCases()
{
    // Built once and returned by reference. A case may leave the cursor on an element it created,
    // so a caller running several on one document has to reset it between them.
    static const std::vector<BuildCase> cases{
        {"texts escaped",
         [](OVXML& xml) {
             xml.CreateChild("Text");
             // Beside the usual markup characters this holds a carriage return, which a parser
             // would turn into a line feed if it were written raw, and the sequence that closes a
             // CDATA section, which may not stand unescaped in text.
             xml.AddText("a & b < c > d \" ' \t tab\nline\rreturn ]]> end");
         }},
        {"attribute values escaped",
         [](OVXML& xml) {
             xml.CreateChild("Text");
             xml.SetAttribute("Value", "a & b < c > d \" ' \t tab\nline\rreturn");
         }},
        {"Mac OS Roman beyond ASCII, control characters dropped",
         [](OVXML& xml) {
             xml.CreateChild("Caf\x8E");
             xml.SetAttribute("Na\x8E"
                              "ve",
                              std::string("\x01\xA5 \xF0\x7F\x1F\xD0", 6));
             // The length is given because the text holds a zero byte at index 24, where a plain C
             // string would end; the full stop after it is the 26th byte.
             xml.AddText(std::string("bullet \xA5 apple \xF0 dash \xD0\x0B\x00.", 26));
         }},
        {"attributes in the order set, a value set again in place, one removed and set again",
         [](OVXML& xml) {
             xml.CreateChild("Order");
             xml.SetAttribute("z", "1");
             xml.SetAttribute("a", "2");
             xml.SetAttribute("m", "3");
             // Sets an existing attribute again, while z is removed and then set anew. No order is
             // spelled out here: the light cursor has to end with the one the DOM gives.
             xml.SetAttribute("a", "again");
             xml.RemoveAttribute("z");
             // Removing an attribute that is not there must pass quietly on both.
             xml.RemoveAttribute("missing");
             xml.SetAttribute("z", "last");
             // The two ends of the int range, sign included; Walk reads Low back as a number.
             xml.SetIntAttribute("Low", INT_MIN);
             xml.SetIntAttribute("High", INT_MAX);
             xml.SetIntAttribute("Zero", 0);
         }},
        {"empty elements, an empty text, mixed content and nesting",
         [](OVXML& xml) {
             xml.CreateChild("Empty");
             xml.GoToParent();
             xml.CreateChild("EmptyText");
             // An element given an empty text may be written differently from one with no text, so
             // both kinds are built.
             xml.AddText("");
             xml.GoToParent();
             xml.CreateChild("BlankAndElement");
             xml.AddText("  \n\t");
             xml.CreateChild("Inner");
             xml.CreateChild("Deeper");
             xml.AddText("deep");
             // From Deeper up to Inner, which then receives Leaf. The three calls after Leaf climb
             // to Inner, to BlankAndElement and to the element the case started on.
             xml.GoToParent();
             xml.CreateChild("Leaf");
             xml.GoToParent();
             xml.GoToParent();
             xml.GoToParent();
             xml.CreateChild("TextThenElement");
             xml.AddText("words");
             xml.CreateChild("Inline");
             xml.GoToParent();
             // AddText leaves the cursor on the element, so this text lands in TextThenElement
             // after Inline, giving text, element, text.
             xml.AddText("more");
             xml.GoToParent();
             // Attributes set on an element after its children.
             xml.SetAttribute("Late", "yes");
         }},
        {"a document many times longer than the pieces a stream is written in",
         [](OVXML& xml) {
             // Two calls up for the two elements opened in each round keep the paragraphs side by
             // side; with one missing, every round would nest deeper.
             xml.CreateChild("Content");
             for (int i = 0; i < 3000; ++i) {
                 xml.CreateChild("Paragraph");
                 xml.SetIntAttribute("Number", i);
                 xml.CreateChild("Text");
                 xml.AddText("Line " + std::to_string(i) + " & the <rest> of it, \xA5 and more.");
                 xml.GoToParent();
                 xml.GoToParent();
             }
             xml.GoToParent();
         }},
        {"kept content imported as it was read", [](OVXML& xml) { ImportForeign(xml, false); }},
        {"kept content imported, then changed on the copy",
         [](OVXML& xml) {
             // ImportForeign comes back to Holder after its changes, so the last text follows the
             // imported element inside Holder.
             xml.CreateChild("Holder");
             ImportForeign(xml, true);
             xml.AddText("after");
         }},
    };
    return cases;
}

// The bytes of both serialisations, which must agree.
std::string Written(OVXML& xml)
{
    // Serialises once through the helper and once through SerializeToStream. A difference between
    // them is reported here without ending the test, and the helper's text is returned for
    // comparison with the other cursor.
    const std::string whole = Serialized(xml);
    OVMemObject memory(0, 16);
    {
        OVOStream stream(memory);
        // Puts bytes in the stream before the document. The four are equal, so byte order makes no
        // difference, and they read as "zzzz".
        stream.WriteLong(0x7A7A7A7A);
        xml.SerializeToStream(stream);
    }
    EXPECT_EQ(TextOf(memory), whole);
    return whole;
}

// What the cursor answers at each node of a depth-first walk.
std::vector<std::string> Walk(OVXML& xml)
{
    // The first entry is the element count, followed by one line per node and then three searches.
    // The cursor is left where the last search put it, so a caller that needs its old place must
    // save it.
    std::vector<std::string> answers{std::to_string(xml.CountElements())};
    xml.SetCurrentNode(xml.GetRootElement());
    do {
        // Most nodes lack the attributes asked for, so the answers for missing ones are compared
        // as well as the values of those present. The do loop asks at the root before the first
        // move.
        answers.push_back(std::to_string(xml.GetNodeType()) + " " + xml.GetNodeName() + " [" +
                          xml.GetValue() + "] [" + xml.GetText() + "] " +
                          xml.GetAttribute("alpha") + "/" + xml.GetAttribute("Value") + "/" +
                          std::to_string(xml.GetIntAttribute("Low")) + " " +
                          std::to_string(xml.HasAttribute("zeta")) +
                          std::to_string(xml.HasPreviousSibling("Empty")) +
                          std::to_string(xml.HasPreviousSiblingOfType(OVXML::kElementNode)) +
                          std::to_string(xml.HasParent()));
    } while (xml.GoToNext());
    xml.SetCurrentNode(xml.GetRootElement());
    // Each search starts where the one before left the cursor. The result comes first as 1 or 0,
    // then the name of the current node, so "1Order" is a hit, and after a miss the name still
    // shows where the cursor stands.
    answers.push_back(std::to_string(xml.GoToChild("Order")) + xml.GetNodeName());
    answers.push_back(std::to_string(xml.FindSibling("Empty")) + xml.GetNodeName());
    answers.push_back(std::to_string(xml.GoToNextNamedSibling("TextThenElement")) +
                      xml.GetNodeName());
    return answers;
}

TEST(OVLightXML, WritesAndReadsBackWhatTheLibraryDOMDoesForTheSameCalls)
{
    // The cursors are constructed directly here, not through the factory, and Xerces must be
    // initialised before its DOM can be used.
    OVXercesXMLFactory::InitializeLibrary();
    for (const BuildCase& c : BuildCases()) {
        // A new pair for each case, so nothing one case built can hide a difference in the next.
        OVXercesXML dom;
        OVLightXML light;
        // The casts give the list a single element type; pointers to two different classes would
        // not deduce one.
        for (OVXML* xml : {static_cast<OVXML*>(&dom), static_cast<OVXML*>(&light)}) {
            xml->CreateDocument("Orvane");
            xml->SetIntAttribute("Version", 2);
            c.mBuild(*xml);
        }
        EXPECT_EQ(Written(light), Written(dom)) << c.mName;
        EXPECT_EQ(Walk(light), Walk(dom)) << c.mName;
    }

    // Every case in one document.
    OVXercesXML dom;
    OVLightXML light;
    for (OVXML* xml : {static_cast<OVXML*>(&dom), static_cast<OVXML*>(&light)}) {
        xml->CreateDocument("Orvane");
        for (const BuildCase& c : BuildCases()) {
            const OVXMLNode root = xml->GetRootElement();
            // Some cases end on an element they created. Without going back to the root, the next
            // case would build inside it and its elements would not be siblings of the earlier
            // ones.
            xml->SetCurrentNode(root);
            c.mBuild(*xml);
        }
    }
    EXPECT_EQ(Written(light), Written(dom));
    // In this document Order, Empty and TextThenElement are all children of the root, so the three
    // searches at the end of Walk can succeed one after another. In the single documents at least
    // one of them has nothing to find.
    EXPECT_EQ(Walk(light), Walk(dom));
}

TEST(OVLightXML, ParsedBytesAndClonesWriteAsTheLibraryDOMWritesThem)
{
    OVXercesXMLFactory::InitializeLibrary();
    // Comments and instructions stand on both sides of the root, so content outside the root
    // element has to survive parsing and writing too.
    const std::string text = std::string("<?xml version=\"1.0\"?>\n<!-- before -->\n"
                                         "<?before the root?>\n") +
                             kForeign + "\n<!-- after -->";
    auto memory = MemoryWith(text);
    OVXercesXML dom;
    OVLightXML light;
    ASSERT_TRUE(dom.Parse(*memory));
    ASSERT_TRUE(light.Parse(*memory));
    EXPECT_EQ(light.GetNodeName(), "Kept");
    EXPECT_EQ(Written(light), Written(dom));
    EXPECT_EQ(Walk(light), Walk(dom));

    // Moves below the root first, so that Clone is asked for from an inner element and not from
    // the top of the document.
    ASSERT_TRUE(dom.GoToChild("Inner"));
    ASSERT_TRUE(light.GoToChild("Inner"));
    const std::unique_ptr<OVXML> domCopy = dom.Clone();
    const std::unique_ptr<OVXML> lightCopy = light.Clone();
    EXPECT_EQ(Written(*lightCopy), Written(*domCopy));

    // The end tag Kept meets the open element instead of its own. Only the light cursor is given
    // these bytes, so the DOM still holds the earlier document to compare with.
    auto broken = MemoryWith("<Kept><open></Kept>");
    EXPECT_FALSE(light.Parse(*broken));
    EXPECT_EQ(Written(light), Written(dom)) << "a failed parse keeps the document";
}

// Every node from the document down: its type, name, value and first text,
// its children indented under it.
std::string Tree(OVXML& xml, int depth = 0)
{
    // The attribute name is the Mac OS Roman spelling of the accented name that one parsed
    // document writes in UTF-8, so looking up a converted name is tested at each node.
    std::string tree =
        std::string(static_cast<std::size_t>(2 * depth), ' ') + std::to_string(xml.GetNodeType()) +
        " " + xml.GetNodeName() + " [" + xml.GetValue() + "] [" + xml.GetText() + "] [" +
        xml.GetAttribute("\x8Et\x8E") + "] " + std::to_string(xml.HasAttribute("\x8Et\x8E")) + "\n";
    // Each call must end on the node it began with, because the caller's loop asks for the next
    // sibling from there. A node without children has not moved the cursor, so it does not go up.
    if (xml.GoToFirstChild()) {
        do
            tree += Tree(xml, depth + 1);
        while (xml.GoToNextSibling());
        xml.GoToParent();
    }
    return tree;
}

// What a reader learns of a parsed document through the cursor.
std::string Read(OVXML& xml)
{
    // Remembered because both the climb and Walk move the cursor; it is put back before returning,
    // so comparing does not disturb what the test does next.
    const OVXMLNode start = xml.GetCurrentNode();
    std::string read = xml.GetNodeName() + " " + std::to_string(xml.CountElements()) + "\n";
    xml.SetCurrentNode(xml.GetRootElement());
    // Climbs past the root element to the node that has no parent, so comments and instructions
    // beside the root show up in the tree.
    while (xml.HasParent())
        xml.GoToParent();
    read += Tree(xml);
    for (const std::string& answer : Walk(xml))
        read += answer + "\n";
    xml.SetCurrentNode(start);
    return read;
}

TEST(OVLightXML, ParsesBytesIntoWhatTheLibraryDOMBuildsAndRefusesWhatItRefuses)
{
    OVXercesXMLFactory::InitializeLibrary();
    // Replaces five letters by the five bytes of a reference at 0, 97, 194 and so on, 722 times.
    // The source stays at 70000 bytes, while the parsed text shrinks by four for each reference to
    // 67112 characters.
    std::string longText(70000, 'x');
    for (std::size_t i = 0; i < longText.size(); i += 97)
        longText.replace(i, 5, "&amp;");
    // Accepted and refused input share one list. The grouping is for the reader alone: the loop
    // below takes the DOM's verdict as the expected one.
    const std::vector<std::string> documents{
        std::string("<?xml version=\"1.0\"?>\n<!-- before -->\n<?before the root?>\n") + kForeign +
            "\n<!-- after -->\n<?after?>",
        "<r>\n  <a/>\n  <b>x</b>\n</r>",
        "<r> <a> </a> <b>\n</b><c></c><Text>  </Text>\t</r>",
        "<r> x<a/>  &amp;<b/> <!--c--> <?p d?> <![CDATA[ ]]> <keep> <i/> </keep> y </r>",
        "<r><a/> <keep><i/> <j> </j> </keep> <b/><hold><i><k/> </i> </hold> </r>",
        "<r>one &lt;two&gt; &#65;&#x42;&#x1F600; \xC3\xA9 three<![CDATA[four]]>five<![CDATA[]]>"
        "</r>",
        "<r>line\r\nbreaks\rand\n\ttabs</r>",
        // Attributes as the DOM's map orders them, values normalised.
        "<r zeta=\"1\" Alpha='2' alpha=\"a&amp;b&#10;c\td\" \xC3\xA9t\xC3\xA9=\"\xE2\x82\xAC\" "
        "_u=\"\" m-1=\"x\"/>",
        "<Orvane Version=\"2\"><Content><Paragraph Type=\"Action\"><Text Font=\"Courier\" "
        "Size=\"12\">Hello</Text><Text>, world</Text></Paragraph></Content></Orvane>",
        "<r>" + longText + "</r>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r a=\"\xE9\">caf\xE9</r>",
        // A document type can add attributes and entities: the library's own
        // build is copied.
        "<!DOCTYPE r [<!ATTLIST r d CDATA \"def\"><!ENTITY e \"<b>x</b> y\">]><r z=\"1\">&e; "
        "<b/> </r>",
        "<!DOCTYPE r><r><a/> </r>",
        // Refused.
        "",
        "<?xml version=\"1.0\"?>",
        "<r><open></r>",
        "<r/><s/>",
        "<r/>text",
        "<r>&undefined;</r>",
        "<r a=\"1\" a=\"2\"/>",
        "<r>\x01</r>",
        "<r><a/> </b></r>",
        "<?xml version=\"2.0\"?><r/>",
        "\xEF\xBB\xBF<r>\xFF\xFE</r>",
    };
    for (const bool dropping : {false, true})
        for (const std::string& bytes : documents) {
            // Cut to 120 bytes, or a failure in the long text would print all 70000.
            SCOPED_TRACE(bytes.substr(0, 120) + (dropping ? " (dropping)" : ""));
            OVXercesXML dom;
            OVLightXML light;
            for (OVXML* xml : {static_cast<OVXML*>(&dom), static_cast<OVXML*>(&light)}) {
                // Gives both cursors a known document, so that after a refused parse the
                // comparison shows whether the light one still holds what the DOM holds.
                xml->CreateDocument("Before");
                if (dropping)
                    xml->DropSpaceBetweenElements({"keep", "hold", "Text"});
            }
            // Each parse gets memory of its own, so neither depends on the state the other left it
            // in.
            const bool parsed = dom.Parse(*MemoryWith(bytes));
            EXPECT_EQ(light.Parse(*MemoryWith(bytes)), parsed);
            // Compared after a refused parse as well; the clones below are made only from
            // documents that were parsed.
            EXPECT_EQ(Read(light), Read(dom));
            EXPECT_EQ(Written(light), Written(dom));
            if (!parsed)
                continue;
            const std::unique_ptr<OVXML> domCopy = dom.Clone();
            const std::unique_ptr<OVXML> lightCopy = light.Clone();
            EXPECT_EQ(Written(*lightCopy), Written(*domCopy));
        }
}

TEST(OVXercesXMLFactory, MakesLightCursorsForReading)
{
    const std::unique_ptr<OVXML> xml = OVXMLFactory::Instance()->CreateReadingXML();
    EXPECT_NE(dynamic_cast<OVLightXML*>(xml.get()), nullptr);
}

// The code of the DOM exception a call ends with; 0 when it returns.
int Refusal(OVXML& xml, const Build& call)
{
    // Catches DOM exceptions only, so another kind passes through and fails the test. The DOM's
    // codes begin at 1, which leaves 0 free for a call that returned.
    try {
        call(xml);
    } catch (const xercesc::DOMException& error) {
        return error.code;
    }
    return 0;
}

TEST(OVLightXML, RefusesWhatTheLibraryDOMRefuses)
{
    OVXercesXMLFactory::InitializeLibrary();
    // The calls start on the root element. Some are there to be accepted or ignored, such as the
    // ASCII name characters, so a light cursor that refused too much would fail too.
    const std::vector<BuildCase> calls{
        {"an empty element name", [](OVXML& xml) { xml.CreateChild(""); }},
        {"a name starting with a digit", [](OVXML& xml) { xml.CreateChild("1st"); }},
        {"a name with a blank", [](OVXML& xml) { xml.CreateChild("two words"); }},
        {"a name with a control character", [](OVXML& xml) { xml.CreateChild("a\x01"); }},
        {"a name with a letter beyond ASCII", [](OVXML& xml) { xml.CreateChild("\x8Etude"); }},
        {"a name with a bullet", [](OVXML& xml) { xml.CreateChild("a\xA5"); }},
        {"ASCII name characters", [](OVXML& xml) { xml.CreateChild("_a-b.c:d9"); }},
        {"a bad attribute name", [](OVXML& xml) { xml.SetAttribute("a=b", "v"); }},
        {"an empty attribute name", [](OVXML& xml) { xml.SetAttribute("", "v"); }},
        {"a second root",
         [](OVXML& xml) {
             // Up from the root element to the document itself, where a second element would stand
             // beside the root.
             xml.GoToParent();
             xml.CreateChild("Second");
         }},
        {"text beside the root",
         [](OVXML& xml) {
             xml.GoToParent();
             xml.AddText("stray");
         }},
        {"an element under a text",
         [](OVXML& xml) {
             xml.AddText("text");
             // AddText leaves the cursor on the element, so it has to step down to make the text
             // the current node.
             xml.GoToFirstChild();
             xml.CreateChild("Child");
         }},
        {"a text under a text",
         [](OVXML& xml) {
             xml.AddText("text");
             xml.GoToFirstChild();
             xml.AddText("more");
         }},
        {"an attribute on a text, ignored",
         [](OVXML& xml) {
             xml.AddText("text");
             xml.GoToFirstChild();
             xml.SetAttribute("a", "b");
             xml.RemoveAttribute("a");
         }},
    };
    for (const BuildCase& c : calls) {
        OVXercesXML dom;
        OVLightXML light;
        dom.CreateDocument("Orvane");
        light.CreateDocument("Orvane");
        EXPECT_EQ(Refusal(light, c.mBuild), Refusal(dom, c.mBuild)) << c.mName;
        // A call may end with the cursor on a text or on the document, so both return to the root
        // before writing. The text must match as well, so a refusal that left a half-made node
        // behind would be noticed.
        dom.SetCurrentNode(dom.GetRootElement());
        light.SetCurrentNode(light.GetRootElement());
        EXPECT_EQ(Written(light), Written(dom)) << c.mName;
    }
}

TEST(OVLightXML, WithoutADocumentNothingIsWrittenAndTheStreamIsLeftAlone)
{
    OVLightXML light;
    OVMemObject memory(0, 16);
    {
        OVOStream stream(memory);
        stream.WriteLong(0x7A7A7A7A);
        // The marker written before must be the sole content afterwards, so the call has to fail
        // before it writes a byte.
        EXPECT_THROW(light.Serialize(stream), OVException);
    }
    EXPECT_EQ(TextOf(memory), "zzzz");
    EXPECT_THROW(light.Write(), OVException);
}

// A cursor on no node (never given a document, or set to a null node by a
// reader that found none) reads as nothing, moves nowhere and refuses to
// build, where it used to read through the null node.
TEST(OVLightXML, ACursorOnNoNodeReadsNothingAndBuildsNothing)
{
    // Two ways to have no current node: no document was ever made, or one exists and the cursor
    // was set to null.
    OVLightXML fresh;
    OVLightXML cleared;
    cleared.CreateDocument("Orvane");
    cleared.CreateChild("Paragraph");
    cleared.SetCurrentNode(nullptr);
    for (OVLightXML* xml : {&fresh, &cleared}) {
        EXPECT_EQ(xml->GetNodeName(), "");
        EXPECT_EQ(xml->GetNodeType(), 0);
        EXPECT_FALSE(xml->FindSibling("Paragraph"));
        EXPECT_FALSE(xml->GoToChild("Paragraph"));
        EXPECT_FALSE(xml->GoToFirstChild());
        EXPECT_FALSE(xml->GoToNextSibling());
        EXPECT_FALSE(xml->GoToNextNamedSibling("Paragraph"));
        EXPECT_FALSE(xml->HasParent());
        EXPECT_FALSE(xml->HasPreviousSibling("Paragraph"));
        EXPECT_FALSE(xml->HasPreviousSiblingOfType(OVXML::kElementNode));
        EXPECT_FALSE(xml->HasAttribute("Type"));
        EXPECT_EQ(xml->GetText(), "");
        EXPECT_EQ(xml->GetValue(), "");
        EXPECT_EQ(xml->GetAttribute("Type"), "");
        // Moving up and setting an attribute are ignored without an exception, while creating a
        // child or adding text throws.
        xml->GoToParent();
        xml->SetAttribute("Type", "Action");
        EXPECT_EQ(xml->GetCurrentNode(), nullptr);
        EXPECT_THROW(xml->CreateChild("Text"), xercesc::DOMException);
        EXPECT_THROW(xml->AddText("Hello"), xercesc::DOMException);
    }
    // The document is whole: back at its root, the cursor reads it again.
    cleared.SetCurrentNode(cleared.GetRootElement());
    EXPECT_EQ(cleared.GetNodeName(), "Orvane");
    EXPECT_TRUE(cleared.GoToChild("Paragraph"));
}

TEST(OVXercesXMLFactory, MakesLightCursorsForWriting)
{
    // The result is asked for as OVXML, so the cast tells which class is behind it; it gives null
    // for another one.
    const std::unique_ptr<OVXML> xml = OVXMLFactory::Instance()->CreateWritingXML();
    EXPECT_NE(dynamic_cast<OVLightXML*>(xml.get()), nullptr);
}

} // namespace
