/*
 * Runs the export and save-as dialogs of a document and checks what the dialog is given and what
 * it sees. The document asks the installed common dialog factory for a dialog; the recording one
 * notes its arguments when made and the printing state when run. Those notes go into a SaveAsRun
 * owned by the fixture, so they can still be read after the dialog is gone. The tests then check
 * that the printing preferences and the page range, which are cleared during the run, have their
 * former values again.
 */
#include "OVDocument.h"

#include "FileTestSupport.h"
#include "OVCommonDialogFactory.h"
#include "OVFakeDocument.h"
#include "OVFileSpec.h"
#include "OVPrintingPrefs.h"
#include "OVSaveAsDialog.h"
#include "OVSaveAsFormat.h"
#include "OVSaveAsFormatImp.h"
#include "StSpellingSettings.h"
#include "StTestNotificationCenter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace {

// What a save-as dialog was made with and what the printing preferences and
// page range looked like while it ran.
struct SaveAsRun
{
    std::vector<std::string> mDescriptions;
    std::vector<std::string> mExtensions;
    std::string mTitle;
    std::string mName;
    // Set only by Save, so it stays false when the dialog is cancelled, whatever flag DoModal was
    // given.
    bool mCopyOnly = false;
    bool mPrefsClearedWhileRunning = false;
    // Differs from the empty string that a cleared page range gives, so a test can tell "ran with
    // no range" from "never ran".
    std::string mPageRangeWhileRunning = "not run";
};

// Stands in for a platform save panel: it answers at once with the confirm value it was made with,
// and writes to a record that has to outlive it.
class RecordingSaveAsDialog : public OVSaveAsDialog
{
public:
    RecordingSaveAsDialog(OVDocument* document, const std::vector<std::string>& descriptions,
                          const std::vector<std::string>& extensions, const std::string& title,
                          const std::string& name, SaveAsRun& run, bool confirm)
        : OVSaveAsDialog(document, descriptions, extensions, title, name), mRun(run),
          mConfirm(confirm)
    {
        mRun.mDescriptions = descriptions;
        mRun.mExtensions = extensions;
        mRun.mTitle = title;
        mRun.mName = name;
    }

    bool DoModal(bool copyOnly) override
    {
        // Cleared means equal to freshly constructed preferences. This has to be read here, since
        // the old values are back by the time the test regains control.
        mRun.mPrefsClearedWhileRunning = OVPrintingPrefs::Instance() == OVPrintingPrefs();
        mRun.mPageRangeWhileRunning = GetDocument()->GetPrintSpec().GetPageRange();
        // The path is never written to, because the Save below only notes the copy flag.
        if (mConfirm)
            Save(OVFileSpec("/nowhere/file"), GetFileFormat(), copyOnly);
        return mConfirm;
    }
    std::string GetFileFormat() const override { return "none"; }

protected:
    void Save(const OVFileSpec&, const std::string&, bool copyOnly) override
    {
        mRun.mCopyOnly = copyOnly;
    }

private:
    SaveAsRun& mRun;
    bool mConfirm;
};

class RecordingCommonDialogFactory : public OVCommonDialogFactory
{
public:
    RecordingCommonDialogFactory(SaveAsRun& run, bool confirm) : mRun(run), mConfirm(confirm) {}

    bool RunFontDialog(OVFontDesc&, int) override { return false; }
    std::unique_ptr<OVSaveAsDialog> CreateSaveAsDialog(OVDocument* document,
                                                       const std::vector<std::string>& descriptions,
                                                       const std::vector<std::string>& extensions,
                                                       const std::string& title,
                                                       const std::string& name) override
    {
        return std::make_unique<RecordingSaveAsDialog>(document, descriptions, extensions, title,
                                                       name, mRun, mConfirm);
    }

private:
    SaveAsRun& mRun;
    bool mConfirm;
};

// Only the extension and the description matter to these tests, so saving does nothing.
class NamedFormat : public OVSaveAsFormatImp
{
public:
    NamedFormat(std::string extension, std::string description)
        : mExtension(std::move(extension)), mDescription(std::move(description))
    {}
    std::string GetExtension() const override { return mExtension; }
    std::string GetDescription() const override { return mDescription; }
    void Save(OVDocument*, const OVFileSpec&, bool) override {}

private:
    std::string mExtension;
    std::string mDescription;
};

// The two lists share no format, so the recorded descriptions show which list a dialog was built
// from.
class SaveAsFormatDocument : public OVFakeDocument
{
public:
    using OVFakeDocument::OVFakeDocument;
    std::vector<OVSaveAsFormat> GetExportFormats() override
    {
        return {OVSaveAsFormat(new NamedFormat("txt", "Text")),
                OVSaveAsFormat(new NamedFormat("html", "HTML"))};
    }
    std::vector<OVSaveAsFormat> GetSaveAsFormats() override
    {
        return {OVSaveAsFormat(new NamedFormat("ovx", "Orvane Document"))};
    }
};

