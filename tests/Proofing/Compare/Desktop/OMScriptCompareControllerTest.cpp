/*
 * Runs the Script Compare command from end to end: scripts are saved to a folder, the file panel
 * is answered by a timer, and the result document, the message boxes and the front script are
 * examined. RunCompare ties these together by queuing the answer before Execute and then looking
 * for a new document in the controller's list. Several tests dump the front script before and
 * after, because comparing must neither change it nor mark it as edited.
 */
#include "OMScriptCompareController.h"
#include "CompareTestSupport.h"
#include "OMDocumentController.h"
#include "OMDocumentTypes.h"
#include "OMNSDocument.h"
#include "OMSPDocument.h"
#include "OMSPWindow.h"
#include "OVAdditionalStrings.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVOrvaneStrings.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVSplitViewState.h"
#include "OVStringResourceMgr.h"
#include "OVTextPosition.h"
#include "OVWindow.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// What the panel showed when it came up.
struct PanelSeen
{
    // Stays false when the timer found no file dialog, which tells a cancelled panel from one that
    // never opened.
    bool mCame = false;
    QString mTitle;
    QString mAccept;
    QString mMessage;
    QStringList mFilters;
    QFileDialog::FileMode mMode = QFileDialog::AnyFile;
};

class ScriptCompareCommandTest : public CompareTest
{
protected:
    // A script of the controller holding the paragraphs, saved under the
    // name in the test's folder.
    OMNSDocument& SavedScript(const std::string& name, const std::vector<std::string>& paragraphs)
    {
        // The class name is spelled out here and on Script because CompareTest has a Script of its
        // own, taking paragraphs, that hides the one taking a document.
        OMNSDocument& host = DocumentWindowTest::NewScript();
        Fill(*DocumentWindowTest::Script(host).GetQuireDocument(), paragraphs);
        EXPECT_TRUE(host.SaveToURL(mFolder / name, kNativeDocumentType,
                                   OMNSDocument::SaveOperation::kSaveAs));
        return host;
    }

    // The next panel is given the file and confirmed, or cancelled when
    // the path is empty.
    void AnswerPanel(const std::string& path)
    {
        // The answer has to be queued before the command runs: a modal panel holds up its caller,
        // and the timer fires inside the panel's own event loop. The path is captured by copy
        // because the lambda runs after this method has returned.
        QTimer::singleShot(0, [this, path] {
            auto* panel = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!panel)
                return;
            mSeen.mCame = true;
            mSeen.mTitle = panel->windowTitle();
            mSeen.mAccept = panel->labelText(QFileDialog::Accept);
            if (auto* message = panel->findChild<QLabel*>(QStringLiteral("compareMessage")))
                mSeen.mMessage = message->text();
            mSeen.mFilters = panel->nameFilters();
            mSeen.mMode = panel->fileMode();
            if (path.empty()) {
                panel->reject();
                return;
            }
            panel->selectFile(QString::fromStdString(path));
            // QFileDialog declares accept as protected while QDialog has it public; the call
            // through the base is virtual and still runs the file dialog's version.
            static_cast<QDialog*>(panel)->accept();
        });
    }

    // Script Compare from the front document, the panel answered with the
    // path; the result's document, or null.
    OMNSDocument* RunCompare(OMNSDocument& front, const std::string& path)
    {
        // Counted before Execute, so that growth of the list means a result was opened; the newest
        // document is taken to be the last one. An unchanged count gives null, as after a cancel
        // or an unreadable file.
        const std::size_t before = OMDocumentController::Instance()->GetDocuments().size();
        AnswerPanel(path);
        OMScriptCompareController controller(&DocumentWindowTest::Script(front));
        controller.Execute();
        const std::vector<OMNSDocument*>& after = OMDocumentController::Instance()->GetDocuments();
        return after.size() > before ? after.back() : nullptr;
    }

    // The file stream writes into a file that is there.
    static void SaveBinary(OVSPDocument& document, const std::string& path)
    {
        WriteWholeFile(path, std::string());
        document.WriteToFile(OVFile(OVFileSpec(path)));
    }

    static OVSPText& TextOf(const OMNSDocument& host)
    {
        return *DocumentWindowTest::Script(host).GetQuireDocument()->GetSPText();
    }

    // Expects exactly one box since the list was last cleared, so a test that runs several
    // comparisons must clear it before each.
    void ExpectCannotCompareTold()
    {
        ASSERT_EQ(mDialogs.Factory().mMessageBoxes.size(), 1U);
        const OVFakeMessageBox& box = mDialogs.Factory().mMessageBoxes.front();
        EXPECT_EQ(box.mMessage, GetResourceString(kAdditionalCompareCannotOpenStr));
        EXPECT_EQ(box.mInformative, "");
        EXPECT_EQ(box.mButtonSet, OVDialogFactory::kOKButtons);
        EXPECT_TRUE(box.mType == kCautionDialogType);
        EXPECT_EQ(box.mParent, nullptr);
    }

    PanelSeen mSeen;
};

