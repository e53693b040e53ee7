/*
 * Tests the scope guards that move an OVXML cursor and bring it back. OVXMLReadNode enters an
 * existing child, OVXMLNewNode creates one, and OVXMLNodeAccess works on the current node and goes
 * up at the end if told to. The tests compare the cursor's node before and after a scope, also
 * when the child is missing, cannot be made, or the scope ends by an exception.
 */
#include "OVXML.h"
#include "OVXMLNewNode.h"
#include "OVXMLNodeAccess.h"
#include "OVXMLReadNode.h"
#include "XMLTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

std::unique_ptr<OVXML> GuardedSampleDocument()
{
    // The cursor starts on the root element, with a numeric, a non-numeric and an empty child
    // below it.
    auto xml = Parsed("<root><child n=\"4\">42</child><word>many</word><blank/></root>");
    EXPECT_NE(xml, nullptr);
    return xml;
}

TEST(OVXMLReadNode, EntersAnExistingChildForItsScope)
{
    auto xml = GuardedSampleDocument();
    const OVXMLNode root = xml->GetCurrentNode();
    {
        OVXMLReadNode child(*xml, "child");
        EXPECT_TRUE(child.Exists());
        EXPECT_EQ(xml->GetNodeName(), "child");
        EXPECT_EQ(child.GetText(), "42");
        EXPECT_EQ(child.GetIntText(), 42);
        EXPECT_EQ(child.GetAttribute("n"), "4");
    }
    EXPECT_EQ(xml->GetCurrentNode(), root);
}

TEST(OVXMLReadNode, AMissingChildLeavesTheCursorAlone)
{
    auto xml = GuardedSampleDocument();
    ASSERT_TRUE(xml->GoToChild("child"));
    const OVXMLNode child = xml->GetCurrentNode();
    {
        OVXMLReadNode missing(*xml, "missing");
        EXPECT_FALSE(missing.Exists());
        EXPECT_EQ(xml->GetCurrentNode(), child);
    }
    // It did not go in, so it does not go up.
    EXPECT_EQ(xml->GetCurrentNode(), child);
}

TEST(OVXMLReadNode, TextThatIsNoNumberReadsAsMinusOne)
{
    auto xml = GuardedSampleDocument();
    // The unnamed guard lives until the end of the statement, so the cursor is back on the root
    // before the next line looks for its child. An empty element gives the same -1 as a word.
    EXPECT_EQ(OVXMLReadNode(*xml, "word").GetIntText(), -1);
    EXPECT_EQ(OVXMLReadNode(*xml, "blank").GetIntText(), -1);
}

TEST(OVXMLReadNode, ComesBackWhenTheScopeEndsByAnException)
{
    auto xml = GuardedSampleDocument();
    const OVXMLNode root = xml->GetCurrentNode();
    // The guard is destroyed while the exception leaves the try block, so the cursor is already
    // back when the handler runs.
    try {
        OVXMLReadNode child(*xml, "child");
        throw std::runtime_error("reading failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(xml->GetCurrentNode(), root);
}

TEST(OVXMLNewNode, BuildsAChildAndComesBack)
{
    auto xml = NewXML();
    xml->CreateDocument("root");
    const OVXMLNode root = xml->GetCurrentNode();
    {
        OVXMLNewNode scene(*xml, "Scene");
        scene.SetAttribute("Title", "Opening");
        scene.SetIntAttribute("Number", 3);
        scene.AddText("INT. HOUSE");
        {
            OVXMLNewNode note(*xml, "Note");
            note.AddText("inner");
        }
        // Ending the inner guard goes up one level, to Scene and not to the root.
        EXPECT_EQ(xml->GetNodeName(), "Scene");
    }
    EXPECT_EQ(xml->GetCurrentNode(), root);

    ASSERT_TRUE(xml->GoToChild("Scene"));
    EXPECT_EQ(xml->GetAttribute("Title"), "Opening");
    EXPECT_EQ(xml->GetIntAttribute("Number"), 3);
    // The text of Note is not mixed into that of its parent.
    EXPECT_EQ(xml->GetText(), "INT. HOUSE");
    ASSERT_TRUE(xml->GoToChild("Note"));
    EXPECT_EQ(xml->GetText(), "inner");
}

TEST(OVXMLNewNode, AChildThatCannotBeMadeLeavesTheCursorOnTheParent)
{
    auto xml = NewXML();
    xml->CreateDocument("root");
    xml->CreateChild("level");
    const OVXMLNode level = xml->GetCurrentNode();
    // A blank is not allowed in an element name; the library throws.
    EXPECT_ANY_THROW(OVXMLNewNode(*xml, "bad name"));
    // A constructor that throws gets no destructor call, so nothing would bring the cursor back
    // had it moved. It must still be on level, and not on the root above it.
    EXPECT_EQ(xml->GetCurrentNode(), level);
    // No half-made child is left behind either.
    EXPECT_FALSE(xml->GoToFirstChild());
}

TEST(OVXMLNodeAccess, GoesUpOnlyWhenTold)
{
    auto xml = GuardedSampleDocument();
    ASSERT_TRUE(xml->GoToChild("child"));
    const OVXMLNode child = xml->GetCurrentNode();
    {
        OVXMLNodeAccess stay(*xml, false);
        stay.SetIntAttribute("m", 5);
    }
    EXPECT_EQ(xml->GetCurrentNode(), child);
    EXPECT_EQ(xml->GetIntAttribute("m"), 5);
    {
        // Does nothing but end, which alone moves the cursor up from child to root.
        OVXMLNodeAccess leave(*xml, true);
    }
    EXPECT_EQ(xml->GetNodeName(), "root");
}

} // namespace
