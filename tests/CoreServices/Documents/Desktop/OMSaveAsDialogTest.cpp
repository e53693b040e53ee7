/*
 * Runs the desktop save-as dialog from factory to finished save, with the file panel scripted and
 * message boxes recorded. A test queues an answer in mPanels, makes a dialog for the fake document
 * and calls DoModal, whose argument reaches the format as the copy flag. The dialog matches the
 * chosen description to one of the document's formats, and that format's Save adds a line to
 * mSaves where a real one would write a file. Answers have to be queued before DoModal, because
 * the panel uses them while it runs; with none queued the run ends as a cancel.
 */
#include "OMSaveAsDialog.h"

#include "DocumentTestSupport.h"
#include "OMOrvaneCommonDialogFactory.h"
#include "OVCoreStrings.h"
#include "OVExportPromptPreference.h"
#include "OVFakeDocument.h"
#include "OVNullSaveAsFormat.h"
#include "OVSaveAsFormat.h"
#include "OVSaveAsFormatImp.h"
#include "OVSaveFailedException.h"
#include "OVStringResourceMgr.h"
#include "PreferenceTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <functional>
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
    // The log is kept by reference, so it has to outlive the format. Without a failure argument
    // mFailure stays empty and Save goes straight to logging.
    LoggingFormat(std::string extension, std::string description, std::vector<std::string>& log,
                  std::function<void()> failure = {})
        : mExtension(std::move(extension)), mDescription(std::move(description)), mLog(log),
          mFailure(std::move(failure))
    {}

    std::string GetExtension() const override { return mExtension; }
    std::string GetDescription() const override { return mDescription; }
    void Save(OVDocument*, const OVFileSpec& file, bool copyOnly) override
    {
        // Runs before the log entry is added, so a failure that throws leaves no trace in the log.
        if (mFailure)
            mFailure();
        // The flag prints as a digit: saving Pilot.html as HTML with copyOnly true logs "HTML
        // Pilot.html copy 1".
        mLog.push_back(mDescription + " " + file.GetName() + " copy " + std::to_string(copyOnly));
    }

private:
    std::string mExtension;
    std::string mDescription;
    std::vector<std::string>& mLog;
    std::function<void()> mFailure;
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
        // Builds new formats on each call, and mHTMLFailure is copied into the HTML one at that
        // moment. A test must therefore set the failure before the dialog asks for the formats.
        // The order matches the default lists in Make.
        return {OVSaveAsFormat(new LoggingFormat("txt", "Text", mSaves)),
                OVSaveAsFormat(new LoggingFormat("html", "HTML", mSaves, mHTMLFailure))};
    }

    // Shared by all formats this document hands out, so saves appear in the order they ran,
    // whichever format object made them.
    std::vector<std::string> mSaves;
    // Run in place of writing HTML.
    std::function<void()> mHTMLFailure;
};

class OMSaveAsDialogTest : public DesktopPreferenceTest
{
protected:
    void SetUp() override
    {
        DesktopPreferenceTest::SetUp();
        mPlatform->mTitle = "Pilot.ovx";
        mDocument = new SaveAsDialogFormatDocument(mLog, mPlatform.get());
        mPlatform->SetDocument(mDocument);
    }

    // Descriptions and extensions pair up by position: "Text" with "txt", "HTML" with "html". The
    // defaults mirror GetExportFormats; a test passes its own lists to make the dialog and the
    // document disagree.
    std::unique_ptr<OVSaveAsDialog> Make(const std::string& title, const std::string& name,
                                         std::vector<std::string> descriptions = {"Text", "HTML"},
                                         std::vector<std::string> extensions = {"txt", "html"})
    {
        return mFactory.CreateSaveAsDialog(mDocument, descriptions, extensions, title, name);
    }

    // Declared before mPlatform, whose initializer takes a reference to it. Members are built in
    // declaration order and destroyed in reverse, so the log outlives the platform document.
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
    // Index 1 picks the second filter, HTML. The chosen name has no extension, and the save is
    // expected to receive "Pilot.html".
    mPanels.mAnswers.push_back(StScriptedPanels::Choose(mFolder / "Pilot", 1));
    EXPECT_TRUE(dialog->DoModal(true));
    EXPECT_THAT(mPanels.mTitles, ElementsAre("Export"));
    EXPECT_THAT(mPanels.mFilters, ElementsAre(QStringList{"Text (*.txt)", "HTML (*.html)"}));
    EXPECT_THAT(mPanels.mProposedNames, ElementsAre("Pilot"));
    EXPECT_THAT(mDocument->mSaves, ElementsAre("HTML Pilot.html copy 1"));

