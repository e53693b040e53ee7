/*
 * Feeds texts to the XML document factory and checks which ones yield a document and what that
 * document then reports. Open sends a text through OpenString, and Root and Nested build most of
 * the texts around one valid declaration and an Orvane root. A refusal shows as a null pointer,
 * not as an exception. The tests that count cursors swap the shared OVXMLFactory instance for a
 * counting one, so they have to put an OVXercesXMLFactory back before they end.
 */
#include "OVXMLDocumentFactory.h"

#include "OVLightXML.h"
#include "OVXML.h"
#include "OVXMLDocument.h"
#include "OVXercesXMLFactory.h"
#include "XMLDocumentRoot.h"
#include "XMLTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<OVXMLDocument> Open(const std::string& text)
{
    return OVXMLDocumentFactory::Instance()->OpenString(text);
}

// Both arguments go in unescaped, so a caller can pass broken markup, repeated attributes or raw
// bytes and still have a sound frame around them.
std::string Root(const std::string& attributes, const std::string& body = "")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Orvane " + attributes + ">" + body +
           "</Orvane>";
}

// Elements nested that deep, the root counted.
std::string Nested(int depth)
{
    std::string body;
    // Each level below the root adds 7 bytes, 3 for the opening tag and 4 for the closing one, so
    // even 200000 levels are built without growing the string again.
    body.reserve(static_cast<std::size_t>(depth) * 7);
    // Starts at 1 because the root is the first level: a depth of 3 gives Orvane with two nested
    // elements.
    for (int level = 1; level < depth; ++level)
        body += "<a>";
    for (int level = 1; level < depth; ++level)
        body += "</a>";
    return Root("Version=\"2\" DocumentType=\"Text\"", body);
}

// Counts the cursors asked for, so that a test sees whether anything was
// parsed.
class CountingXMLFactory : public OVXercesXMLFactory
{
public:
    explicit CountingXMLFactory(int& count) : mCount(count) {}
    std::unique_ptr<OVXML> CreateXML() override
    {
        ++mCount;
        return OVXercesXMLFactory::CreateXML();
    }
    // Both ways of making a cursor are counted, so a count of zero means no parsing whichever way
    // the document factory would have taken.
    std::unique_ptr<OVXML> CreateReadingXML() override
    {
        ++mCount;
        return OVXercesXMLFactory::CreateReadingXML();
    }

private:
    // Refers to a local of the test, so this factory must be replaced as the instance before that
    // local goes out of scope.
    int& mCount;
};

struct RootCase
{
    const char* mName;
    std::string mText;
    // Not read for the malformed texts, where the test expects null outright.
    bool mOpens;
};

TEST(OVXMLDocumentFactoryTest, OnlyAnOrvaneRootOfAKnownTypeAndVersionOneOrMoreOpens)
{
    // Root name and type are compared with case and blanks intact. The version counts by its
    // leading number and needs at least 1, so "3abc" opens as 3 while "0", "-1", "x" and an empty
    // value are refused. A version newer than 2 is no reason to refuse.
    const std::vector<RootCase> cases{
        {"written form", Root("Version=\"2\" DocumentType=\"Text\" Template=\"No\""), true},
        {"version 1", Root("Version=\"1\" DocumentType=\"Text\""), true},
        {"newer version", Root("Version=\"3\" DocumentType=\"Text\""), true},
        {"version with a tail", Root("Version=\"3abc\" DocumentType=\"Text\""), true},
        {"version 0", Root("Version=\"0\" DocumentType=\"Text\""), false},
        {"negative version", Root("Version=\"-1\" DocumentType=\"Text\""), false},
        {"version no number", Root("Version=\"x\" DocumentType=\"Text\""), false},
        {"version empty", Root("Version=\"\" DocumentType=\"Text\""), false},
        {"no version", Root("DocumentType=\"Text\""), false},
        {"type in lower case", Root("Version=\"2\" DocumentType=\"text\""), false},
        {"type with a blank", Root("Version=\"2\" DocumentType=\"Text \""), false},
        {"unknown type", Root("Version=\"2\" DocumentType=\"Report\""), false},
        {"no type", Root("Version=\"2\""), false},
        {"root in lower case", "<orvane Version=\"2\" DocumentType=\"Text\"/>", false},
        {"root in upper case", "<ORVANE Version=\"2\" DocumentType=\"Text\"/>", false},
        {"other root", "<Document Version=\"2\" DocumentType=\"Text\"/>", false},
        {"script", Root("Version=\"2\" DocumentType=\"Script\""), true},
    };
    for (const RootCase& c : cases) {
        std::unique_ptr<OVXMLDocument> document;
        // The assignment sits inside the check, so an exception fails this one case by name,
        // leaves the pointer null and lets the loop go on.
        EXPECT_NO_THROW(document = Open(c.mText)) << c.mName;
        EXPECT_EQ(document != nullptr, c.mOpens) << c.mName;
        if (document) {
            // The cases that open are of two types only, so the expected type can be told from the
            // quoted word in the text.
            const bool script = c.mText.find("\"Script\"") != std::string::npos;
            EXPECT_EQ(document->GetDocumentType(), script ? "Script" : "Text") << c.mName;
            EXPECT_EQ(document->GetXML().GetNodeName(), "Orvane") << c.mName;
        }
    }
}

