/*
 * Writes XML through the project's streams and checks it as bytes on disk and again after reading
 * it back. One test builds a document through the cursor, serialises it to memory and to a file
 * stream, and expects identical bytes. The other writes a small tree of stream objects, stores the
 * bytes in a file, rebuilds the objects from them and hands the file to xmllint. Text is held as
 * Mac OS Roman in memory and as UTF-8 in the file, so both directions of that conversion are
 * exercised.
 */
#include "FileTestSupport.h"
#include "OMDirectorySpec.h"
#include "OMStringConversion.h"
#include "OVDirectory.h"
#include "OVDirectorySpec.h"
#include "OVFile.h"
#include "OVFileStream.h"
#include "OVMemObject.h"
#include "OVNamedValue.h"
#include "OVOStream.h"
#include "OVStreamObject.h"
#include "OVXML.h"
#include "OVXMLFactory.h"
#include "OVXMLIStream.h"
#include "OVXMLOStream.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

namespace {

class OVXercesXMLFileTest : public DesktopFileTest
{
protected:
    // Creates the file empty first, so the OVFile returned names something that already exists
    // when a stream opens it for writing.
    OVFile MakeFile(const std::string& name)
    {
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
        // The bytes 8E, D2 and D3 are an accented e and the two curly quotes in Mac OS Roman.
        xml->AddText("Caf\x8E \xD2quoted\xD3");
        xml->GoToParent();
    }

    OVMemObject memory(0, 1024);
    {
        OVOStream stream(memory);
        xml->Serialize(stream);
    }
    const std::string expected(memory.GetData(), static_cast<std::size_t>(memory.GetLength()));
    // Guards the premise of the test: a document that fitted into one buffer would pass without
    // reaching the chunked path.
    ASSERT_GT(expected.size(), static_cast<std::size_t>(OVFileStream::kBufferSize));

    OVFile file = MakeFile("out.xml");
    {
        OVFileStream fileStream(file, OVFileStream::kWriteMode);
        OVOStream stream(fileStream);
        xml->SerializeToStream(stream);
        // Flushed while the stream is still open; the scope then ends both streams before the file
        // is read.
        fileStream.Flush();
    }
    const std::string written = ReadWholeFile(mFolder / "out.xml");
    EXPECT_EQ(written, expected);
    // One Mac OS Roman byte becomes several in UTF-8: 8E turns into C3 A9, and D2 into E2 80 9C.
    EXPECT_NE(written.find("Caf\xC3\xA9 \xE2\x80\x9Cquoted\xE2\x80\x9D"), std::string::npos);

    // And it reads back.
    OVMemObject input(0, 1024);
    input.Write(written.data(), static_cast<std::int32_t>(written.size()));
    auto back = OVXMLFactory::Instance()->CreateXML();
    ASSERT_TRUE(back->Parse(input));
    // The 2000 paragraphs and the Script root.
    EXPECT_EQ(back->CountElements(), 2001);
    ASSERT_TRUE(back->GoToChild("Paragraph"));
    EXPECT_EQ(back->GetText(), "Caf\x8E \xD2quoted\xD3");
}

// A scene heading inside a scene: a small tree of stream objects.
class HeadingObject : public OVStreamObject
{
public:
    // Write and Read name the same values in the same order; a value added to one has to be added
    // to the other.
    void Write(OVOStream& stream) override
    {
        WriteNamedValue(stream, "Text", mText);
        WriteNamedValue(stream, "Number", mNumber);
    }
    void Read(OVIStream& stream) override
    {
        ReadNamedValue(stream, "Text", mText);
        ReadNamedValue(stream, "Number", mNumber);
    }

    std::string mText;
    std::int32_t mNumber = 0;
};

class SceneObject : public OVStreamObject
{
public:
    void Write(OVOStream& stream) override
    {
        WriteNamedValue(stream, "Visible", mVisible);
        WriteNamedObject(stream, "Heading", mHeading);
    }
    void Read(OVIStream& stream) override
    {
        ReadNamedValue(stream, "Visible", mVisible);
        ReadNamedObject(stream, "Heading", mHeading);
    }

    bool mVisible = false;
    HeadingObject mHeading;
};

// Another XML reader, xmllint, accepts the file the streams write, and the
// Mac OS Roman bytes come back from it unchanged.
TEST_F(OVXercesXMLFileTest, StreamedFileIsWellFormedForXmllintAndReadsBack)
{
    const std::string text = "Caf\x8E \xD2quoted\xD3";
    SceneObject scene;
    scene.mVisible = true;
    scene.mHeading.mText = text;
    scene.mHeading.mNumber = 7;

    OVMemObject memory(0, 1024);
    {
        OVXMLOStream stream("Scene", memory);
        // Writes the scene, and through its Write the nested heading, under the root name given to
        // the stream.
        stream.WriteObject(scene);
    }
    const std::string path = mFolder / "out.xml";
    WriteWholeFile(path,
                   std::string(memory.GetData(), static_cast<std::size_t>(memory.GetLength())));

    const std::string written = ReadWholeFile(path);
    std::istringstream lines(written);
    int linesWithCafe = 0;
    for (std::string line; std::getline(lines, line);)
        linesWithCafe += line.find("Caf\xC3\xA9") != std::string::npos ? 1 : 0;
    // The text must sit on a single line of the file, and on no second one.
    EXPECT_EQ(linesWithCafe, 1) << written;
    EXPECT_NE(written.find("Caf\xC3\xA9 \xE2\x80\x9Cquoted\xE2\x80\x9D"), std::string::npos);

    OVMemObject input(0, 1024);
    input.Write(written.data(), static_cast<std::int32_t>(written.size()));
    // Writing left the position at the end, and the reader is to start from the first byte.
    input.SetPosition(0);
    SceneObject back;
    {
        OVXMLIStream reader(input);
        reader.ReadObject(back);
    }
    EXPECT_EQ(back.mHeading.mText, text);
    // Three letters, 8E, a blank, D2, six letters and D3 make 13 bytes, which puts the special
    // ones at 3, 5 and 12. The casts below matter where char is signed, since 0x8E would then
    // compare as -114.
    ASSERT_EQ(back.mHeading.mText.size(), 13u);
    EXPECT_EQ(static_cast<unsigned char>(back.mHeading.mText[3]), 0x8E);
    EXPECT_EQ(static_cast<unsigned char>(back.mHeading.mText[5]), 0xD2);
    EXPECT_EQ(static_cast<unsigned char>(back.mHeading.mText[12]), 0xD3);
    EXPECT_EQ(back.mHeading.mNumber, 7);
    EXPECT_TRUE(back.mVisible);

    // scripts/install-deps.sh installs it; elsewhere the check above stands
    // alone.
    const QString xmllint = QStandardPaths::findExecutable("xmllint");
    // The skip returns from the test here, after the round trip has been checked.
    if (xmllint.isEmpty())
        GTEST_SKIP() << "xmllint is not installed";
    QProcess lint;
    lint.start(xmllint, {"--noout", NativePathToQString(path)});
    // Waits up to 30 seconds; a process that could not start also answers false, and errorString
    // tells which it was.
    ASSERT_TRUE(lint.waitForFinished(30000)) << lint.errorString().toStdString();
    EXPECT_EQ(lint.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
}

} // namespace
