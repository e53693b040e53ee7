/*
 * Checks that an edit to a script's text posts the script-changed notification once a reporter is
 * installed, and not before. Each test edits through the page-break command and looks at what a
 * recorder heard. Installing comes first where a report is wanted, because the reporter is shared
 * state that outlives a single script.
 */
#include "OVSPScriptChangeReporter.h"

#include "OVQuireCmdHandler.h"
#include "OVScriptNotifications.h"
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

namespace {

class OVSPScriptChangeReporterTest : public ScriptTest
{
protected:
    // Removes the shared reporter, so the next test starts without one.
    void TearDown() override { OVScriptChangeReporter::Install(nullptr); }
};

TEST_F(OVSPScriptChangeReporterTest, APageBreakTellsTheScriptsWatchersOnceInstalled)
{
    OVScript script;
    AddStandardElements(script);
    SetParagraphs(script, {{OVElement::kActionType, "One."}, {OVElement::kActionType, "Two."}});
    OVSPText& text = *script.GetText();
    text.SetSelectionRange(OVRangeSpec(5, 5), false);

    NotificationRecorder uninstalled({kScriptChangedNotification}, script.GetSender());
    OVQuireCmdHandler(&text).InsertPageBreak();
    EXPECT_EQ(uninstalled.Count(kScriptChangedNotification), 0u);

    OVSPScriptChangeReporter::Install();
    NotificationRecorder installed({kScriptChangedNotification}, script.GetSender());
    OVQuireCmdHandler(&text).InsertPageBreak();
    EXPECT_EQ(installed.Count(kScriptChangedNotification), 1u);
    // Offset 5 starts Two., and two commands leave it without a page break, as a toggle would.
    EXPECT_FALSE(text.GetParagraphSpec(OVRangeSpec(5)).GetNewPage());
}

TEST_F(OVSPScriptChangeReporterTest, ATextOfNoScriptIsLeftAlone)
{
    OVSPScriptChangeReporter::Install();
    OVQuireText text(nullptr, nullptr);
    SetText(text, "One.\rTwo.");
    NotificationRecorder recorder({kScriptChangedNotification}, nullptr);
    OVQuireCmdHandler(&text).InsertPageBreak();
    EXPECT_TRUE(recorder.mNames.empty());
}

} // namespace