TEST(OVXMLDocumentFactoryTest, BytesThatAreNoWholeDocumentGiveNothing)
{
    // Sound as it stands, so the texts cut from it fail for the cut alone. Without its last byte
    // it lacks just the final ">" of the root's closing tag.
    const std::string whole = Root("Version=\"2\" DocumentType=\"Text\"",
                                   "<Content><Paragraph><Text>Hello</Text></Paragraph></Content>");
    // The texts with a NUL byte are built with an explicit length. Built from the literal alone
    // they would end at the NUL, and "a\0b" would arrive as a plain "a".
    const std::vector<RootCase> cases{
        {"truncated", whole.substr(0, whole.size() / 2), false},
        {"last byte cut", whole.substr(0, whole.size() - 1), false},
        {"unclosed", "<Orvane Version=\"2\" DocumentType=\"Text\">", false},
        {"mismatched", Root("Version=\"2\" DocumentType=\"Text\"", "<Content></Contents>"), false},
        {"two roots", whole + "<Orvane Version=\"2\" DocumentType=\"Text\"/>", false},
        {"repeated attribute", Root("Version=\"2\" Version=\"2\" DocumentType=\"Text\""), false},
        {"undefined entity", Root("Version=\"2\" DocumentType=\"Text\"", "&nothing;"), false},
        {"bad UTF-8", Root("Version=\"2\" DocumentType=\"Text\"", "\xFF\xFE"), false},
        {"NUL", Root("Version=\"2\" DocumentType=\"Text\"", std::string("a\0b", 3)), false},
        {"plain text", "Orvane Version 2 Text", false},
        {"binary", std::string("\xA7\xA7\xA7\xA7\x00\x01", 6), false},
    };
    for (const RootCase& c : cases) {
        std::unique_ptr<OVXMLDocument> document;
        EXPECT_NO_THROW(document = Open(c.mText)) << c.mName;
        EXPECT_EQ(document, nullptr) << c.mName;
    }
}

TEST(OVXMLDocumentFactoryTest, AnEmptyTextIsNotEvenParsed)
{
    int cursors = 0;
    OVXMLFactory::SetInstance(new CountingXMLFactory(cursors));
    // Both entry points run before the count is looked at, so the zero covers opening a text and
    // asking for its kind.
    EXPECT_EQ(Open(""), nullptr);
    EXPECT_FALSE(OVXMLDocumentFactory::IsTextXMLString(""));
    EXPECT_EQ(cursors, 0);
    EXPECT_NE(Open(Root("Version=\"2\" DocumentType=\"Text\"")), nullptr);
    // One sound text brings the count to exactly one. That shows the counting factory was really
    // in use, so the zero above means something.
    EXPECT_EQ(cursors, 1);
    // The instance is shared with the tests that follow, and the installed one still refers to the
    // local counter.
    OVXMLFactory::SetInstance(new OVXercesXMLFactory);
}

