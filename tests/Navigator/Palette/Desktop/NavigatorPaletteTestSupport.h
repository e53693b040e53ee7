/*
 * Sets up what the palette tests share: two scripts in real windows, the navigator palette over
 * them, and small helpers that act as the writer would and read the list back as plain strings.
 * SetUp puts the factories and the display manager in place before it opens a document, and leaves
 * mHost's window active, so a test starts with that script's scenes listed. The recorder is
 * independent of the fixture and hears only what is posted after its construction.
 */
#pragma once

#include "OMDisplayMgr.h"
#include "OMDynamicController.h"
#include "OMDynamicTable.h"
#include "OMDynamicTableView.h"
#include "OMNSDocument.h"
#include "OMNavSceneDynamicController.h"
#include "OMNavigatorWindow.h"
#include "OMQuireTextPP.h"
#include "OMQuireTextView.h"
#include "OMQuireTextViewController.h"
#include "OMSPWindow.h"
#include "OMTextView.h"
#include "OVDocumentRangeSpec.h"
#include "OVDynamic.h"
#include "OVElement.h"
#include "OVNavigator.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVObserver.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "PlatformDocumentTestSupport.h"
#include "ScriptUndoObjects.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Records the posts of one notification name: argument and sender.
class NavigatorPostRecorder : public OVObserver
{
public:
    explicit NavigatorPostRecorder(const std::string& name)
    {
        OVNotificationCenter::Instance()->AddObserver(this, name);
    }
    ~NavigatorPostRecorder() override
    {
        OVNotificationCenter::Instance()->RemoveObserver(this, "");
    }
    void Notify(const OVNotification& notification) override
    {
        // The sender is kept as a bare address for comparison. A test must compare it with a
        // pointer cast to the same base class the poster used, since another base of the same
        // object can have another address.
        mPosts.emplace_back(notification.GetArgument(), notification.mSender);
    }
    std::vector<std::pair<std::string, const void*>> mPosts;
};

struct NavigatorScriptParagraph
{
    int mType;
    // Holds no paragraph break; OpenScript puts "\r" between paragraphs and counts one position
    // for it.
    std::string mText;
};

// Two real script windows of three scenes each (the barn script in front)
// and the program's navigator palette, shown, made by its installed
// factory as at start-up.
class NavigatorPaletteTest : public DocumentWindowTest
{
protected:
    void SetUp() override
    {
        // The scene property steps, as the program installs them.
        OVScript::SetUndoObjectFactory(CreateScriptUndoObject);
        OMDisplayMgr::Install();
        OVDisplayMgr::Instance()->StartObserving(*OVNotificationCenter::Instance());
        // Opened first because OpenScript activates each window, which leaves the second script in
        // front.
        mOtherHost = &OpenScript({{OVElement::kSceneHeadingType, "INT. KITCHEN - DAY"},
                                  {OVElement::kActionType, "Toast."},
                                  {OVElement::kSceneHeadingType, "EXT. GARDEN - DAY"},
                                  {OVElement::kActionType, "Bees."},
                                  {OVElement::kSceneHeadingType, "INT. CELLAR - NIGHT"},
                                  {OVElement::kActionType, "Wine."}});
        mHost = &OpenScript({{OVElement::kSceneHeadingType, "INT. HOUSE - DAY"},
                             {OVElement::kActionType, "Rain falls."},
                             {OVElement::kSceneHeadingType, "EXT. BARN - NIGHT"},
                             {OVElement::kActionType, "Mud."},
                             {OVElement::kSceneHeadingType, "INT. BARN - DAWN"},
                             {OVElement::kActionType, "Dust."}});
        OMNavigatorWindow::Install();
        mWindow = dynamic_cast<OMNavigatorWindow*>(OVNavigator::GetInstance().GetNavigatorWindow());
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_NE(mWindow, nullptr);
        mWindow->Show();
        ASSERT_TRUE(ShowActive(*Window(*mHost).GetNSWindow()));
    }
    void TearDown() override
    {
        // The palette goes before its factory and the display manager, and pending events are
        // handled while the display manager is still installed.
        OVNavigator::DeleteInstance();
        OVNavigator::SetWindowFactory(nullptr);
        QApplication::processEvents();
        OMDisplayMgr::Remove();
        OVScript::SetUndoObjectFactory(nullptr);
    }

    OMNSDocument& OpenScript(const std::vector<NavigatorScriptParagraph>& paragraphs)
    {
        OMNSDocument& host = NewScript(true);
        OVSPDocument& document = *Script(host).GetQuireDocument();
        std::string all;
        for (const NavigatorScriptParagraph& paragraph : paragraphs)
            all += (&paragraph == &paragraphs.front() ? "" : "\r") + paragraph.mText;
        document.GetSPText()->ReplaceText(all, OVDocumentRangeSpec(), false, false);
        std::int32_t offset = 0;
        for (const NavigatorScriptParagraph& paragraph : paragraphs) {
            document.GetScript()->SetElementType(paragraph.mType, OVRangeSpec(offset, offset),
                                                 true);
            // The extra one steps over the "\r". "INT. KITCHEN - DAY" has 18 characters, so
            // "Toast." starts at 19 and the next heading at 19 + 6 + 1 = 26. size() counts bytes,
            // so this holds for plain ASCII text.
            offset += static_cast<std::int32_t>(paragraph.mText.size()) + 1;
        }
        document.GetScript()->RebuildScenes();
        // EXPECT rather than ASSERT, because ASSERT needs a function that returns void.
        EXPECT_TRUE(ShowActive(*Window(host).GetNSWindow()));
        return host;
    }

    static OVScript* ScriptOf(const OMNSDocument& host)
    {
        return Script(host).GetQuireDocument()->GetScript();
    }
    // Stays mHost's script even after a test brings another window forward.
    OVScript* FrontScript() const { return ScriptOf(*mHost); }

    static OMQuireTextPP& PaneOf(const OMNSDocument& host)
    {
        // The cast to a reference throws if pane 1 is not a text view.
        return dynamic_cast<OMTextView&>(*Window(host).GetPane(1))
            .GetTextController()
            ->GetQuireTextView()
            ->GetDisplayPane();
    }
    // Puts the caret of the front script at the offset.
    void PutCaret(std::int32_t offset)
    {
        // Equal ends make an empty selection, a caret. The text changes first so that the pane
        // syncs with the new position.
        FrontScript()->GetText()->SetSelection(OVRangeSpec(offset, offset), false);
        PaneOf(*mHost).SyncSelection();
    }

    OMDynamicTable& Table() const { return *mWindow->GetTopController()->GetTable(); }
    // The values of one column, row by row from the top.
    std::vector<std::string> Column(const std::string& name) const
    {
        std::vector<std::string> values;
        // Counts the rows that pass the filter, in their sorted order: with "barn" typed, "Order"
        // gives "2" and "3".
        for (int row = 0; row < Table().GetController()->rowCount(); ++row)
            values.push_back(Table().GetCell(row, name).mValue);
        return values;
    }
    // Clicks the row as the writer does.
    void ClickRow(int row)
    {
        OMDynamicTableView& view = *mWindow->GetSceneTable();
        // visualRect answers in viewport coordinates, so the click goes to the viewport and not to
        // the view. The row has to be scrolled into sight for the click to reach it.
        const QRect cell = view.visualRect(view.model()->index(row, 0));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }

    OMNSDocument* mOtherHost = nullptr;
    OMNSDocument* mHost = nullptr;
    // Not owned here. After OVNavigator::DeleteInstance a test must fetch the window again before
    // using it or the helpers that read the list.
    OMNavigatorWindow* mWindow = nullptr;
};