class OVDocumentSaveAsTest : public DesktopFileTest
{
protected:
    void SetUp() override
    {
        DesktopFileTest::SetUp();
        // The two halves point at each other: the document gets the platform half in its
        // constructor, and SetDocument then closes the circle.
        mPlatform = std::make_unique<OVFakePlatformDocument>(mLog);
        mDocument = new SaveAsFormatDocument(mLog, mPlatform.get(), "Draft.ovx");
        mPlatform->SetDocument(mDocument);
        mPlatform->mTitle = "Draft.ovx";
        mPlatform->mPrintSpec.SetPageRange("2-5");
        // A copy taken before the shared instance is changed, which TearDown assigns back so that
        // other tests see the preferences as they were.
        mSavedPrefs = OVPrintingPrefs::Instance();
        // These values must differ from the defaults, or a dialog run without clearing them would
        // look the same as one run with them cleared.
        OVPrintingPrefs::Instance().SetWhichPages(2);
        OVPrintingPrefs::Instance().SetPrintBackwards(true);
    }
    void TearDown() override
    {
        // The installed factory refers to mRun, a member of this fixture, so it has to go before
        // the fixture does.
        OVCommonDialogFactory::DeleteInstance();
        OVPrintingPrefs::Instance() = mSavedPrefs;
        DesktopFileTest::TearDown();
    }

    void Install(bool confirm)
    {
        OVCommonDialogFactory::SetInstance(new RecordingCommonDialogFactory(mRun, confirm));
    }

    // The printing preferences load from these on first use.
    StSpellingSettings mSettings;
    OVFakeDocumentLog mLog;
    StTestNotificationCenter mNotifications;
    std::unique_ptr<OVFakePlatformDocument> mPlatform;
    // A plain pointer that the fixture does not delete itself; the platform half was given it
    // through SetDocument.
    SaveAsFormatDocument* mDocument = nullptr;
    SaveAsRun mRun;
    OVPrintingPrefs mSavedPrefs;
};

TEST_F(OVDocumentSaveAsTest, ExportOffersTheExportFormatsUnderExportWithThePrintSettingsPutAside)
{
    Install(true);
    // Has to be a copy: a reference would compare the shared instance with itself at the end and
    // could not fail.
    const OVPrintingPrefs before = OVPrintingPrefs::Instance();

    EXPECT_TRUE(mDocument->HasExportFormats());
    EXPECT_TRUE(mDocument->RunExportDialog());

    EXPECT_THAT(mRun.mDescriptions, ElementsAre("Text", "HTML"));
    EXPECT_THAT(mRun.mExtensions, ElementsAre("txt", "html"));
    EXPECT_EQ(mRun.mTitle, "Export");
    // The document is called "Draft.ovx"; the extension is taken off before the name is offered.
    EXPECT_EQ(mRun.mName, "Draft");
    // The flag travels from RunExportDialog through DoModal to Save, so this also shows that the
    // confirmed path was taken.
    EXPECT_TRUE(mRun.mCopyOnly);
    EXPECT_TRUE(mRun.mPrefsClearedWhileRunning);
    EXPECT_EQ(mRun.mPageRangeWhileRunning, "");
    // Both come back afterwards.
    EXPECT_TRUE(OVPrintingPrefs::Instance() == before);
    EXPECT_EQ(mPlatform->mPrintSpec.GetPageRange(), "2-5");
}

TEST_F(OVDocumentSaveAsTest, SaveAsWithAllFormatsHasNoNameNoTitleAndNoCopyFlag)
{
    // The dialog runs but is cancelled, which shows that the print settings return on that path as
    // well.
    Install(false);
    EXPECT_FALSE(mDocument->RunSaveAsDialogWithAllFormats());
    EXPECT_THAT(mRun.mDescriptions, ElementsAre("Orvane Document"));
    EXPECT_EQ(mRun.mTitle, "");
    EXPECT_EQ(mRun.mName, "");
    EXPECT_TRUE(mRun.mPrefsClearedWhileRunning);
    EXPECT_EQ(mPlatform->mPrintSpec.GetPageRange(), "2-5");
    EXPECT_EQ(OVPrintingPrefs::Instance().GetWhichPages(), 2);
}

TEST_F(OVDocumentSaveAsTest, WithoutSavePanelsTheDialogCountsAsCancelled)
{
    // A factory without save panels, then none at all.
    class NoPanelsFactory : public OVCommonDialogFactory
    {
    public:
        // Only the font dialog is overridden, so a request for a save-as dialog reaches the base
        // class version.
        bool RunFontDialog(OVFontDesc&, int) override { return false; }
    };
    OVCommonDialogFactory::SetInstance(new NoPanelsFactory);
    EXPECT_FALSE(mDocument->RunExportDialog());
    // TearDown calls this again, so it has to cope with there being no instance.
    OVCommonDialogFactory::DeleteInstance();
    EXPECT_FALSE(mDocument->RunSaveAsDialogWithAllFormats());

    // The default text is still there, so no recording dialog ran in either call.
    EXPECT_EQ(mRun.mPageRangeWhileRunning, "not run");
    EXPECT_EQ(mPlatform->mPrintSpec.GetPageRange(), "2-5");
    EXPECT_EQ(OVPrintingPrefs::Instance().GetWhichPages(), 2);
}

} // namespace
