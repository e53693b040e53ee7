/*
 * Writes small files to disk and checks what OVXMLDocumentFactory makes of them: a document with
 * its kind, version and template flag, or null. The fixture turns bytes into an OVFile, and Open
 * passes that to the factory and records any exception as a failure, so a refusal has to come back
 * as a null pointer. The static Is... questions are put to the same files and have to agree with
 * what opening gives. The size test swaps the shared OVXMLFactory instance for a counting one and
 * puts a plain one back at its end.
 */
#include "OVXMLDocumentFactory.h"

#include "FileTestSupport.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVXML.h"
#include "OVXMLDocument.h"
#include "OVXercesXMLFactory.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

const std::string kText = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<Orvane Version=\"2\" DocumentType=\"Text\" Template=\"No\">\n"
                          "  <Content><Paragraph><Text>Hello</Text></Paragraph></Content>\n"
                          "</Orvane>\n";

// Counts each request for an XML object, of either kind, and then lets the Xerces factory serve it
// as usual. A count of zero shows that no parsing was even begun.
class CountingXMLFactory : public OVXercesXMLFactory
{
public:
    explicit CountingXMLFactory(int& count) : mCount(count) {}
    std::unique_ptr<OVXML> CreateXML() override
    {
        ++mCount;
        return OVXercesXMLFactory::CreateXML();
    }
    std::unique_ptr<OVXML> CreateReadingXML() override
    {
        ++mCount;
        return OVXercesXMLFactory::CreateReadingXML();
    }

private:
    // A reference to the test's own counter, which therefore has to outlive this factory.
    int& mCount;
};

class OVXMLDocumentFactoryFileTest : public DesktopFileTest
{
protected:
    OVFile FileWith(const std::string& name, const std::string& bytes)
    {
        WriteWholeFile(mFolder / name, bytes);
        return OVFile(OVFileSpec(mFolder / name));
    }

    // A file of that size that takes no room on the disk: a valid document
    // padded with a hole.
    OVFile SparseFile(const std::string& name, std::int64_t size)
    {
        WriteWholeFile(mFolder / name, kText);
        // truncate lengthens the file here, and the added bytes read as zeros. The check is an
        // EXPECT because a gtest ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(::truncate((mFolder / name).c_str(), static_cast<off_t>(size)), 0);
        return OVFile(OVFileSpec(mFolder / name));
    }

    static std::unique_ptr<OVXMLDocument> Open(const OVFile& file)
    {
        std::unique_ptr<OVXMLDocument> document;
        // If OpenFile throws, document stays null and the failure is recorded here, so a test that
        // expects null cannot pass by way of an exception.
        EXPECT_NO_THROW(document = OVXMLDocumentFactory::Instance()->OpenFile(file));
        return document;
    }
};

TEST_F(OVXMLDocumentFactoryFileTest, AFileOfTheFormatOpensAndTellsItsKind)
{
    const OVFile text = FileWith("Letter.ovx", kText);
    const auto document = Open(text);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->GetDocumentType(), "Text");
    EXPECT_EQ(document->GetVersion(), 2);
    EXPECT_FALSE(document->IsTemplate());
    EXPECT_TRUE(OVXMLDocumentFactory::IsXMLDocumentFile(text));
    EXPECT_TRUE(OVXMLDocumentFactory::IsTextXMLFile(text));
    EXPECT_FALSE(OVXMLDocumentFactory::IsScriptXMLFile(text));
    EXPECT_FALSE(OVXMLDocumentFactory::IsXMLTemplateFile(text));

    std::string templateText = kText;
    // The quotes are part of the search, so it finds the Template attribute's value; 4 is the
    // length of "No" with its quotes.
    templateText.replace(templateText.find("\"No\""), 4, "\"Yes\"");
    std::string scriptText = kText;
    // With its quotes, "Text" matches the DocumentType value and not the <Text> element further
    // on.
    scriptText.replace(scriptText.find("\"Text\""), 6, "\"Script\"");
    const OVFile stationery = FileWith("Letter.ovxt", templateText);
    const OVFile script = FileWith("Script.ovx", scriptText);
    EXPECT_TRUE(OVXMLDocumentFactory::IsXMLTemplateFile(stationery));
    EXPECT_TRUE(OVXMLDocumentFactory::IsXMLDocumentFile(script));
    EXPECT_TRUE(OVXMLDocumentFactory::IsScriptXMLFile(script));
    EXPECT_FALSE(OVXMLDocumentFactory::IsTextXMLFile(script));
}