    // With no index the first filter, Text, applies. The "x" given to Make is only a proposal; the
    // saved name comes from the panel.
    mPanels.mAnswers.push_back(StScriptedPanels::Choose(mFolder / "Pilot.txt"));
    EXPECT_TRUE(Make("", "x")->DoModal(false));
    EXPECT_EQ(mDocument->mSaves.back(), "Text Pilot.txt copy 0");
}

TEST_F(OMSaveAsDialogTest, AnEmptyNameProposesTheDocumentsTitle)
{
    // No answer is queued, so the run is cancelled, but the panel has already recorded the name it
    // proposed.
    Make("", "")->DoModal(false);
    EXPECT_THAT(mPanels.mProposedNames, ElementsAre("Pilot.ovx"));
}

TEST_F(OMSaveAsDialogTest, CancelWritesNothing)
{
    EXPECT_FALSE(Make("Export", "Pilot")->DoModal(true));
    EXPECT_THAT(mDocument->mSaves, IsEmpty());
    EXPECT_THAT(mDialogs.Factory().mMessageBoxes, IsEmpty());
}

// A format that fails: the run answers false and names the file and the
// error once; a failure the format has already reported is not told again.
TEST_F(OMSaveAsDialogTest, AFormatThatFailsMakesTheRunFailAndIsToldOnce)
{
    struct Failure
    {
        const char* mName;
        std::function<void()> mThrow;
        // Expected informative text of each message box, in order. An empty list means that no box
        // may appear.
        std::vector<std::string> mInformative;
    };
    const Failure failures[] = {
        {"library error", [] { throw std::runtime_error("cannot write"); }, {"cannot write"}},
        {"unreported save failure",
         [] { throw OVSaveFailedException("disk gone", false); },
         {"disk gone"}},
        {"reported save failure", [] { throw OVSaveFailedException("told already", true); }, {}},
        {"anything else", [] { throw 42; }, {""}}};
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.mName);
        // The fake factory collects boxes across the whole test, so without this each case would
        // also see those of the cases before it.
        mDialogs.Factory().mMessageBoxes.clear();
        mDocument->mHTMLFailure = failure.mThrow;
        mPanels.mAnswers.push_back(StScriptedPanels::Choose(mFolder / "Pilot.html", 1));
        EXPECT_FALSE(Make("Export", "Pilot")->DoModal(true));
        std::vector<std::string> informative;
        for (const OVFakeMessageBox& box : mDialogs.Factory().mMessageBoxes) {
            informative.push_back(box.mInformative);
            // rfind with position 0 can match only at the start, so this checks that the message
            // begins with the file name.
            EXPECT_EQ(box.mMessage.rfind("Pilot.html", 0), 0u) << box.mMessage;
            EXPECT_EQ(box.mButtonSet, OVDialogFactory::kOKButtons);
        }
        EXPECT_EQ(informative, failure.mInformative);
    }
    EXPECT_THAT(mDocument->mSaves, IsEmpty());
}

TEST_F(OMSaveAsDialogTest, ADescriptionTheDocumentDoesNotKnowWritesNothingAndAnswersFalse)
{
    // The panel offers PDF and the user accepts it, but the document has no format of that
    // description, so the lookup ends at kNullSaveAsFormat.
    mPanels.mAnswers.push_back(StScriptedPanels::Choose(mFolder / "Pilot.pdf"));
    EXPECT_FALSE(Make("Export", "Pilot", {"PDF"}, {"pdf"})->DoModal(true));
    EXPECT_THAT(mDocument->mSaves, IsEmpty());
    EXPECT_FALSE(PathExists(mFolder / "Pilot.pdf"));
    EXPECT_EQ(OVSaveAsDialog::FindFormat(*mDocument, "PDF"), kNullSaveAsFormat);
    // The lookup covers the native format as well as the export formats.
    EXPECT_EQ(OVSaveAsDialog::FindFormat(*mDocument, "Orvane Document").GetExtension(), "ovx");
    EXPECT_EQ(OVSaveAsDialog::FindFormat(*mDocument, "").GetExtension(), "");
}

