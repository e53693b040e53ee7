// The title page and the print preview in the running program, on the
// offscreen platform with a home of its own: Document > Title Page opens
// the title page's window, "A SCRIPT BY ME" typed there and Ctrl+S in that
// window save the script, title page included, and the file read again has
// the words on its title page. Then the script filled to three pages goes
// through File > Print Preview…: pages 1 and 2 show, End in the page field
// shows page 3 beside the sheet of holes only, and Close leaves the script
// notes shown again.

#include "OMCommandRouting.h"
#include "OMPrintPreviewDialog.h"
#include "OMPrintPreviewView.h"
#include "OMQuireTextView.h"
#include "OMSPDocument.h"
#include "OMTitlePageWindow.h"
#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVPrintPreview.h"
#include "OVRTText.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVScriptNoteMgr.h"
#include "OVTextLocker.h"
#include "ProgramProbe.h"
#include "ProgramProbeRun.h"
#include "ProgramProbeScenes.h"
#include "ProgramProbeScripts.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <memory>
#include <string>

namespace {

// The static is built on the first call, so the checks and the runner at the end of the file all
// reach the same probe and its tally.
ProgramProbe& TitlePagePreviewProbe()
{
    static ProgramProbe probe("title_page_preview");
    return probe;
}

// A plain function, so it can also be handed to the shared helpers that report their own checks,
// such as SaveProbeShot and AnswerProbeFilePanelWith.
void TitleCheck(bool condition, const std::string& what)
{
    TitlePagePreviewProbe().Check(condition, what);
}

// Takes the base text type, so the same reading serves the title page and the script's own text,
// which the driver compares.
std::string WholeText(OVQuireText& text)
{
    return text.GetText(OVRangeSpec(0, text.GetTextLength()), false, false);
}

// Action lines until the script has three pages.
int FillToThreePages(OVSPDocument& document)
{
    OVSPText& text = *document.GetSPText();
    // Every round builds the text anew, five lines longer than the last (60, 65, up to 395), and
    // stops at the first count of three or more. If 395 lines are still too few, the short count
    // is returned and the caller's check fails instead of the loop running on.
    for (int lines = 60; lines < 400; lines += 5) {
        std::string bytes;
        for (int i = 0; i < lines; ++i)
            bytes += "Line " + std::to_string(i) + " of the scene.\r";
        text.ReplaceText(bytes, OVDocumentRangeSpec(), false, false);
        {
            // The locker lives only for this inner block, so it is gone before the pages are
            // counted below.
            OVTextLocker locker(&text, true);
            document.GetScript()->SetElementType(OVElement::kActionType,
                                                 OVRangeSpec(0, text.GetTextLength()), true);
        }
        if (text.GetPageCount(true) >= 3)
            break;
    }
    return text.GetPageCount(true);
}

// What the preview showed, read while it runs.
struct PreviewSeen
{
    // The flags and page numbers start at values the driver's checks refuse, so a preview that
    // never opens shows up as failures.
    bool mOpened = false;
    int mFirstPage = -1;
    bool mTwoPage = false;
    QString mField;
    int mAfterEnd = -1;
    QString mFieldAfterEnd;
    bool mNotesHidden = false;
    OVGenericRect<int> mPaper;
};

// Call this before triggering the menu item: the timer then finds the modal dialog from inside the
// event loop, even while trigger() has not yet returned.
void WatchPreview(const std::shared_ptr<PreviewSeen>& seen, OVScriptNoteMgr* notes)
{
    // Held by shared pointer so the count lasts from tick to tick, as the lambda's own copies are
    // const. The results are shared likewise, so they stay valid if the timer outlives the driver.
    auto attempts = std::make_shared<int>(0);
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [timer, attempts, seen, notes] {
        auto* dialog = dynamic_cast<OMPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            // Gives up on the 201st tick without a preview, about four seconds at 20 ms a tick,
            // and leaves mOpened false.
            if (++*attempts > 200)
                timer->deleteLater();
            return;
        }
        // Stopped before anything else, because processEvents below could otherwise fire the timer
        // again and run this lambda a second time on the same dialog.
        timer->stop();
        seen->mOpened = true;
        // These values must be read before End is pressed. The page counts from 0 while the field
        // counts from 1, so page 0 goes with "1".
        seen->mFirstPage = dialog->GetPreview().GetCurrentPage();
        seen->mTwoPage = dialog->GetView()->IsTwoPage();
        seen->mPaper = dialog->GetView()->GetPaper();
        seen->mField = dialog->GetPageField()->text();
        seen->mNotesHidden = notes && notes->GetScriptNotesHidden();
        SaveProbeShot(dialog, "ORVANE_PREVIEW_SHOT", TitleCheck);
        QTest::keyClick(dialog->GetPageField(), Qt::Key_End);
        QApplication::processEvents();
        seen->mAfterEnd = dialog->GetPreview().GetCurrentPage();
        seen->mFieldAfterEnd = dialog->GetPageField()->text();
        SaveProbeShot(dialog, "ORVANE_PREVIEW_END_SHOT", TitleCheck);
        // Ends the modal dialog, so that the driver can go on to its checks.
        dialog->GetCloseButton()->click();
        // Deferred, since deleting the timer at once would destroy this lambda while it is still
        // running.
        timer->deleteLater();
    });
    timer->start(20);
}

