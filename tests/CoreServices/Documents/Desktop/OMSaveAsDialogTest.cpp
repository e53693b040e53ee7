#include "OMSaveAsDialog.h"

#include "DocumentTestSupport.h"
#include "OMOrvaneCommonDialogFactory.h"
#include "OVCoreStrings.h"
#include "OVFakeDocument.h"
#include "OVNullSaveAsFormat.h"
#include "OVSaveAsFormat.h"
#include "OVSaveAsFormatImp.h"
#include "OVStringResourceMgr.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Each save is logged as "<description> <file name> copy <flag>".
class LoggingFormat : public OVSaveAsFormatImp
{
public:
    LoggingFormat(std::string extension, std::string description, std::vector<std::string>& log,
                  bool fail = false)
        : mExtension(std::move(extension)), mDescription(std::move(description)), mLog(log),
          mFail(fail)
    {}

    std::string GetExtension() const override { return mExtension; }
    std::string GetDescription() const override { return mDescription; }
    void Save(OVDocument*, const OVFileSpec& file, bool copyOnly) override
    {
        if (mFail)
            throw std::runtime_error("cannot write");
        mLog.push_back(mDescription + " " + file.GetName() + " copy " + std::to_string(copyOnly));
    }

private:
    std::string mExtension;
    std::string mDescription;
    std::vector<std::string>& mLog;
    bool mFail;
};

} // namespace

// A document that offers a native format and export formats.
class SaveAsDialogFormatDocument : public OVFakeDocument
{
public:
    SaveAsDialogFormatDocument(OVFakeDocumentLog& log, OVPlatformDocument* platform)
        : OVFakeDocument(log, platform)
    {}

    OVSaveAsFormat GetNativeFormat() override
    {
        return OVSaveAsFormat(new LoggingFormat("ovx", "Orvane Document", mSaves));
    }
    std::vector<OVSaveAsFormat> GetExportFormats() override
    {
        return {OVSaveAsFormat(new LoggingFormat("txt", "Text", mSaves)),
                OVSaveAsFormat(new LoggingFormat("html", "HTML", mSaves, mFailHTML))};
    }

    std::vector<std::string> mSaves;
    bool mFailHTML = false;
};

class OMSaveAsDialogTest : public DesktopFileTest
{
protected:
    void SetUp() override
    {
        DesktopFileTest::SetUp();
        mPlatform->mTitle = "Pilot.ovx";
        mDocument = new SaveAsDialogFormatDocument(mLog, mPlatform.get());
        mPlatform->SetDocument(mDocument);
    }

    std::unique_ptr<OVSaveAsDialog> Make(const std::string& title, const std::string& name,
                                         std::vector<std::string> descriptions = {"Text", "HTML"},
                                         std::vector<std::string> extensions = {"txt", "html"})
    {
        return mFactory.CreateSaveAsDialog(mDocument, descriptions, extensions, title, name);
    }

    OVFakeDocumentLog mLog;
    std::unique_ptr<OVFakePlatformDocument> mPlatform =
        std::make_unique<OVFakePlatformDocument>(mLog);
    SaveAsDialogFormatDocument* mDocument = nullptr;
    OMOrvaneCommonDialogFactory mFactory;
    StFakeDialogFactory mDialogs;
    StScriptedPanels mPanels;
};

TEST_F(OMSaveAsDialogTest, TheChosenFormatWritesWithTheCopyFlag)
{
    std::unique_ptr<OVSaveAsDialog> dialog = Make("Export", "Pilot");
    ASSERT_NE(dynamic_cast<OMSaveAsDialog*>(dialog.get()), nullptr);
    mPanels.mAnswers.push_back(StScriptedPanels::Choose(mFolder / "Pilot", 1));
    EXPECT_TRUE(dialog->Run(true));
    EXPECT_THAT(mPanels.mTitles, ElementsAre("Export"));
    EXPECT_THAT(mPanels.mFilters, ElementsAre(QStringList{"Text (*.txt)", "HTML (*.html)"}));
    EXPECT_THAT(mPanels.mProposedNames, ElementsAre("Pilot"));
    EXPECT_THAT(mDocument->mSaves, ElementsAre("HTML Pilot.html copy 1"));

    mPanels.mAnswers.push_back(StScriptedPanels::Choose(mFolder / "Pilot.txt"));
    EXPECT_TRUE(Make("", "x")->Run(false));
    EXPECT_EQ(mDocument->mSaves.back(), "Text Pilot.txt copy 0");
}

TEST_F(OMSaveAsDialogTest, AnEmptyNameProposesTheDocumentsTitle)
{
    Make("", "")->Run(false);
    EXPECT_THAT(mPanels.mProposedNames, ElementsAre("Pilot.ovx"));
}

TEST_F(OMSaveAsDialogTest, CancelWritesNothing)
{
    EXPECT_FALSE(Make("Export", "Pilot")->Run(true));
    EXPECT_THAT(mDocument->mSaves, IsEmpty());
    EXPECT_THAT(mDialogs.Factory().mMessageBoxes, IsEmpty());
}

TEST_F(OMSaveAsDialogTest, AFormatThatFailsMakesTheRunFail)
{
    mDocument->mFailHTML = true;
    mPanels.mAnswers.push_back(StScriptedPanels::Choose(mFolder / "Pilot.html", 1));
    EXPECT_FALSE(Make("Export", "Pilot")->Run(true));
}

TEST_F(OMSaveAsDialogTest, ADescriptionTheDocumentDoesNotKnowWritesNothing)
{
    mPanels.mAnswers.push_back(StScriptedPanels::Choose(mFolder / "Pilot.pdf"));
    EXPECT_TRUE(Make("Export", "Pilot", {"PDF"}, {"pdf"})->Run(true));
    EXPECT_THAT(mDocument->mSaves, IsEmpty());
    EXPECT_EQ(OVSaveAsDialog::FindFormat(*mDocument, "PDF"), kNullSaveAsFormat);
    EXPECT_EQ(OVSaveAsDialog::FindFormat(*mDocument, "Orvane Document").GetExtension(), "ovx");
    EXPECT_EQ(OVSaveAsDialog::FindFormat(*mDocument, "").GetExtension(), "");
}

TEST_F(OMSaveAsDialogTest, ListsOfDifferentLengthsOfferNoFormats)
{
    mPanels.mAnswers.push_back(StScriptedPanels::Choose(mFolder / "Pilot.txt"));
    EXPECT_TRUE(Make("Export", "Pilot", {"Text", "HTML"}, {"txt"})->Run(true));
    EXPECT_THAT(mPanels.mFilters.front(), IsEmpty());
    EXPECT_THAT(mDocument->mSaves, IsEmpty());
}

TEST_F(OMSaveAsDialogTest, ANameWithAColonIsRefused)
{
    bool stayedOpen = false;
    mPanels.mAnswers.push_back([&](QFileDialog& panel) {
        panel.selectFile(QString::fromStdString(mFolder / "Act 1: Pilot.txt"));
        AcceptPanel(panel);
        stayedOpen = panel.result() != QDialog::Accepted;
        return false;
    });
    EXPECT_FALSE(Make("Export", "Pilot")->Run(true));
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(mDialogs.Factory().mMessageBoxes.size(), 1u);
    EXPECT_EQ(mDialogs.Factory().mMessageBoxes[0].mMessage,
              GetResourceString(kCoreColonInFileNameStr));
}
