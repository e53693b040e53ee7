/*
 * Turns application commands into calls on one long-lived window and its two page objects. Find
 * and replace commands go to the Find page, which takes its text and options from the window, so a
 * caller sets the text there before searching. Both pages are given the window's raw pointer, so
 * it is created before them and destroyed after them.
 */
#include "OMFindDialog.h"

#include "OMFindController.h"
#include "OMFindReplacePage.h"
#include "OMGotoPage.h"
#include "OVDocFindReplace.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVStringUtilities.h"
#include "OVTextDisplay.h"
#include "OVUsageEvent.h"

#include <QRect>

namespace {

// The Go To kind of each show request from 2 on.
constexpr int kGoToKindOfRequest[] = {0, 1, 2, 3, 6, 4, 5};

} // namespace

OMFindDialog::OMFindDialog() : mWindow(std::make_unique<OMFindController>())
{
    mWindow->SetFindReplaceDialog(this);
    mFindReplacePage = std::make_unique<OMFindReplacePage>(mWindow.get());
    mGotoPage = std::make_unique<OMGotoPage>(mWindow.get());
    // Whatever is in front already.
    mFindReplacePage->FillElements();
    mFindReplacePage->UpdateButtons();
    mGotoPage->Refresh();
    mGotoPage->UpdateTextPaneActive();
}

OMFindDialog::~OMFindDialog()
{
    // The pages go first: they stop observing while the window still stands.
    mFindReplacePage.reset();
    mGotoPage.reset();
    mWindow.reset();
}

void OMFindDialog::Show(int request)
{
    mWindow->show();
    mWindow->raise();
    mWindow->activateWindow();
    mWindow->SetResultsLabel("");
    mFindReplacePage->UpdateButtons();
    // The range check keeps the table index between 0 and 6. The kinds are not in request order:
    // request 7 reads entry 5 and opens kind 4, while request 6 reads entry 4 and opens kind 6.
    if (request == kShowFind)
        mWindow->SelectFind();
    else if (request == kShowGoTo)
        mWindow->SelectGoto();
    else if (request >= kShowGoToPage && request <= kLastShowRequest)
        mWindow->SelectGotoPane(kGoToKindOfRequest[request - kShowGoToPage]);
}

void OMFindDialog::Hide()
{
    mWindow->hide();
}

void OMFindDialog::Find()
{
    mFindReplacePage->Find();
}

void OMFindDialog::Replace()
{
    mFindReplacePage->Replace();
}

void OMFindDialog::ReplaceAll()
{
    mFindReplacePage->ReplaceAll();
}

void OMFindDialog::FindSelection()
{
    PostUsageEvent("Find Selection");
    OVDocFindReplace* search = mWindow->GetFindReplace();
    OVQuireText* text = search->GetQuireText();
    OVTextDisplay* display = search->GetTextDisplay();
    // Without a front text or display the old find text stays, though the usage event has already
    // been posted.
    if (!text || !display)
        return;
    std::string selected = text->GetText(OVRangeSpec(display->GetSelection()), false, false);
    TrimRightChars(selected, "\t\r ");
    // The order matters: the text must be in the window before the search restarts from the
    // selection, and Find then runs with both. A selection of "INT. HOUSE \r" searches for "INT.
    // HOUSE".
    SetFindText(selected);
    SetupFindReplace();
    Find();
}

void OMFindDialog::SetFindText(const std::string& text)
{
    mWindow->SetFindText(text);
}

std::string OMFindDialog::GetFindText() const
{
    return mWindow->GetFindText();
}

void OMFindDialog::SetupFindReplace()
{
    mWindow->SetupFindReplace();
}

bool OMFindDialog::IsVisible() const
{
    return mWindow->isVisible();
}

OVGenericRect<int> OMFindDialog::GetFrame() const
{
    // frameGeometry includes the title bar and borders, which geometry would leave out, so a point
    // over the title bar counts as over the window.
    const QRect frame = mWindow->frameGeometry();
    return {frame.x(), frame.y(), frame.width(), frame.height()};
}

QWidget* OMFindDialog::GetWindow() const
{
    return mWindow.get();
}