// Both halves work on the same open document, and the title page's window is closed before the
// preview starts. A missing window, view or menu item ends the drive early, as the later steps
// would use it.
void DriveTitlePagePreview(const std::filesystem::path& home)
{
    const FrontProbeScript front = CheckFrontProbeScript(TitleCheck);
    OMSPDocument* script = front.mScript;
    QWidget* window = front.mWindow;
    if (!script || !window)
        return;
    OVSPDocument& document = *script->GetQuireDocument();

    QAction* titlePage = FindProbeMenuItem(window, QStringLiteral("Title Page"));
    TitleCheck(titlePage != nullptr, "the Document menu has Title Page");
    if (!titlePage)
        return;
    titlePage->trigger();
    SettleProbeEvents();
    OMTitlePageWindow* titleWindow = script->GetTitlePageWindow();
    TitleCheck(titleWindow != nullptr, "Title Page opened the title page's window");
    if (!titleWindow)
        return;
    QWidget* titleWidget = titleWindow->GetNSWindow();
    auto* titleView = FindProbeWidget<OMQuireTextView>(titleWidget);
    TitleCheck(titleView != nullptr, "the title page's window has a text view");
    if (!titleView)
        return;
    ActivateProbeWindow(titleWidget);
    titleView->setFocus();
    QTest::keyClicks(titleView, "A SCRIPT BY ME");
    SettleProbeEvents();
    TitleCheck(WholeText(*document.GetTitlePage()).find("A SCRIPT BY ME") != std::string::npos,
               "the words went onto the title page");
    // The counterpart of the check above: it catches keys that reached the script instead of the
    // title page.
    TitleCheck(WholeText(*document.GetSPText()).find("A SCRIPT BY ME") == std::string::npos,
               "the script's own text stayed as it was");
    TitleCheck(document.IsDirty(), "typing on the title page marked the script changed");
    SaveProbeShot(titleWidget, "ORVANE_TITLE_PAGE_SHOT", TitleCheck);

    const std::filesystem::path file = home / "Titled.ovx";
    // Set up before Ctrl+S, so that the answer is ready when the save asks for a file.
    AnswerProbeFilePanelWith(file, TitleCheck);
    QTest::keySequence(titleWidget, QKeySequence(Qt::CTRL | Qt::Key_S));
    SettleProbeEvents();
    TitleCheck(std::filesystem::exists(file), "Ctrl+S in the title page's window saved the script");
    TitleCheck(!document.IsDirty(), "the script is saved");
    {
        // A second document reads the file from disk, so the words found can't come from the one
        // still in memory.
        OMSPDocument reopened;
        const bool opened = reopened.GetQuireDocument()->OpenXMLFile(OVFile(OVFileSpec(file)));
        TitleCheck(opened, "the saved script reads again");
        TitleCheck(
            opened &&
                WholeText(*reopened.GetQuireDocument()->GetTitlePage()).find("A SCRIPT BY ME") !=
                    std::string::npos,
            "the file read again has the words on its title page");
    }
    titleWidget->close();
    SettleProbeEvents();
    // From here on titleWindow, titleWidget and titleView must not be used.
    TitleCheck(script->GetTitlePageWindow() == nullptr, "closing the window let it go");

    const int pages = FillToThreePages(document);
    // Exactly three, because the checks below expect End to reach the last page at index 2.
    TitleCheck(pages == 3, "the script has three pages (it has " + std::to_string(pages) + ")");
    OVScriptNoteMgr* notes = document.GetSPText()->GetScriptNoteMgr();
    auto seen = std::make_shared<PreviewSeen>();
    ActivateProbeWindow(window);
    // The caret at the top: the preview opens on its page.
    front.mView->setFocus();
    QTest::keyClick(front.mView, Qt::Key_Home, Qt::ControlModifier);
    SettleProbeEvents();
    const std::int32_t caret = document.GetSPText()->GetSelection().mStart;
    TitleCheck(caret == 0, "Ctrl+Home put the caret at the top (at " + std::to_string(caret) + ")");
    QAction* preview = FindProbeMenuItem(window, QStringLiteral("Print Preview…"));
    TitleCheck(preview != nullptr, "the File menu has Print Preview…");
    if (!preview)
        return;
    // Finding the item doesn't show that it can be used, so its validation is asked as well.
    TitleCheck(ValidateMenuItem(*preview, window), "Print Preview… is offered");
    WatchPreview(seen, notes);
    preview->trigger();
    SettleProbeEvents();
    TitleCheck(seen->mOpened, "Print Preview… opened the preview");
    // The message adds 1 to the page index, so a preview that never opened reads as page 0.
    TitleCheck(seen->mFirstPage == 0 && seen->mTwoPage && seen->mField == QStringLiteral("1"),
               "the preview opened on pages 1 and 2 with the field on 1 (page " +
                   std::to_string(seen->mFirstPage + 1) + ", field " + seen->mField.toStdString() +
                   ")");
    // Letter is 8.5 by 11 inches, which at 72 points an inch gives 612 by 792.
    TitleCheck(seen->mPaper.mWidth == 612 && seen->mPaper.mHeight == 792,
               "the sheets are of the script's Letter paper (" +
                   std::to_string(seen->mPaper.mWidth) + " x " +
                   std::to_string(seen->mPaper.mHeight) + ")");
    TitleCheck(seen->mNotesHidden, "the script notes were hidden while it was open");
    TitleCheck(seen->mAfterEnd == 2 && seen->mFieldAfterEnd == QStringLiteral("3"),
               "End went to page 3, the last (page " + std::to_string(seen->mAfterEnd + 1) + ")");
    TitleCheck(notes && !notes->GetScriptNotesHidden(), "Close left the script notes shown again");
}

} // namespace

int TitlePagePreviewProbeMain(int /*argc*/, char** /*argv*/)
{
    return RunProgramProbe(TitlePagePreviewProbe(), "title-page-preview", DriveTitlePagePreview);
}