// The document is read through the cursor the scanner fills directly, not
// through a DOM built only to be walked once.
TEST(OVXMLDocumentFactoryTest, ADocumentIsReadThroughTheLightCursor)
{
    // The second text differs in type and has white space between its elements; neither may lead
    // to another kind of cursor.
    for (const std::string& text :
         {Root("Version=\"2\" DocumentType=\"Text\""),
          Root("Version=\"2\" DocumentType=\"Script\"", "\n  <Content>\n  </Content>\n")}) {
        const std::unique_ptr<OVXMLDocument> document = Open(text);
        ASSERT_NE(document, nullptr) << text;
        // The cast of a pointer gives null for another class instead of throwing, so a wrong
        // cursor is an ordinary failed check.
        EXPECT_NE(dynamic_cast<const OVLightXML*>(&document->GetXML()), nullptr) << text;
    }
}

TEST(OVXMLDocumentFactoryTest, OnlyAnExactYesMakesATemplate)
{
    // The last case leaves the attribute out: the document still opens and is no template.
    const std::vector<std::pair<std::string, bool>> cases{
        {"Template=\"Yes\"", true}, {"Template=\"yes\"", false}, {"Template=\"YES\"", false},
        {"Template=\"No\"", false}, {"Template=\"1\"", false},   {"", false},
    };
    for (const auto& [attribute, isTemplate] : cases) {
        const auto document = Open(Root("Version=\"2\" DocumentType=\"Text\" " + attribute));
        ASSERT_TRUE(document) << attribute;
        EXPECT_EQ(document->IsTemplate(), isTemplate) << attribute;
    }
}

TEST(OVXMLDocumentFactoryTest, TheVersionIsTheRootsLeadingNumber)
{
    // A leading blank is skipped and reading stops at the first character that is no digit, so "
    // 7" gives 7 and "3abc" gives 3.
    const std::vector<std::pair<std::string, int>> cases{
        {"1", 1}, {"2", 2}, {"3", 3}, {"3abc", 3}, {" 7", 7}};
    for (const auto& [version, expected] : cases) {
        const auto document = Open(Root("Version=\"" + version + "\" DocumentType=\"Text\""));
        ASSERT_TRUE(document) << version;
        EXPECT_EQ(document->GetVersion(), expected) << version;
        // Asked from anywhere in the document.
        auto xml = Parsed(Root("Version=\"" + version + "\" DocumentType=\"Text\"", "<a><b/></a>"));
        ASSERT_TRUE(xml && xml->GoToChild("a") && xml->GoToChild("b"));
        EXPECT_EQ(GetXMLDocumentVersion(*xml), expected) << version;
        // The version sits on the root, two levels up, yet the caller finds its cursor where it
        // left it.
        EXPECT_EQ(xml->GetNodeName(), "b");
    }
    auto notANumber = Parsed("<Orvane Version=\"x\"/>");
    // Two different answers: -1 for a root whose version is no number, and 2 for a cursor that
    // holds no document at all.
    EXPECT_EQ(GetXMLDocumentVersion(*notANumber), -1);
    auto empty = NewXML();
    EXPECT_EQ(GetXMLDocumentVersion(*empty), 2);
}

TEST(OVXMLDocumentFactoryTest, TheKindOfAStringIsToldFromItsRoot)
{
    const std::string text = Root("Version=\"2\" DocumentType=\"Text\"");
    const std::string script = Root("Version=\"2\" DocumentType=\"Script\"");
    const std::string wrongCase = Root("Version=\"2\" DocumentType=\"script\"");
    EXPECT_TRUE(OVXMLDocumentFactory::IsTextXMLString(text));
    EXPECT_FALSE(OVXMLDocumentFactory::IsScriptXMLString(text));
    EXPECT_TRUE(OVXMLDocumentFactory::IsScriptXMLString(script));
    EXPECT_FALSE(OVXMLDocumentFactory::IsTextXMLString(script));
    EXPECT_FALSE(OVXMLDocumentFactory::IsScriptXMLString(wrongCase));
    // The first 30 bytes end inside the XML declaration, which is 38 bytes long, so there is no
    // root to judge by and the answer is false.
    EXPECT_FALSE(OVXMLDocumentFactory::IsScriptXMLString(script.substr(0, 30)));
    EXPECT_TRUE(OVXMLDocumentFactory::IsKnownDocumentType("Script"));
    EXPECT_TRUE(OVXMLDocumentFactory::IsKnownDocumentType("Text"));
    EXPECT_FALSE(OVXMLDocumentFactory::IsKnownDocumentType("TEXT"));
    EXPECT_FALSE(OVXMLDocumentFactory::IsKnownDocumentType(""));
}

