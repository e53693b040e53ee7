/*
 * Shows the print dialog for a print record. The record's layout, copies and page limits are
 * loaded into the session's printer, the dialog works on that printer, and a confirmed choice is
 * read back into the record. On cancel the code here writes nothing to the record.
 */
#include "OMPrintSession.h"

#include "LPrintSpec.h"
#include "OMFilePanelPlace.h"

#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <climits>

namespace {

OMPrintSession::DialogRunner& PrintDialogRunner()
{
    // Made at first use and returned by reference, so that SetDialogRunner can assign to it.
    static OMPrintSession::DialogRunner runner;
    return runner;
}

int ToDialogPage(std::uint32_t page)
{
    // kAllPages does not fit an int; it becomes INT_MAX instead of a negative number.
    return static_cast<int>(std::min<std::uint32_t>(page, INT_MAX));
}

} // namespace

OMPrintSession::OMPrintSession(LPrintSpec* printInfo) : StPrintSession(printInfo) {}

OMPrintSession::~OMPrintSession()
{
    if (LPrintSpec* printInfo = GetPrintInfo())
        printInfo->SetSession(nullptr);
}

void OMPrintSession::SetDialogRunner(DialogRunner runner)
{
    PrintDialogRunner() = std::move(runner);
}

bool OMPrintSession::RunPrintDialog()
{
    return RunPrintDialogOn(GetPrintInfo(), {}, {});
}

bool OMPrintSession::RunPrintDialogOn(
    LPrintSpec* printInfo, const std::function<void(QPrintDialog& dialog)>& addAccessories,
    const std::function<void(bool confirmed)>& finished)
{
    // An early refusal: finished is not called here, unlike on cancel.
    if (!printInfo || !printInfo->HasSession() || !printInfo->GetPageFormat() ||
        !printInfo->GetPrintSettings())
        return false;
    QPrinter& printer = printInfo->GetSession()->GetPrinter();
    OMPrintSettings& settings = *printInfo->GetPrintSettings();
    printer.setPageLayout(*printInfo->GetPageFormat());
    printer.setCopyCount(ToDialogPage(std::max<std::uint32_t>(settings.GetCopies(), 1)));

    QPrintDialog dialog(&printer);
    // Printing is asked from the front document's window: the dialog, and
    // the file chooser of its Print to File, are sheets of it.
    OMFilePanelPlace::PlaceOver(dialog,
                                OMFilePanelPlace::WindowOf(OMFilePanelPlace::FrontDocument()));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    // Limits start at 1 and the upper one is raised to the lower if needed, so allowed pages 5 to
    // 3 become 5 to 5. The clamps below need that order.
    const int minPage = ToDialogPage(std::max<std::uint32_t>(settings.GetMinPage(), 1));
    const int maxPage = std::max(minPage, ToDialogPage(settings.GetMaxPage()));
    dialog.setMinMax(minPage, maxPage);
    // A range is preselected only when it is narrower than the allowed pages: 3 to 5 out of 1 to
    // 10 is, 1 to kAllPages is not.
    if (settings.GetFirstPage() > settings.GetMinPage() ||
        settings.GetLastPage() < settings.GetMaxPage()) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(std::clamp(ToDialogPage(settings.GetFirstPage()), minPage, maxPage),
                          std::clamp(ToDialogPage(settings.GetLastPage()), minPage, maxPage));
    } else {
        printer.setPrintRange(QPrinter::AllPages);
    }
    if (addAccessories)
        addAccessories(dialog);

    const bool confirmed =
        PrintDialogRunner() ? PrintDialogRunner()(dialog) : dialog.exec() == QDialog::Accepted;
    if (!confirmed) {
        if (finished)
            finished(false);
        return false;
    }

    const std::uint32_t copies = static_cast<std::uint32_t>(std::max(printer.copyCount(), 1));
    // A range without a valid first page, or ending before it starts, counts as no range, and the
    // whole allowed span is stored instead.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0 &&
        printer.toPage() >= printer.fromPage())
        settings.SetPageRange(static_cast<std::uint32_t>(printer.fromPage()),
                              static_cast<std::uint32_t>(printer.toPage()), copies);
    else
        settings.SetPageRange(settings.GetMinPage(), settings.GetMaxPage(), copies);
    QPageLayout layout = printer.pageLayout();
    // The dialog may leave the layout in other units, so it is converted to points before it
    // replaces the record's.
    layout.setUnits(QPageLayout::Point);
    *printInfo->GetPageFormat() = layout;
    // Has to follow the new page format, and comes before finished so that the callback sees
    // matching rects.
    printInfo->UpdateRects();
    if (finished)
        finished(true);
    return true;
}
