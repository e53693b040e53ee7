/*
 * Drives a document window to see which label its page button shows once typing has pushed text
 * onto an extra page between locked ones. The script is first built and locked through its text
 * object, then typed into. Only after that is the window shown, the caret placed and the label
 * read.
 */
#include "OMScriptDisplay.h"
#include "OMScriptViewController.h"
#include "OMTextView.h"
#include "OVElement.h"
#include "OVLockedPageMgr.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "PlatformDocumentTestSupport.h"
#include "ScreenplayPaginationSupport.h"
#include "ScriptPageBreakHooks.h"

#include <QApplication>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

// The screenplay rules in the real script window.
class ScreenplayPaginationWindowTest : public DocumentWindowTest
{
protected:
    // Runs before the test body calls NewScript, so the script is made with the hooks already in
    // place.
    ScreenplayPaginationWindowTest() { InstallScriptPageBreakHooks(); }
    ~ScreenplayPaginationWindowTest() override { RemoveScriptPageBreakHooks(); }
};

// Ten pages locked, then a page of action typed into page 3: with the caret
// on the new page, its placard reads "3A".
TEST_F(ScreenplayPaginationWindowTest, ThePlacardOnAPageTypedIntoPage3Reads3A)
{
    OMNSDocument& host = NewScript(true);
    OVScript& script = *Script(host).GetQuireDocument()->GetScript();
    OVSPText& text = *script.GetText();
    text.SetPageView();
    ScreenplayParagraphs lines;
    // More than one page of lines, laid out only to find how many fit on page 1.
    for (int i = 0; i < 400; ++i)
        lines.emplace_back(OVElement::kActionType, "Line " + std::to_string(i));
    SetParagraphs(script, lines);
    const std::int32_t second = ScreenplayPageStart(text, 1);
    const std::vector<std::int32_t> starts = ScreenplayParagraphStarts(text);
    const int perPage =
        static_cast<int>(std::find(starts.begin(), starts.end(), second) - starts.begin());
    ASSERT_GT(perPage, 0);
    // Ten full pages: were 25 lines to fit, 250 paragraphs would remain.
    lines.resize(static_cast<std::size_t>(perPage) * 10);
    SetParagraphs(script, lines);
    ASSERT_EQ(text.GetPageCount(true), 10);
    text.GetTextData().mLockedPageMgr.LockPages();

    // The start of a paragraph halfway down the third page: at 25 lines a page, index 62 of the
    // page's 50 to 74.
    const std::int32_t at = ScreenplayParagraphStarts(text)[perPage * 2 + perPage / 2];
    std::string typed;
    // One page's worth of paragraphs, each with its own return, so the count grows from ten pages
    // to eleven.
    for (int i = 0; i < perPage; ++i)
        typed += "Typed " + std::to_string(i) + "\r";
    text.ReplaceText(typed, OVRangeSpec(at, at), false, false);
    // The range stops at the last typed return, short of the paragraph that follows.
    script.SetElementType(OVElement::kActionType,
                          OVRangeSpec(at, at + static_cast<std::int32_t>(typed.size()) - 1), true);
    ASSERT_EQ(text.GetPageCount(true), 11);

    ASSERT_TRUE(ShowActive(*Window(host).GetNSWindow()));
    auto& pane = dynamic_cast<OMTextView&>(*Window(host).GetPane(1));
    auto& controller = dynamic_cast<OMScriptViewController&>(*pane.GetTextController());
    // Pages count from 0, so 3 is the fourth page, the one right after page 3; one character
    // further puts the caret inside it, off the boundary.
    const std::int32_t newPage = ScreenplayPageStart(text, 3);
    controller.GetScriptDisplay()->SetSelection(OVRangeSpec(newPage + 1, newPage + 1), false);
    controller.GetScriptDisplay()->ScrollToSelection();
    QApplication::processEvents();
    controller.UpdatePageString();
    const std::string placard = controller.GetPageButton()->text().toStdString();
    // The last page keeps its locked label.
    EXPECT_EQ(placard, "3A of 10");
}
