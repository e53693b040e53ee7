/*
 * Checks that printing from a scene pane goes through two installed makers, one for cards and one
 * for the outline, and that the command is disabled without them. The fixture opens a three-scene
 * script in a real window, and its recording makers write what they receive into one PrintRecord
 * that the tests read afterwards. The cards maker does its work in the call itself, whereas the
 * outline maker returns a printer whose dialog and print are then run. That printer watches a
 * shared flag, which shows when the flag was set and whether it got its old value back.
 */
#include "CommandItemValidation.h"
#include "OMCommandRouting.h"
#include "OMDisplayMgr.h"
#include "OMDocumentWindow.h"
#include "OMGridView.h"
#include "OMIndexCardPane.h"
#include "OMIndexCardPaneViewController.h"
#include "OMOutlinePane.h"
#include "OMOutlinePaneViewController.h"
#include "OMScenePrintMakers.h"
#include "OMSceneView.h"
#include "OMSplitView.h"
#include "OVElement.h"
#include "OVNotificationCenter.h"
#include "OVPrintMgr.h"
#include "OVPrintSpec.h"
#include "OVQuireDocument.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "PlatformDocumentTestSupport.h"
#include "SceneViewsInstall.h"
#include "ScriptTestSupport.h"

#include <QAction>
#include <QApplication>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// What the makers were handed, and what the printing flag was while the
// printer ran.
struct PrintRecord
{
    int mCardsCalls = 0;
    OMDocumentWindow* mWindow = nullptr;
    std::vector<int> mScenes;
    bool mScriptText = false;
    int mOutlineCalls = 0;
    OMScenePrintMakers::OutlineOrder mOrder;
    // One entry for each call, so that a list gives both the number of calls and the flag's value
    // in them.
    std::vector<bool> mFlagInDialog;
    std::vector<bool> mFlagInPrint;
    bool mThrowInPrint = false;
};

// A printer that prints nothing: it notes the printing flag in its dialog
// and its print.
class RecordingPrintMgr : public OVPrintMgr
{
public:
    // Record and flag are kept by reference: the flag has to be read at the time of the dialog or
    // the print, and both must outlive the printer.
    RecordingPrintMgr(PrintRecord& record, const bool& flag)
        : OVPrintMgr(OVPrintSpec(), nullptr), mRecord(record), mFlag(flag)
    {}
    bool DoPrintDialog() override
    {
        mRecord.mFlagInDialog.push_back(mFlag);
        return true;
    }
    bool DoPrint() override
    {
        // Noted before the throw, so that a failed print leaves its entry too.
        mRecord.mFlagInPrint.push_back(mFlag);
        if (mRecord.mThrowInPrint)
            throw std::runtime_error("printer gone");
        return true;
    }

private:
    PrintRecord& mRecord;
    const bool& mFlag;
};

// A three-scene script in its real window, followed by the display
// manager as in the program, with a pane of cards or the outline.
class ScenePanePrint : public DocumentWindowTest
{
protected:
    ScenePanePrint()
    {
        InstallSceneViews();
        // Installed before the next line, which uses the instance straight away.
        OMDisplayMgr::Install();
        OVDisplayMgr::Instance()->StartObserving(*OVNotificationCenter::Instance());
    }
    ~ScenePanePrint() override
    {
        // The makers hold this fixture and the address of its flag, so they go before the members
        // do. One test has already removed them by now, and a second removal must be harmless.
        OMScenePrintMakers::Remove();
        OMDisplayMgr::Remove();
        RemoveSceneViews();
    }

    void InstallRecordingMakers()
    {
        // The third argument is the flag to be raised while an outline prints; the same flag is
        // given to the recording printer.
        OMScenePrintMakers::Install(
            [this](OMDocumentWindow& window, const std::vector<int>& scenes, bool scriptText) {
                ++mRecord.mCardsCalls;
                mRecord.mWindow = &window;
                mRecord.mScenes = scenes;
                mRecord.mScriptText = scriptText;
            },
            [this](const OMScenePrintMakers::OutlineOrder& order) {
                ++mRecord.mOutlineCalls;
                // Copied, because the tests look at the order after this call has returned.
                mRecord.mOrder = order;
                return std::unique_ptr<OVPrintMgr>(
                    std::make_unique<RecordingPrintMgr>(mRecord, mPrinting));
            },
            &mPrinting);
    }

