/*
 * Serializes one document both to memory and to a real file, compares the two, and parses the
 * file's bytes back. The paragraphs hold Mac Roman characters, so the test also shows that the
 * file carries UTF-8 and that parsing turns it into Mac Roman again.
 */
#include "FileTestSupport.h"
#include "OMDirectorySpec.h"
#include "OVDirectory.h"
#include "OVDirectorySpec.h"
#include "OVFile.h"
#include "OVFileStream.h"
#include "OVMemObject.h"
#include "OVOStream.h"
#include "OVXML.h"
#include "OVXMLFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class OVXercesXMLFileTest : public DesktopFileTest
{
protected:
    OVFile MakeFile(const std::string& name)
    {
        // Creates the file empty, so it exists before the OVFile is made.
        WriteWholeFile(mFolder / name, "");
        return OVFile(OVDirectory(OVDirectorySpec(new OMDirectorySpec(mFolder.GetPath()))), name);
    }
};

TEST_F(OVXercesXMLFileTest, SerializeToStreamWritesTheDocumentIntoAFile)
{
    auto xml = OVXMLFactory::Instance()->CreateXML();
    xml->CreateDocument("Script");
    // More than one window of the file stream, so the text goes out in
    // several chunks.
    for (int i = 0; i < 2000; ++i) {
        xml->CreateChild("Paragraph");
        xml->SetIntAttribute("Index", i);
        xml->AddText("Caf\x8E \xD2quoted\xD3");
        xml->GoToParent();
    }

    OVMemObject memory(0, 1024);
    {
        OVOStream stream(memory);
        xml->Serialize(stream);
    }
    const std::string expected(memory.GetData(), static_cast<std::size_t>(memory.GetLength()));
    // Guards the test itself: a document that fitted in one buffer would not exercise the chunked
    // write.
    ASSERT_GT(expected.size(), static_cast<std::size_t>(OVFileStream::kBufferSize));

    OVFile file = MakeFile("out.xml");
    {
        OVFileStream fileStream(file, OVFileStream::kWriteMode);
        OVOStream stream(fileStream);
        xml->SerializeToStream(stream);
        // Puts the last, partly filled buffer into the file before it is read back.
        fileStream.Flush();
    }
    const std::string written = ReadWholeFile(mFolder / "out.xml");
    EXPECT_EQ(written, expected);
    EXPECT_NE(written.find("Caf\xC3\xA9 \xE2\x80\x9Cquoted\xE2\x80\x9D"), std::string::npos);

    // And it reads back.
    OVMemObject input(0, 1024);
    input.Write(written.data(), static_cast<std::int32_t>(written.size()));
    auto back = OVXMLFactory::Instance()->CreateXML();
    ASSERT_TRUE(back->Parse(input));
    // The root element and its 2000 paragraphs.
    EXPECT_EQ(back->CountElements(), 2001);
    ASSERT_TRUE(back->GoToChild("Paragraph"));
    EXPECT_EQ(back->GetText(), "Caf\x8E \xD2quoted\xD3");
}

} // namespace
