/*
 * Checks the "ovs" format, whose file opens as a secure, read-only document while the document
 * being saved ends up not secure and editable. That end state is expected whatever the document
 * was before, and also when the save fails. Failed saves must leave the old target and the
 * folder's contents unchanged.
 */
#include "OVOrvaneSecureDocumentFormat.h"

#include "FormatTestSupport.h"
#include "OVFileException.h"
#include "OVSaveAsFormat.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <set>
#include <string>

namespace {

class OVOrvaneSecureDocumentFormatTest : public FormatTest
{
protected:
    void Save(const std::string& path) const
    {
        OVSaveAsFormat(new OVOrvaneSecureDocumentFormat).Save(&*mScript, Spec(path), false);
    }

    // Not secure, and editable again.
    void ExpectOpenDocumentNotSecure() const
    {
        EXPECT_FALSE(mScript->IsSecure());
        EXPECT_FALSE(mScript.Text().IsReadOnly());
        EXPECT_FALSE(mScript->GetTitlePage()->IsReadOnly());
    }
};

TEST_F(OVOrvaneSecureDocumentFormatTest, NamesItsFileAndItsFormat)
{
    OVOrvaneSecureDocumentFormat format;
    EXPECT_EQ(format.GetExtension(), "ovs");
    EXPECT_EQ(format.GetDescription(), "Orvane Secure Document");
}

TEST_F(OVOrvaneSecureDocumentFormatTest, TheFileIsSecureAndTheDocumentIsNot)
{
    for (const bool secureBefore : {false, true}) {
        SCOPED_TRACE(secureBefore ? "secure before" : "not secure before");
        // The state is set on the same open document in each turn; the second turn shows that a
        // save also ends a secure state that was there before.
        mScript->SetSecure(secureBefore);
        const std::string path = Path(secureBefore ? "Was Secure.ovs" : "Script.ovs");
        Save(path);
        ExpectOpenDocumentNotSecure();

        const std::string bytes = ReadWholeFile(path);
        ASSERT_GE(bytes.size(), 4u);
        // Only the first byte matches the opening of an "ovr" file, which is four times 0xA7.
        EXPECT_EQ(bytes.substr(0, 4), "\xA7\x99\x99\x99");
        const auto read = Reopen(path);
        EXPECT_TRUE((*read)->IsSecure());
        EXPECT_TRUE(read->Text().IsReadOnly());
        EXPECT_EQ(Text(read->Text()), Text(mScript.Text()));
        EXPECT_EQ(Types(read->Script()), Types(mScript.Script()));
    }
}

TEST_F(OVOrvaneSecureDocumentFormatTest, AFailedSaveEndsNotSecureAndLeavesTheTarget)
{
    const std::string target = Path("Script.ovs");
    WriteWholeFile(target, "the script as it was");
    const std::set<std::string> before = Names();
    {
        SCOPED_TRACE("a throwing writer, the document secure before");
        // Starts from secure, so the check after the failure shows that the state was really
        // changed and had not simply been so all along.
        mScript->SetSecure(true);
        mScript.mPlatform->mFailWriting = true;
        EXPECT_THROW(Save(target), std::runtime_error);
        // Must be off before the next block, which expects a file exception and starts with the
        // document not secure.
        mScript.mPlatform->mFailWriting = false;
        ExpectOpenDocumentNotSecure();
        EXPECT_EQ(ReadWholeFile(target), "the script as it was");
        EXPECT_EQ(Names(), before);
    }
    {
        SCOPED_TRACE("a read-only folder");
        ASSERT_EQ(::chmod(mFolder.GetPath().c_str(), 0555), 0);
        {
            // Lets the folder's missing write permission take effect even when the tests run as
            // root.
            StOrdinaryFileUser user;
            EXPECT_THROW(Save(target), OVFileException);
        }
        ::chmod(mFolder.GetPath().c_str(), 0700);
        ExpectOpenDocumentNotSecure();
        EXPECT_EQ(ReadWholeFile(target), "the script as it was");
        EXPECT_EQ(Names(), before);
    }
}

} // namespace