TEST_F(OVXMLDocumentFactoryFileTest, AFileThatCannotBeReadOrIsNoDocumentGivesNothing)
{
    const OVFile missing(OVFileSpec(mFolder / "missing.ovx"));
    const OVFile folder(OVFileSpec(mFolder.GetPath()));
    const OVFile empty = FileWith("empty.ovx", "");
    // The last 10 bytes are the closing root tag and its newline. Cutting 12 also takes the
    // newline before it and the ">" of </Content>, so the file ends inside a tag.
    const OVFile truncated = FileWith("cut.ovx", kText.substr(0, kText.size() - 12));
    // Well-formed and with the usual attributes: the root's name is what sets it apart from a
    // document.
    const OVFile wrongRoot =
        FileWith("other.ovx", "<Document Version=\"2\" DocumentType=\"Text\"/>");
    for (const OVFile* file : {&missing, &folder, &empty, &truncated, &wrongRoot}) {
        EXPECT_EQ(Open(*file), nullptr) << file->GetPath();
        EXPECT_FALSE(OVXMLDocumentFactory::IsXMLDocumentFile(*file)) << file->GetPath();
        EXPECT_FALSE(OVXMLDocumentFactory::IsTextXMLFile(*file)) << file->GetPath();
        EXPECT_FALSE(OVXMLDocumentFactory::IsXMLTemplateFile(*file)) << file->GetPath();
    }
}

TEST_F(OVXMLDocumentFactoryFileTest, NoEntityIsFetchedFromOutsideTheFile)
{
    // What the outside files would add: a "Content" section.
    const std::string secret = mFolder / "secret.xml";
    WriteWholeFile(secret, "<Content><Paragraph><Text>secret</Text></Paragraph></Content>");
    const std::string dtd = mFolder / "outside.dtd";
    WriteWholeFile(dtd, "<!ENTITY e \"<Content/>\">");
    struct Case
    {
        std::string mDoctype;
        bool mOpens;
    };
    const Case cases[] = {
        // An external entity or subset that is not read is an error ...
        {"<!DOCTYPE Orvane [<!ENTITY e SYSTEM \"file://" + secret + "\">]>", false},
        {"<!DOCTYPE Orvane [<!ENTITY e SYSTEM \"secret.xml\">]>", false},
        {"<!DOCTYPE Orvane [<!ENTITY % p SYSTEM \"file://" + dtd + "\"> %p;]>", false},
        // ... except behind an external DTD, where an unknown entity is left
        // out.
        {"<!DOCTYPE Orvane SYSTEM \"file://" + dtd + "\">", true},
    };
    // Each case writes outside.ovx anew, with &e; as the root's whole content, so whatever the
    // entity brings in would show up as a child of the root.
    for (const Case& c : cases) {
        const OVFile file = FileWith(
            "outside.ovx", c.mDoctype + "<Orvane Version=\"2\" DocumentType=\"Text\">&e;</Orvane>");
        const auto document = Open(file);
        ASSERT_EQ(document != nullptr, c.mOpens) << c.mDoctype;
        if (document) {
            // Had the DTD been read, &e; would have become a Content element, giving a child to go
            // to and a second element to count.
            EXPECT_FALSE(document->GetXML().GoToChild("Content")) << c.mDoctype;
            EXPECT_EQ(document->GetXML().CountElements(), 1) << c.mDoctype;
        }
    }
}

TEST_F(OVXMLDocumentFactoryFileTest, AFileLargerThanAnyDocumentIsRefusedUnread)
{
    struct Case
    {
        const char* mName;
        std::int64_t mSize;
    };
    // Just over the bound, and past what a 32-bit length holds.
    const Case cases[] = {
        {"big.ovx", OVXMLDocumentFactory::kLargestDocumentSize + 1},
        {"huge.ovx", (std::int64_t{1} << 31) + 5},
    };
    int cursors = 0;
    OVXMLFactory::SetInstance(new CountingXMLFactory(cursors));
    for (const Case& c : cases) {
        const OVFile file = SparseFile(c.mName, c.mSize);
        // An EXPECT, so that a failure does not leave the test before the plain factory is back in
        // place.
        EXPECT_EQ(Open(file), nullptr) << c.mName;
    }
    EXPECT_EQ(cursors, 0);
    // Has to happen before cursors goes out of scope, because the counting factory writes to it.
    OVXMLFactory::SetInstance(new OVXercesXMLFactory);
}

} // namespace
