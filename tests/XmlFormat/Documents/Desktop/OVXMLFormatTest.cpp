/*
 * Checks the save format for XML documents: its extension and name, and what a save does to the
 * file and to the document's title, noted files and dirty flag. Save's last argument decides
 * between taking the file over (false) and writing a copy (true). Both kinds are read back through
 * a second document, so the words compared come from the disk. The fixture installs the shared
 * string managers and the resource path that the names come from, and takes them down after each
 * test.
 */
#include "OVXMLFormat.h"

#include "OMCBundle.h"
#include "OMStringResourceFactory.h"
#include "OMXMLStringMgr.h"
#include "OVSaveAsFormat.h"
#include "OVStringResourceFactory.h"
#include "OVXMLStringMgr.h"
#include "TextDocumentTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class OVXMLFormatTest : public TextDocumentTest
{
protected:
    // The texts the program ships.
    OVXMLFormatTest()
    {
        OMCBundle::SetMainBundlePath(ORVANE_SHIPPED_RESOURCES_DIR);
        OVXMLStringMgr::SetInstance(new OMXMLStringMgr);
        OVStringResourceFactory::SetInstance(new OMStringResourceFactory);
    }
    // Undoes the constructor's steps in reverse order, so that no later test in the process finds
    // these managers or this path in place.
    ~OVXMLFormatTest() override
    {
        OVStringResourceFactory::DeleteInstance();
        OVXMLStringMgr::DeleteInstance();
        OMCBundle::SetMainBundlePath(std::string());
    }
};

TEST_F(OVXMLFormatTest, TheFormatIsOvxUnderItsShippedName)
{
    const OVSaveAsFormat format(new OVXMLFormat);
    EXPECT_EQ(format.GetExtension(), "ovx");
    EXPECT_EQ(format.GetDescription(), "Orvane Document");
    // The documents' road offers the same format.
    EXPECT_EQ(OVXMLDocumentRoad::Get()->CreateFormat(), format);
}

TEST_F(OVXMLFormatTest, SavingMakesTheFileTheDocumentsOwn)
{
    TextDocumentPair pair(mLog, "Untitled");
    SetText(pair.Text(), "Saved words");
    // Set by hand, so that a clean document after the save is the save's doing.
    pair.mDocument->SetDirty(true);
    const OVFileSpec spec(mFolder / "Letter.ovx");

    OVXMLFormat().Save(pair.mDocument, spec, false);
    ASSERT_TRUE(PathExists(spec.GetPath()));
    EXPECT_EQ(pair.mPlatform->mTitle, "Letter.ovx");
    // Compares the whole list: the file has to be noted once, and nothing else with it.
    EXPECT_EQ(pair.mPlatform->mNotedFiles, std::vector<std::string>{spec.GetPath()});
    EXPECT_FALSE(pair.mDocument->IsDirty());

    TextDocumentPair reopened(mLog);
    ASSERT_TRUE(reopened.mDocument->OpenXMLFile(OVFile(spec)));
    EXPECT_EQ(Text(reopened), "Saved words");
}

TEST_F(OVXMLFormatTest, ACopyKeepsTheTitleAndTheUnsavedChanges)
{
    TextDocumentPair pair(mLog, "Letter.ovx");
    SetText(pair.Text(), "Copied words");
    pair.mDocument->SetDirty(true);
    // A name other than the title, or a title wrongly taken from the copy would go unnoticed.
    const OVFileSpec spec(mFolder / "Copy of Letter.ovx");

    OVXMLFormat().Save(pair.mDocument, spec, true);
    ASSERT_TRUE(PathExists(spec.GetPath()));
    EXPECT_EQ(pair.mPlatform->mTitle, "Letter.ovx");
    EXPECT_TRUE(pair.mPlatform->mNotedFiles.empty());
    EXPECT_TRUE(pair.mDocument->IsDirty());

    TextDocumentPair reopened(mLog);
    ASSERT_TRUE(reopened.mDocument->OpenXMLFile(OVFile(spec)));
    EXPECT_EQ(Text(reopened), "Copied words");
}

TEST_F(OVXMLFormatTest, AFailedSaveLeavesFilesTitleAndChangesAlone)
{
    TextDocumentPair pair(mLog, "Letter.ovx");
    SetText(pair.Text(), "New words");
    pair.mDocument->SetDirty(true);
    // Text that no save would write, so any change to the old file shows.
    WriteWholeFile(mFolder / "Letter.ovx", "the saved version");
    {
        // Saves are made to fail only within this block, once over an existing file and once to a
        // new name.
        StUnwritableXML unwritable;
        EXPECT_THROW(OVXMLFormat().Save(pair.mDocument, OVFileSpec(mFolder / "Letter.ovx"), false),
                     OVException);
        EXPECT_THROW(OVXMLFormat().Save(pair.mDocument, OVFileSpec(mFolder / "New.ovx"), false),
                     OVException);
    }
    EXPECT_EQ(ReadWholeFile(mFolder / "Letter.ovx"), "the saved version");
    // No empty document where none was.
    EXPECT_FALSE(PathExists(mFolder / "New.ovx"));
    // The first target has the document's own name, so it is the failed save to New.ovx that could
    // show a changed title here.
    EXPECT_EQ(pair.mPlatform->mTitle, "Letter.ovx");
    EXPECT_TRUE(pair.mPlatform->mNotedFiles.empty());
    EXPECT_TRUE(pair.mDocument->IsDirty());
}

} // namespace