    // Opens a new script and turns pane 1 into the given panel. The tests use panel 3 in modes 3
    // and 4 for cards, and panel 5 in mode 5 for the outline; the scenes have indexes 0 to 2.
    OMNSDocument& OpenPane(int panel, int mode)
    {
        OMNSDocument& host = NewScript(true);
        OVScript& script = *Script(host).GetQuireDocument()->GetScript();
        SetParagraphs(script, {{OVElement::kSceneHeadingType, "INT. HOUSE - DAY"},
                               {OVElement::kActionType, "Rain falls."},
                               {OVElement::kSceneHeadingType, "EXT. YARD - NIGHT"},
                               {OVElement::kActionType, "Mud."},
                               {OVElement::kSceneHeadingType, "INT. ATTIC - DAWN"},
                               {OVElement::kActionType, "Dust."}});
        // The empty paragraph after the last return is no scene of its own.
        const std::int32_t end = script.GetText()->GetTextLength();
        script.SetElementType(OVElement::kActionType, OVRangeSpec(end, end), true);
        script.RebuildScenes();
        // EXPECT rather than ASSERT in the helpers that return something: ASSERT leaves with a
        // bare return, which only a void function allows.
        EXPECT_TRUE(ShowActive(*Window(host).GetNSWindow()));
        EXPECT_TRUE(Window(host).GetSplitView()->SetPanel(1, panel, mode));
        QApplication::processEvents();
        return host;
    }

    static OMScenePane& Pane(const OMNSDocument& host)
    {
        auto* view = dynamic_cast<OMSceneView*>(Window(host).GetSplitView()->GetFirstPane());
        EXPECT_NE(view, nullptr);
        // A cast to a reference throws std::bad_cast for a pane of another class, unlike the
        // pointer cast above, which gives null.
        return dynamic_cast<OMScenePane&>(*view->GetScenePane());
    }
    static OMScenePaneViewController& Controller(const OMNSDocument& host)
    {
        return *dynamic_cast<OMScenePaneViewController*>(Pane(host).GetViewController());
    }
    static bool PrintItemEnabled(const OMNSDocument& host)
    {
        QAction item("Print");
        item.setData(OMScenePaneViewController::kPrintItem);
        bool recognised = false;
        // Asks the controller directly, without the focus playing a part. The recognised flag
        // tells a disabled item from one the controller does not know.
        const bool enabled = ValidateCommandUIItem(&item, Controller(host), &recognised);
        EXPECT_TRUE(recognised);
        return enabled;
    }
    // File > Print chosen with the pane focused.
    static bool ChoosePrint(const OMNSDocument& host)
    {
        // The item is sent to the window below, so the focus has to lead it to the pane.
        EXPECT_TRUE(Pane(host).TakeFocus());
        QAction item("Print");
        item.setData(OMScenePaneViewController::kPrintItem);
        SetMenuItemAction(item, OMScenePaneViewController::kPrintAction);
        // True means that the item was answered, not that anything was printed.
        return PerformMenuItem(item, Window(host).GetNSWindow());
    }

    PrintRecord mRecord;
    bool mPrinting = false;
};

TEST_F(ScenePanePrint, WithoutMakersPrintIsDisabledInBothPanesAndPrintsNothing)
{
    for (const auto& [panel, mode] : {std::pair{3, 3}, std::pair{5, 5}}) {
        SCOPED_TRACE(panel);
        OMNSDocument& host = OpenPane(panel, mode);
        EXPECT_FALSE(PrintItemEnabled(host));
        // Not the script behind the pane either: the pane answers the item.
        EXPECT_TRUE(ChoosePrint(host));
        EXPECT_EQ(mRecord.mCardsCalls + mRecord.mOutlineCalls, 0);
        // The pane is already open: makers installed now must count at once.
        InstallRecordingMakers();
        EXPECT_TRUE(PrintItemEnabled(host));
        // Lets the second pane start without makers as well.
        OMScenePrintMakers::Remove();
    }
}