TEST_F(ScriptCompareCommandTest, TheResultIsTitledAfterTheFrontDocument)
{
    // Only the last extension goes: a.b.ovx keeps a.b, and a title without an extension is used
    // whole.
    const std::pair<const char*, const char*> cases[] = {
        {"Draft.ovx", "Draft Changes"},
        {"Draft", "Draft Changes"},
        {"a.b.ovx", "a.b Changes"},
    };
    for (const auto& [title, expected] : cases)
        EXPECT_EQ(OMScriptCompareController::ResultTitle(title), expected) << title;
}

TEST_F(ScriptCompareCommandTest, ComparesWithTheChosenScriptInANewWindow)
{
    OMNSDocument& front = SavedScript("A.ovx", {"a", "b"});
    OMNSDocument& chosen = SavedScript("B.ovx", {"b", "a"});
    // With this document closed, its paragraphs are left only in the file that the panel will
    // name.
    chosen.Close();
    QWidget* frontWindow = front.GetWindowWidget();
    ASSERT_NE(frontWindow, nullptr);
    // A frame set by hand, so that the equal frames checked below say the result took over the
    // front window's place and size.
    frontWindow->setGeometry(40, 30, 500, 400);
    const std::string frontBefore = Dump(*DocumentWindowTest::Script(front).GetQuireDocument());

    OMNSDocument* result = RunCompare(front, mFolder / "B.ovx");

    EXPECT_TRUE(mSeen.mCame);
    EXPECT_EQ(mSeen.mTitle.toStdString(), GetResourceString(kOrvaneComparePanelTitleStr));
    EXPECT_EQ(mSeen.mAccept.toStdString(), GetResourceString(kOrvaneCompareButtonStr));
    EXPECT_EQ(mSeen.mMessage.toStdString(), GetResourceString(kOrvaneCompareChooseStartStr) +
                                                "\"A.ovx\"" +
                                                GetResourceString(kOrvaneCompareChooseEndStr));
    // One filter entry holding both patterns, so scripts of either format are listed together.
    EXPECT_EQ(mSeen.mFilters, QStringList{QStringLiteral("*.ovr *.ovx")});
    EXPECT_EQ(mSeen.mMode, QFileDialog::ExistingFile);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetDisplayName(), "A Changes");
    ASSERT_NE(result->GetWindowWidget(), nullptr);
    EXPECT_TRUE(result->GetWindowWidget()->isVisible());
    EXPECT_EQ(DocumentWindowTest::Script(*result).GetWindow()->GetFrame(),
              DocumentWindowTest::Script(front).GetWindow()->GetFrame());
    // The result is a new document that no file backs yet.
    EXPECT_EQ(result->GetFileURL(), "");
    // The front script is the first side: its a has no partner after the common b and is struck in
    // red, while the chosen script's a comes in blue. The front's b ends its script without a
    // return but gains one here, because text follows it.
    EXPECT_EQ(Runs(TextOf(*result)), "R~{a|}K{b|}B{a}");
    EXPECT_FALSE(front.IsDocumentEdited());
    EXPECT_EQ(Dump(*DocumentWindowTest::Script(front).GetQuireDocument()), frontBefore);

    // Saved and read back, the file holds the colours.
    const std::string path = mFolder / "A Changes.ovx";
    ASSERT_TRUE(result->SaveToURL(path, kNativeDocumentType, OMNSDocument::SaveOperation::kSaveAs));
    // Read from the file into a separate document, so the runs cannot come from the one still
    // open.
    std::unique_ptr<OVSPDocument> reopened = Reopen("A Changes.ovx");
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(Runs(*reopened->GetSPText()), "R~{a|}K{b|}B{a}");
}

TEST_F(ScriptCompareCommandTest, ComparesWithABinaryScriptAndWithTheFrontsOwnFile)
{
    OMNSDocument& front = SavedScript("A.ovx", {"a", "b"});
    std::unique_ptr<OVSPDocument> binary = Script({"a", "x", "b"});
    SaveBinary(*binary, mFolder / "Old.ovr");

    OMNSDocument* result = RunCompare(front, mFolder / "Old.ovr");
    ASSERT_NE(result, nullptr);
    // x is blue because only the chosen file has it; swapping the two sides would make it red and
    // struck.
    EXPECT_EQ(Runs(TextOf(*result)), "K{a|}B{x|}K{b}");

    // The front script against its own saved state.
    TextOf(front).ReplaceText("\rC", kDocumentEndSpec, false, false);
    result = RunCompare(front, mFolder / "A.ovx");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(Runs(TextOf(*result)), "K{a|b|}R~{C}");
    EXPECT_TRUE(mDialogs.Factory().mMessageBoxes.empty());
}