TEST(OVXMLDocumentFactoryTest, DocumentsDeeperThanTheReadersDescendAreRefused)
{
    // The limit itself is still accepted; one level more is refused.
    EXPECT_NE(Open(Nested(OVXMLDocumentFactory::kDeepestElement)), nullptr);
    EXPECT_EQ(Open(Nested(OVXMLDocumentFactory::kDeepestElement + 1)), nullptr);
    // Deep enough to exhaust the stack of a reader that recursed into it.
    EXPECT_EQ(Open(Nested(200000)), nullptr);
    // Text, comments and empty elements at the deepest level do not count
    // as a level of their own.
    std::string open;
    std::string close;
    // With the root as level one, this adds kDeepestElement - 1 elements, which puts the innermost
    // exactly at the limit. Its text and comment would go over it if they counted as levels.
    for (int level = 1; level < OVXMLDocumentFactory::kDeepestElement; ++level) {
        open += "<a>";
        close = "</a>" + close;
    }
    EXPECT_NE(Open(Root("Version=\"2\" DocumentType=\"Text\"", open + "text<!-- c -->" + close)),
              nullptr);
}

TEST(OVXMLDocumentFactoryTest, AnEntityBombIsRefused)
{
    std::string bomb = "<!DOCTYPE Orvane [<!ENTITY a0 \"xxxxxxxxxx\">";
    // Each entity names the one before it ten times: a0 stands for 10 characters, a1 for 100 and
    // a9 for 10 to the power of 10, from a text of less than a thousand bytes.
    for (int i = 1; i < 10; ++i) {
        std::string body;
        for (int j = 0; j < 10; ++j)
            body += "&a" + std::to_string(i - 1) + ";";
        bomb += "<!ENTITY a" + std::to_string(i) + " \"" + body + "\">";
    }
    bomb += "]><Orvane Version=\"2\" DocumentType=\"Text\"><Content><Paragraph><Text>&a9;"
            "</Text></Paragraph></Content></Orvane>";
    EXPECT_EQ(Open(bomb), nullptr);
}

TEST(OVXMLDocumentFactoryTest, ATextLargerThanAnyDocumentIsRefusedUnparsed)
{
    std::string huge = Root("Version=\"2\" DocumentType=\"Text\"", "<Content>");
    // One byte over the limit. The cast comes before the addition, so the sum is made in
    // std::size_t.
    huge.resize(static_cast<std::size_t>(OVXMLDocumentFactory::kLargestDocumentSize) + 1, ' ');
    int cursors = 0;
    OVXMLFactory::SetInstance(new CountingXMLFactory(cursors));
    EXPECT_EQ(OVXMLDocumentFactory::Instance()->ParseString(huge), nullptr);
    // The null alone would not tell why the text was refused, since Content is never closed and
    // would not parse either. No cursor asked for means that the size was checked first.
    EXPECT_EQ(cursors, 0);
    OVXMLFactory::SetInstance(new OVXercesXMLFactory);
}

TEST(OVXMLDocumentFactoryTest, ACursorMakesADocumentOfItsType)
{
    OVXMLDocumentFactory& factory = *OVXMLDocumentFactory::Instance();
    EXPECT_EQ(factory.CreateFromXML(nullptr), nullptr);
    std::shared_ptr<OVXML> xml =
        Parsed(Root("Version=\"2\" DocumentType=\"Text\" Template=\"Yes\"", "<Content/>"));
    // Moves off the root on purpose, so that the check of the node name further down shows the
    // factory moving the cursor back.
    ASSERT_TRUE(xml->GoToChild("Content"));
    const auto document = factory.CreateFromXML(xml);
    ASSERT_TRUE(document);
    // The document works on the very cursor it was given, not on a copy, so whatever moves one
    // moves the other.
    EXPECT_EQ(&document->GetXML(), xml.get());
    EXPECT_TRUE(document->IsTemplate());
    // Back on the root, where reading starts.
    EXPECT_EQ(xml->GetNodeName(), "Orvane");
    EXPECT_EQ(factory.CreateXMLDocument(nullptr), nullptr);
}

} // namespace