TEST_F(ScenePanePrint, CardsPrintTheFrontWindowsSelectedScenesWithScriptTextInMode4)
{
    InstallRecordingMakers();
    for (const int mode : {3, 4}) {
        SCOPED_TRACE(mode);
        // The record belongs to the fixture, so the counts of the first mode are dropped here.
        mRecord = PrintRecord();
        OMNSDocument& host = OpenPane(3, mode);
        Pane(host).SelectSceneRange(1, 2);
        ASSERT_TRUE(ChoosePrint(host));
        EXPECT_EQ(mRecord.mCardsCalls, 1);
        // In the second round the window of the first has not been closed by the test, so the
        // front one has to be told from it.
        EXPECT_EQ(mRecord.mWindow, OMDisplayMgr::GetFrontDocumentWindow());
        EXPECT_EQ(mRecord.mWindow->GetQuireDocument(), Script(host).GetQuireDocument());
        EXPECT_EQ(mRecord.mScenes, (std::vector<int>{1, 2}));
        EXPECT_EQ(mRecord.mScriptText, mode == 4);
        EXPECT_EQ(mRecord.mOutlineCalls, 0);
    }
}

TEST_F(ScenePanePrint, TheOutlinePrintsItsRowsThroughThePrinterWithTheFlagSetForTheRun)
{
    InstallRecordingMakers();
    OMNSDocument& host = OpenPane(5, 5);
    auto& outline = dynamic_cast<OMOutlinePane&>(Pane(host));
    ASSERT_TRUE(outline.ExecuteCommand(1707));
    outline.SelectScene(2);
    outline.AddToSelection(0);
    ASSERT_TRUE(ChoosePrint(host));

    ASSERT_EQ(mRecord.mOutlineCalls, 1);
    const OMScenePrintMakers::OutlineOrder& order = mRecord.mOrder;
    EXPECT_EQ(order.mDocumentName, Script(host).GetQuireDocument()->GetTitle());
    EXPECT_FALSE(order.mDocumentName.empty());
    EXPECT_EQ(order.mScript, Script(host).GetQuireDocument()->GetScript());
    // Scene 2 was selected before scene 0, and the vectors are compared in order: the order must
    // list the scenes just as the pane does.
    EXPECT_EQ(order.mScenes, outline.GetSelectedSceneIndexes());
    EXPECT_EQ(order.mScenes.size(), 2u);
    EXPECT_TRUE(order.mTitleVisible);
    EXPECT_TRUE(order.mActionVisible);
    EXPECT_FALSE(order.mSummaryVisible);
    EXPECT_EQ(order.mRowHeight, outline.GetRowHeight());
    EXPECT_GT(order.mRowHeight, 0);
    // The dialog, then the print, both while the flag is set; it is put
    // back after.
    EXPECT_EQ(mRecord.mFlagInDialog, std::vector<bool>{true});
    EXPECT_EQ(mRecord.mFlagInPrint, std::vector<bool>{true});
    EXPECT_FALSE(mPrinting);
    EXPECT_EQ(mRecord.mCardsCalls, 0);
}

TEST_F(ScenePanePrint, ThePrintingFlagGetsItsValueBackWhenThePrintThrows)
{
    InstallRecordingMakers();
    OMNSDocument& host = OpenPane(5, 5);
    // Both starting values are needed: simply clearing the flag after the print would pass with
    // false and fail with true.
    for (const bool before : {false, true}) {
        SCOPED_TRACE(before);
        mPrinting = before;
        mRecord.mThrowInPrint = true;
        // Called on the pane itself, so that the exception comes straight to the test and not
        // through the menu routing.
        EXPECT_THROW(dynamic_cast<OMOutlinePane&>(Pane(host)).Print(), std::runtime_error);
        // The list grows over both rounds, so the latest entry is the one of this print.
        EXPECT_EQ(mRecord.mFlagInPrint.back(), true);
        EXPECT_EQ(mPrinting, before);
    }
}

} // namespace