TEST_F(ScriptCompareCommandTest, AFrontScriptWithDualDialogueStaysUnmodified)
{
    OMNSDocument& front = SavedScript("A.ovx", {"BOB", "Hello.", "ANN", "Hi.", "They leave."});
    OVSPDocument& script = *DocumentWindowTest::Script(front).GetQuireDocument();
    // Offsets count one return after each paragraph: BOB starts at 0, Hello. at 4, ANN at 11 and
    // Hi. at 15. The types are set before InsertDualDialogue, which needs two speeches to join.
    script.GetScript()->SetElementType(OVElement::kCharacterType, OVRangeSpec(0, 0), true);
    script.GetScript()->SetElementType(OVElement::kDialogueType, OVRangeSpec(4, 4), true);
    script.GetScript()->SetElementType(OVElement::kCharacterType, OVRangeSpec(11, 11), true);
    script.GetScript()->SetElementType(OVElement::kDialogueType, OVRangeSpec(15, 15), true);
    ASSERT_GE(TextOf(front).InsertDualDialogue(OVTextPosition(0)), 0);
    // Saving clears the edited mark left by the set-up, so a mark found after the comparison must
    // come from the comparison.
    ASSERT_TRUE(front.SaveToURL(mFolder / "A.ovx", kNativeDocumentType,
                                OMNSDocument::SaveOperation::kSave));
    ASSERT_FALSE(front.IsDocumentEdited());
    const std::string before = Dump(script);
    SavedScript("B.ovx", {"They leave."}).Close();

    OMNSDocument* result = RunCompare(front, mFolder / "B.ovx");
    ASSERT_NE(result, nullptr);
    // Both speeches appear as four ordinary deleted paragraphs, although the front script holds
    // them as dual dialogue.
    EXPECT_EQ(Runs(TextOf(*result)), "R~{BOB|Hello.|ANN|Hi.|}K{They leave.}");
    EXPECT_FALSE(front.IsDocumentEdited());
    EXPECT_EQ(Dump(script), before);
}

TEST_F(ScriptCompareCommandTest, CancelShowsNothing)
{
    OMNSDocument& front = SavedScript("A.ovx", {"a"});
    // The empty path makes the timer reject the panel.
    EXPECT_EQ(RunCompare(front, std::string()), nullptr);
    EXPECT_TRUE(mSeen.mCame);
    EXPECT_TRUE(mDialogs.Factory().mMessageBoxes.empty());
}

TEST_F(ScriptCompareCommandTest, AFileThatGivesNoScriptIsToldAndNothingElseHappens)
{
    struct Case
    {
        const char* mName;
        const char* mFile;
        std::string mBytes;
    };
    std::unique_ptr<OVSPDocument> binary = Script({"a", "b"});
    SaveBinary(*binary, mFolder / "Whole.ovr");
    const std::string whole = ReadWholeFile(mFolder / "Whole.ovr");
    std::string damaged = whole;
    // Changes bytes 40, 47, 54 and so on; XOR with a nonzero value alters each of them, while the
    // first 40 bytes and the length stay as they were.
    for (std::size_t i = 40; i < damaged.size(); i += 7)
        damaged[i] = static_cast<char>(damaged[i] ^ 0x5A);
    const std::string xml = ReadWholeFile(mFolder / "A.ovx");
    // The rows mix well-formed content of the wrong kind, broken binary data, and files whose
    // extension promises a format that the bytes do not have. The same single message is expected
    // for each.
    const Case cases[] = {
        {"a text document", "Text.ovx",
         "<Orvane Version=\"2\" DocumentType=\"Text\" Template=\"No\"><Content/></Orvane>"},
        {"a truncated binary script", "Short.ovr", whole.substr(0, whole.size() / 2)},
        {"a damaged binary script", "Damaged.ovr", damaged},
        {"plain words as .ovx", "Words.ovx", "INT. HALL - DAY\rRain.\r"},
        {"plain words as .ovr", "Words.ovr", "INT. HALL - DAY\rRain.\r"},
        {"an empty file", "Empty.ovx", ""},
        {"another kind of file", "Notes.txt", "INT. HALL - DAY\r"},
    };
    OMNSDocument& front = SavedScript("A.ovx", {"a", "b"});
    // One front script serves all the cases, so the dump is compared after each one to show which
    // file caused a change.
    const std::string frontBefore = Dump(*DocumentWindowTest::Script(front).GetQuireDocument());
    for (const Case& each : cases) {
        SCOPED_TRACE(each.mName);
        WriteWholeFile(mFolder / each.mFile, each.mBytes);
        // Clears the box of the case before, as the check below wants exactly one.
        mDialogs.Factory().mMessageBoxes.clear();
        mDialogs.Factory().mMessages.clear();
        EXPECT_EQ(RunCompare(front, mFolder / each.mFile), nullptr);
        ExpectCannotCompareTold();
        EXPECT_FALSE(front.IsDocumentEdited());
        EXPECT_EQ(Dump(*DocumentWindowTest::Script(front).GetQuireDocument()), frontBefore);
    }
    // A truncated XML script.
    WriteWholeFile(mFolder / "Half.ovx", xml.substr(0, xml.size() / 2));
    mDialogs.Factory().mMessageBoxes.clear();
    EXPECT_EQ(RunCompare(front, mFolder / "Half.ovx"), nullptr);
    ExpectCannotCompareTold();
}

} // namespace