TEST_F(OMSaveAsDialogTest, ListsOfDifferentLengthsOfferNoFormats)
{
    // Two descriptions against one extension cannot be paired, so the panel gets no filters at
    // all, not even the pair that would match. Accepting a file then still saves nothing.
    mPanels.mAnswers.push_back(StScriptedPanels::Choose(mFolder / "Pilot.txt"));
    EXPECT_FALSE(Make("Export", "Pilot", {"Text", "HTML"}, {"txt"})->DoModal(true));
    EXPECT_THAT(mPanels.mFilters.front(), IsEmpty());
    EXPECT_THAT(mDocument->mSaves, IsEmpty());
}

TEST_F(OMSaveAsDialogTest, ANameWithAColonIsRefused)
{
    bool stayedOpen = false;
    // Tries to accept a name with a colon and notes whether the panel refused to close. Returning
    // false then ends the script as a cancel, which is why DoModal answers false.
    mPanels.mAnswers.push_back([&](QFileDialog& panel) {
        panel.selectFile(QString::fromStdString(mFolder / "Act 1: Pilot.txt"));
        AcceptPanel(panel);
        stayedOpen = panel.result() != QDialog::Accepted;
        return false;
    });
    EXPECT_FALSE(Make("Export", "Pilot")->DoModal(true));
    EXPECT_TRUE(stayedOpen);
    // Stops the test here if the count is wrong, since the next check indexes the first box.
    ASSERT_EQ(mDialogs.Factory().mMessageBoxes.size(), 1u);
    EXPECT_EQ(mDialogs.Factory().mMessageBoxes[0].mMessage,
              GetResourceString(kCoreColonInFileNameStr));
}

TEST_F(OMSaveAsDialogTest, ChoosingAnotherFormatChangesTheExtensionAtOnce)
{
    std::string shownBefore;
    std::string shownAfter;
    mPanels.mAnswers.push_back([&](QFileDialog& panel) {
        auto* name = panel.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* types = panel.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        // If either widget is missing the script gives up, and the checks on the shown names fail
        // instead of a null pointer being used.
        if (!name || !types)
            return false;
        // The name typed below has no folder, so the panel must already be in the test folder.
        panel.setDirectory(QString::fromStdString(mFolder.GetPath()));
        name->setText(QStringLiteral("Pilot.txt"));
        shownBefore = name->text().toStdString();
        // The user picks the second type from the keyboard.
        types->setFocus();
        // One step down moves the list from Text to HTML, which should turn "Pilot.txt" into
        // "Pilot.html".
        QTest::keyClick(types, Qt::Key_Down);
        // Read before the panel is accepted, so the new extension can only come from the change of
        // type, not from closing the panel.
        shownAfter = name->text().toStdString();
        AcceptPanel(panel);
        return panel.result() == QDialog::Accepted;
    });
    EXPECT_TRUE(Make("Export", "Pilot")->DoModal(true));
    EXPECT_EQ(shownBefore, "Pilot.txt");
    EXPECT_EQ(shownAfter, "Pilot.html");
    EXPECT_THAT(mDocument->mSaves, ElementsAre("HTML Pilot.html copy 1"));
}

// After OK the chosen format's prompt runs before the save: the plain prompt
// shows nothing, so the format's key is stored as silenced; a cancelled
// panel shows no prompt and stores nothing.
TEST_F(OMSaveAsDialogTest, TheFirstSaveInAFormatStoresItsPromptSilenced)
{
    EXPECT_FALSE(Make("Export", "Pilot")->DoModal(true));
    // An invalid QVariant means that nothing is stored under the key, which differs from a stored
    // false.
    EXPECT_FALSE(StoredValue(QStringLiteral("Show Export To Text")).isValid());
    EXPECT_FALSE(StoredValue(QStringLiteral("Show Export To HTML")).isValid());

    mPanels.mAnswers.push_back(StScriptedPanels::Choose(mFolder / "Pilot.html", 1));
    EXPECT_TRUE(Make("Export", "Pilot")->DoModal(true));
    // Only HTML was saved, so only its prompt is silenced. Text was offered in the same panel but
    // not chosen, and keeps its prompt.
    EXPECT_FALSE(IsExportPromptWanted("HTML"));
    EXPECT_TRUE(IsExportPromptWanted("Text"));
}
